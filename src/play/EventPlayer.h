// The play screen's event player: what the board events and the goal events share. Each input's
// events play in beats, one after another; a beat is a swap, a wave of destructions or a drop.
#pragma once

#include <vector>

#include "core/Board.h"
#include "core/Node.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "rules/Events.h"

namespace crumble::play {

using EventList = std::vector<rules::Event>;

// The node of a rules cell (the core's cells are in node order); none off the board.
Node* NodeAt(const Board& board, int cell);
// Where a cell's piece stands, in the nodes' space (as items are placed), and in the world.
Vector3 CellLocal(Board& board, int cell);
Vector3 CellWorld(Board& board, int cell);

// Plays one input's events in order on `board`, then hands the board back to the player.
Routine PlayEvents(Board* board, EventList events);

}  // namespace crumble::play
