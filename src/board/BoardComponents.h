// Registers the board subsystem's own components (the board camera) with the templates.
#pragma once

namespace crumble {
void RegisterBoardComponents();
}
