// Animation states of popups and buttons ("Open", "Close", "Pressed"), through the engine's animator.
#pragma once

#include <string>

#include "platform/GameObject.h"

namespace crumble {
class Animator;
}

namespace crumble::screens {
// Plays "Open"; a popup without an "Open" state shows at full size at once.
void PlayOpenState(GameObject& popup);
// Plays "Close" when the animator is in the "Open" state; otherwise nothing.
void PlayCloseState(GameObject& popup);
Animator* AnimatorOn(GameObject& object);
// Fires a trigger; nothing without an animator.
void SetTrigger(Animator* animator, const std::string& trigger);
}  // namespace crumble::screens
