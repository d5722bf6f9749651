// The goals' side of the event player: moves, score, targets and their flights, the hint, the
// reshuffle, gingerbread men, collectibles, encouragement, the bonus play, won and lost.
#pragma once

#include <cstddef>

#include "platform/Routine.h"
#include "play/EventPlayer.h"

namespace crumble::play {

// Plays one goals-side event (anything the board beats do not take), waiting as it shows.
Routine PlayGoalEvent(Board& board, rules::Event e);
// Once every event of an input has played and the board is at rest: hint, tutorial step, unlock.
void AfterEvents(Board& board);
// A tapped bonus play: its events from `from` up to the win go straight onto the pieces, layers
// and counters (no beat, tween or wait, however long the core's play ran); returns the win's index.
std::size_t ApplySkippedBonus(Board& board, const EventList& events, std::size_t from);

}  // namespace crumble::play
