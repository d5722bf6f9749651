// Registers the screen components (popups, fades, buttons, helpers) for templates.
#pragma once

namespace crumble {
void RegisterScreenComponents();
}
