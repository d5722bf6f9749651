// Input queries answered from the engine's state of this frame.
#include "platform/Input.h"

#include "platform/Engine.h"

namespace crumble::Input {
bool GetMouseButtonDown(int button) { return button == 0 && Engine::Current().input().pointerDown; }
bool GetMouseButtonUp(int button) { return button == 0 && Engine::Current().input().pointerUp; }
bool GetMouseButton(int button) { return button == 0 && Engine::Current().input().pointerHeld; }
Vector3 mousePosition() { return Engine::Current().input().pointerPosition; }
bool GetBackKeyDown() { return Engine::Current().input().backKeyDown; }
}  // namespace crumble::Input
