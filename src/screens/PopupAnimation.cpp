// The animation states, through the engine's animator.
#include "screens/PopupAnimation.h"

#include "platform/Animator.h"

namespace crumble::screens {

// Drives popups by animator triggers and copes with a popup that has no animator: opening then
// sets the scale directly, and closing leaves the popup as it is until Popup::Close's delayed
// destruction removes it.
Animator* AnimatorOn(GameObject& object) { return object.GetComponent<Animator>(); }

void PlayOpenState(GameObject& popup) {
    Animator* animator = AnimatorOn(popup);
    if (animator && animator->FindState("Open"))
        animator->SetTrigger("Open");
    else
        popup.transform().localScale = Vector3::one();
}

void PlayCloseState(GameObject& popup) {
    Animator* animator = AnimatorOn(popup);
    if (animator && animator->currentState() == "Open") animator->SetTrigger("Close");
}

void SetTrigger(Animator* animator, const std::string& trigger) {
    if (animator) animator->SetTrigger(trigger);
}

}  // namespace crumble::screens
