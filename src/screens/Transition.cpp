// Scene fades behind the transition canvas.
#include "screens/Transition.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace crumble {

bool Transition::IsRunning() { return static_cast<bool>(running_); }

void Transition::LoadLevel(const std::string& level, float duration, Color color) {
    if (IsRunning()) return;
    auto* object = GameObject::Create("Transition");
    auto* transition = object->AddComponent<Transition>();
    running_ = Ref<Transition>(transition);
    transition->StartCoroutine(transition->Fade(level, duration, color));
}

void Transition::Awake() {}

void Transition::OnDestroy() {}

void Transition::SetAlpha(float) {}

Routine Transition::Fade(std::string level, float duration, Color color) {
    (void)color;
    (void)duration;
    Engine::Current().LoadScene(level);
    co_return;
}

void SceneTransition::PerformTransition() { Transition::LoadLevel(scene, duration, color); }

void SplashScene::TouchStartClick() {
    if (auto* t = GetComponent<SceneTransition>()) t->PerformTransition();
}

}  // namespace crumble
