// Registers the goals' component types for templates: the top bar, target panel, popups and boosters.
#pragma once

namespace crumble {
void RegisterGoalsComponents();
}
