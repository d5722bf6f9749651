// Registers the shop, settings, daily-reward and lucky-spin components and their button actions.
#pragma once

namespace crumble {
void RegisterExtrasComponents();
}
