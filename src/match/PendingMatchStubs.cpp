// TEMPORARY stand-ins for match-engine operations the board code calls, so crumble_play links
// before the match engine lands. Whoever defines one of these for real deletes it here (and the
// file once it is empty).
#include "core/Board.h"

namespace crumble {

void Item::Update() {}
void Item::GenerateColor(int) {}
void Item::ChangeToRainbow() {}
void Item::ChangeToBombBreaker() {}

}  // namespace crumble
