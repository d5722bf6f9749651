// Registers the progress components (GameData, Life, LifePopup, InitialSettings) for templates.
#pragma once

namespace crumble {
// Also installs the life storage on Configure's pause, resume and quit.
void RegisterProgressComponents();
}  // namespace crumble
