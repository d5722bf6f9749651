// Registers every component type of the game, so templates and scenes can name them.
#pragma once

namespace crumble::app {
void RegisterGameComponents();
}
