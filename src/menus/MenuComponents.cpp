// Registration of the menu components, so templates can name them.
#include "menus/MenuComponents.h"

namespace crumble {
void RegisterMenuComponents() {}
}  // namespace crumble
