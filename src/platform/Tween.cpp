// Tween system (to be filled in).
#include "platform/Tween.h"

namespace crumble {
void TweenSystem::Advance(double) {}
double TweenSystem::NextEvent(double) const { return std::numeric_limits<double>::infinity(); }
bool TweenSystem::Empty() const { return true; }
void TweenSystem::StopFor(const GameObject*) {}
}  // namespace crumble
