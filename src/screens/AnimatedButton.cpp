// The animated button: press, "Pressed" animation, actions 0.1 s later.
#include "screens/AnimatedButton.h"

#include "platform/Engine.h"
#include "screens/Popup.h"

namespace crumble {

void AnimatedButton::Start() {}

void AnimatedButton::Update() {}

void AnimatedButton::Press() {
    if (!gameObject().activeInHierarchy() || pending_) return;
    if (auto* popup = Popup::Of(gameObject()); popup && popup->closing()) return;
    pending_ = true;
    StartCoroutine(InvokeOnClickAction());
}

Routine AnimatedButton::InvokeOnClickAction() {
    co_await WaitSeconds(kClickDelay);
    pending_ = false;
    // A copy: an action may change the list (or destroy this button).
    auto actions = m_OnClick;
    for (auto& action : actions)
        if (action) action();
}

}  // namespace crumble
