// TEMPORARY stand-ins for goals operations the play loop calls (hints, gingerbread, level end,
// boosters, tutorial), so a level plays before the goals code exists: hints and tutorial do
// nothing, gingerbread never moves, boosters never fire. Whoever defines one for real deletes it
// here (and the file once it is empty).
#include "core/Board.h"

namespace crumble {

void Board::Hint() {}
Routine Board::CheckHint() { co_return; }
Routine Board::ShowHint() { co_return; }
void Board::HideHint() {}
bool Item::CheckHelpSwapable(SWAP_DIRECTION) { return true; }
bool Board::MoveGingerbread() { return false; }
bool Board::GenerateGingerbread() { return false; }
Routine Board::PreWinAutoPlay() { co_return; }
void Board::SaveLevelInfo() {}
void Board::ShowInspiringPopup() {}
Routine Board::Plus5MovesPopup() { co_return; }
void Board::DestroyBoosterItems(Item*) {}
void Board::TakeBeginBooster(BOOSTER_TYPE) {}
bool Board::HelpActive() const { return false; }
void Board::HelpShow() {}

}  // namespace crumble
