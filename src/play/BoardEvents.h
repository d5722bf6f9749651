// The pieces' beats of the event player: swaps, waves of destructions (with the layers hit, the
// marks and thinner layers left), drops and refills, and pieces changed where they stand.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Ref.h"
#include "play/EventPlayer.h"

namespace crumble::play {

// A wave of destructions: the events from `begin` to `end` start together and complete together
// a destroy time later (marks and thinner layers appear, the score counts).
bool InDestroyWave(const rules::Event& e);
std::size_t DestroyWaveEnd(const EventList& events, std::size_t begin);
struct DestroyWave {
    std::vector<Ref<Item>> going;
};
// Returns the seconds the wave plays.
double StartDestroyWave(Board& board, const EventList& events, std::size_t begin, std::size_t end, DestroyWave& wave);
void FinishDestroyWave(Board& board, const EventList& events, std::size_t begin, std::size_t end, DestroyWave& wave);

// A drop: pieces falling and sliding, refills falling in from above; returns its seconds.
bool InDrop(const rules::Event& e);
std::size_t DropEnd(const EventList& events, std::size_t begin);
double StartDrop(Board& board, const EventList& events, std::size_t begin, std::size_t end);

// Two pieces exchanged (the player's swap, the oven, a gingerbread man climbing) or going back;
// returns its seconds.
double PlayExchange(Board& board, const rules::Event& e);
// The piece of a cell became another kind where it stands (its picture follows).
void PlayChanged(Board& board, const rules::Event& e);

// After an input: every cell whose piece differs from the core's is rebuilt from it; returns how
// many were (0 when the events were played faithfully).
int MatchCoreBoard(Board& board);

}  // namespace crumble::play
