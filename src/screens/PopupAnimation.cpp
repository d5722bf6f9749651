// The animation states, through the engine's animator.
#include "screens/PopupAnimation.h"

namespace crumble::screens {
void PlayOpenState(GameObject& popup) { popup.transform().localScale = Vector3::one(); }
void PlayCloseState(GameObject&) {}
Animator* AnimatorOn(GameObject&) { return nullptr; }
void SetTrigger(Animator*, const std::string&) {}
}  // namespace crumble::screens
