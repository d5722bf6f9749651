// Scene fades: fade to a colour over a loading picture, change the scene, fade back in.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace crumble {

// One running fade. Its object lives under "TransitionCanvas", a screen-scaled overlay canvas
// (720 x 1280, matching width and height half and half) kept across the scene change and
// destroyed with everything under it when the fade ends. Only one fade runs at a time: a
// LoadLevel during a fade is ignored.
class Transition : public Component {
public:
    // The picture shown while the screen is covered. The screens own it; the asset catalogue
    // names it from here, so this floor needs nothing from the game above it.
    static constexpr const char* kLoadingImage = "Prefabs/MapScene/Loading Image";

    static inline thread_local Ref<GameObject> m_canvas;
    static inline thread_local Ref<GameObject> m_overlay;

    // Starts a fade of `duration` seconds to the scene named `level` through `color`.
    static void LoadLevel(const std::string& level, float duration, Color color);
    // Whether a fade is under way.
    static bool IsRunning();
    // Whether a fade is under way and its scene has not been loaded yet (what leaves with it,
    // such as the music, should be on its way out).
    static bool IsLeavingScene();

    void Awake() override;
    void OnDestroy() override;

private:
    Routine Fade(std::string level, float duration, Color color);
    void SetAlpha(float alpha);

    static inline thread_local Ref<Transition> running_;
    Ref<GameObject> loadingImage_;
    float time = 0;
    bool sceneLoaded_ = false;
};

// The parameters of one scene change, set in the scene.
class SceneTransition : public Component {
public:
    std::string scene = "<Insert scene name>";
    float duration = 1.0f;
    Color color{0, 0, 0, 1};

    void BindFields(FieldBinder& fields) override;

    void PerformTransition();
};

// The splash screen: a tap fades to the scene its SceneTransition names.
class SplashScene : public Component {
public:
    void TouchStartClick();
};

}  // namespace crumble
