// The button every control uses: a press plays "Pressed" and fires its actions 0.1 s later.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace crumble {

class Animator;

// Fires on the press, not the release. While a click is pending, or while the popup holding
// the button is closing, further presses are ignored, so one tap never acts twice.
class AnimatedButton : public Component {
public:
    using Action = std::function<void()>;
    static constexpr float kClickDelay = 0.1f;

    bool interactable = true;
    std::vector<Action> m_OnClick;
    Ref<Animator> m_animator;
    // The names of the actions set in data ("Popup.Close"), in order: what the button says it does.
    std::vector<std::string> actionNames;

    // The click action list.
    std::vector<Action>& onClick() { return m_OnClick; }
    void onClick(std::vector<Action> actions) { m_OnClick = std::move(actions); }
    // Adds one action (most controls have one).
    void AddListener(Action action) { m_OnClick.push_back(std::move(action)); }

    void BindFields(FieldBinder& fields) override;
    void Start() override;
    void Update() override;

    // The primary pointer went down on this button.
    void Press();
    // The button a press at this screen point goes to (the topmost widget's), or none.
    static AnimatedButton* At(Vector2 screen);
    bool clickPending() const { return pending_; }

private:
    Routine InvokeOnClickAction();
    bool pending_ = false;
};

}  // namespace crumble
