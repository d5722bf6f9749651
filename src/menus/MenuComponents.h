// Registers the menu components (map, level buttons, level popup and the other menus) for templates.
#pragma once

namespace crumble {
void RegisterMenuComponents();
}
