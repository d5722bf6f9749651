// TEMPORARY stand-ins for goals operations the play loop calls (hints, gingerbread, level end,
// boosters, tutorial), so a level plays before the goals code exists: hints and tutorial do
// nothing, gingerbread never moves, boosters never fire. Whoever defines one for real deletes it
// here (and the file once it is empty).
#include "core/Board.h"

namespace crumble {

void Board::DestroyBoosterItems(Item*) {}

}  // namespace crumble
