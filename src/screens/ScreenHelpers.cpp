// Stretching a backdrop to the screen and picking a random background.
#include "screens/ScreenHelpers.h"

namespace crumble {

void ScaleToScreenSize::Start() {}

void BackgroundRandom::Start() {}

}  // namespace crumble
