// Registers the screen components for templates.
#include "screens/ScreenComponents.h"

namespace crumble {
void RegisterScreenComponents() {}
}  // namespace crumble
