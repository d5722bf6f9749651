// What the goals code needs from the tutorial, as hooks the tutorial sets when it exists, so the
// board plays (with no tutorial step) before and without it.
#pragma once

#include <functional>

namespace crumble {

class GameObject;

struct HelpHooks {
    // A tutorial step runs on this level (the tutorial's `help` flag).
    static inline thread_local std::function<bool()> active;
    // Shows the pending step; when there is none, the hint check must start.
    static inline thread_local std::function<void()> show;
    // The tutorial's current step number (0 when none).
    static inline thread_local std::function<int()> step;
    // Hides the current step.
    static inline thread_local std::function<void()> hide;
    // A swap the tutorial showed is going back (the tutorial hides it if it is shown).
    static inline thread_local std::function<void()> hideOnSwapBack;
    // Dismisses the tutorial for this level.
    static inline thread_local std::function<void()> selfDisactive;
    // The tutorial's object (for placing it over a booster button and parenting step 2).
    static inline thread_local std::function<GameObject*()> object;
    // Makes `current` the shown step with the given number.
    static inline thread_local std::function<void(GameObject* current, int step)> setCurrent;

    static bool Active() { return active && active(); }
    static int Step() { return step ? step() : 0; }
    static void Hide() {
        if (hide) hide();
    }
    static void HideOnSwapBack() {
        if (hideOnSwapBack) hideOnSwapBack();
    }
};

}  // namespace crumble
