// The pieces' beats of the event player: swaps, waves of destructions (with the layers hit, the
// marks and thinner layers left), drops and refills, and pieces changed where they stand.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Ref.h"
#include "play/EventPlayer.h"

namespace crumble::play {

// A wave of destructions: the events from `begin` to `end` start in steps and complete together
// a destroy time after the last step (marks and thinner layers appear, the score counts). A line
// goes outward from its breaker (or its booster's cell) one piece a step, a colour clearing one
// piece a step; everything else starts at once.
bool InDestroyWave(const rules::Event& e);
std::size_t DestroyWaveEnd(const EventList& events, std::size_t begin);
// Where a booster's line starts, when the wave is a row or column booster's.
struct SweepFrom {
    int cell = -1;
    BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
};
struct DestroyWave {
    std::vector<int> step;  // each event's step, from `begin`
    int lastStep = 0;
    std::vector<Ref<Item>> going;
};
// Gives each of the wave's events its step (purely a look: the events keep their order); with
// `atOnce` every event starts at the first.
void StaggerDestroyWave(const Board& board, const EventList& events, std::size_t begin, std::size_t end, SweepFrom from,
                        bool atOnce, DestroyWave& wave);
// Starts the wave's events of one step; returns whether a piece started to go.
bool StartDestroyStep(Board& board, const EventList& events, std::size_t begin, std::size_t end, int step,
                      DestroyWave& wave);
// The seconds between steps, and the seconds a piece takes to go.
double SweepStep();
double DestroySeconds();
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
