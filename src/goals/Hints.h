// The reshuffle's looks, shared by the screen's own hint check and the rules core's events.
#pragma once

#include "platform/Routine.h"

namespace crumble {

class Board;

namespace goals {

// No move left: the board waits in NO_MATCHES_REGENERATING, the "no matches" popup shows for a
// second with its sound, and the board slides out sideways (2 s in all).
Routine NoMovesAnnounced(Board& board);
// The recoloured board slides back to its place (0.5 s).
Routine BoardSlidesBack(Board& board);
// The "no matches" popup is open.
bool NoMovesShowing();

}  // namespace goals
}  // namespace crumble
