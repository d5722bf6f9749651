// The player's input this frame: the primary pointer and the back key.
#pragma once

#include "platform/Math.h"

namespace crumble {

struct InputState {
    bool pointerDown = false;  // went down this frame
    bool pointerUp = false;    // went up this frame
    bool pointerHeld = false;  // is down now
    Vector3 pointerPosition;   // screen pixels, origin at the bottom left
    bool backKeyDown = false;  // went down this frame
    // While set (a screen that covers the whole game), the queries below report no pointer and no
    // back key; the backends keep recording, so nothing is replayed when it clears.
    bool blocked = false;
};

namespace Input {
// Button 0 is the primary pointer (a touch or the left mouse button).
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
bool GetMouseButton(int button);
Vector3 mousePosition();
bool GetBackKeyDown();
}  // namespace Input

}  // namespace crumble
