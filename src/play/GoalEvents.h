// The goals' side of the event player: moves, score, targets and their flights, the hint, the
// reshuffle, gingerbread men, collectibles, encouragement, the bonus play, won and lost.
#pragma once

#include "platform/Routine.h"
#include "play/EventPlayer.h"

namespace crumble::play {

// Plays one goals-side event (anything the board beats do not take), waiting as it shows.
Routine PlayGoalEvent(Board& board, rules::Event e);
// Once every event of an input has played and the board is at rest: hint, tutorial step, unlock.
void AfterEvents(Board& board);

}  // namespace crumble::play
