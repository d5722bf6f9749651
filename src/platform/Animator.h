// Animator: named states (scale, move, fade over a time with an ease) started by triggers such as "Open", "Close",
// "Pressed".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/Math.h"

namespace crumble {

struct AnimatorState {
    std::string name;
    std::optional<Vector3> scaleFrom, scaleTo;  // local scale, set to `from` at once when the state starts
    std::optional<Vector3> moveBy;              // local offset from where the object is
    std::optional<float> fadeFrom, fadeTo;      // alpha, handed to the fade callback
    float time = 0;                             // seconds
    EASE ease = EASE::LINEAR;
    bool pingPong = false;  // there and back within `time` (a press that springs back)
};

class Animator : public Component {
public:
    // Reads a template's "animator" object: each member is a state, for example
    // {"Open": {"scale": [0, 1], "time": 0.3, "ease": "outBack"}, "Close": {"scale": [1, 0], "time": 0.25},
    //  "Pressed": {"scale": [1, 0.9], "time": 0.1, "pingPong": true}, "Hide": {"fade": [1, 0], "move": [0, -50]}}.
    // "scale" is [from, to] (uniform) or [[x, y, z], [x, y, z]]; an unknown ease is linear, with one log line.
    void LoadStates(const nlohmann::json& states);
    void AddState(AnimatorState state);
    const AnimatorState* FindState(const std::string& name) const;
    const std::vector<AnimatorState>& states() const { return states_; }

    // Starts the state of that name (cutting short the one running); a name with no state does nothing.
    void SetTrigger(const std::string& name);
    void Play(const std::string& state) { SetTrigger(state); }
    // The state started last (kept after it ends); empty before any.
    const std::string& currentState() const { return current_; }
    bool isPlaying() const { return playing_; }

    // Fades hand their alpha here; without a callback the alpha goes to the object's sprite and
    // UI graphics.
    std::function<void(float)> onFade;
    // Called with the state's name when a state runs to its end.
    std::function<void(const std::string&)> OnStateEnd;

    void Awake() override;
    // A state named "Play" starts by itself (effects and beams animate as they appear).
    void Start() override;

private:
    void ApplyFade(float alpha);
    std::vector<AnimatorState> states_;
    std::string current_;
    bool playing_ = false;
    std::uint64_t run_ = 0;  // counts started states, so a cut-short state never reports its end
};

}  // namespace crumble
