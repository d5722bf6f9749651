// The on/off picture switch.
#include "screens/SpriteSwapper.h"

namespace crumble {

void SpriteSwapper::Awake() {}

void SpriteSwapper::SwapSprite() { m_swapped = !m_swapped; }

}  // namespace crumble
