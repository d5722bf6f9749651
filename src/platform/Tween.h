// Tweens: timed changes of an object's position, scale or rotation, with easing and loops.
#pragma once

#include <limits>

namespace crumble {

class GameObject;

class TweenSystem {
public:
    // Moves every running tween to time `now`, firing start and completion callbacks.
    void Advance(double now);
    // Earliest future start or end of a tween after `now`; infinity when none.
    double NextEvent(double now) const;
    bool Empty() const;
    // Stops (without completion callbacks) every tween on this object.
    void StopFor(const GameObject* object);
};

}  // namespace crumble
