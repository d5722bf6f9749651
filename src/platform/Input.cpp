// Input queries answered from the engine's state of this frame.
#include "platform/Input.h"

#include "platform/Engine.h"

namespace crumble::Input {
namespace {
// Answers pointer and back key queries from the current engine's input state; Open returns null
// while input is blocked, which makes those queries false.
const InputState* Open() {
    const InputState& s = Engine::Current().input();
    return s.blocked ? nullptr : &s;
}
}  // namespace

bool GetMouseButtonDown(int button) { return button == 0 && Open() && Open()->pointerDown; }
bool GetMouseButtonUp(int button) { return button == 0 && Open() && Open()->pointerUp; }
bool GetMouseButton(int button) { return button == 0 && Open() && Open()->pointerHeld; }
// Skips Open, so the position is still reported while input is blocked.
Vector3 mousePosition() { return Engine::Current().input().pointerPosition; }
bool GetBackKeyDown() { return Open() && Open()->backKeyDown; }
}  // namespace crumble::Input
