// The rules of a level in play: the game's inputs as operations on a State. Each resolves to
// rest at once and appends what happened, in order, to an Events buffer (cleared first).
//
//   rules::State s = rules::StateForLevel(levelData);   // level/RulesLevel.h
//   rules::Events ev;
//   rules::Start(s, seed, {}, ev);                       // the board as the first swap finds it
//   if (rules::Swap(s, 3, 4, 0, 1, ev)) ...              // (3,4) with its right-hand neighbour
//   rules::State copy = s;                               // try a move without playing it
#pragma once

#include <cstdint>

#include "rules/Events.h"
#include "rules/State.h"

namespace crumble::rules {

// Builds the board from the level part of `s` (cells' tiles, layers and placed kinds, targets,
// level data; see level/RulesLevel.h): draws the random kinds, applies the begin boosters,
// recolours until no ready match is left and looks for the first hint (reshuffling a board
// without a move), as the play screen does before the first swap.
void Start(State& s, std::uint64_t seed, const BeginBoosters& begin, Events& out);
// The same, drawing from `rng` as it stands: the play screen hands over its game stream
// (Random::GetState), which a seed alone cannot name once the stream has been drawn from.
void Start(State& s, const Rng& rng, const BeginBoosters& begin, Events& out);

// The player drags the piece at (row, col) one cell towards (di, dj). True when a move was
// spent (a refused or swapped-back swap costs nothing and returns false).
bool Swap(State& s, int row, int col, int di, int dj, Events& out);

// Tap-to-swap: a tap chooses a movable piece; a tap on a neighbour of the chosen piece swaps the
// two (as a drag from the chosen piece); any other tap moves or clears the choice. True when a
// move was spent.
bool Tap(State& s, int row, int col, Events& out);

// An in-play booster on the piece at (row, col); the oven also takes (row2, col2), the piece it
// exchanges with. A booster costs no move; the caller keeps the stock. True when it acted.
bool UseBooster(State& s, BOOSTER_TYPE booster, int row, int col, Events& out, int row2 = -1, int col2 = -1);

// The lose popup's "keep playing": a lost level goes on with Config::keepPlayingMoves moves.
bool KeepPlaying(State& s, Events& out);

// The lose popup's "skip": the lost level is left and recorded with the stars of its score.
bool SkipLevel(State& s, Events& out);

// ---- Questions ---------------------------------------------------------------------------------

// Stars for a score by the level's thresholds.
int StarsFor(const State& s, int score);
// Whether the swap of (row, col) with (row + di, col + dj) would be played (it makes a run or
// pairs two specials), without playing it.
bool SwapMakesSomething(const State& s, int row, int col, int di, int dj);
// Whether the player may act now (playing, moves left).
inline bool AcceptsInput(const State& s) { return s.Playing() && s.moveLeft > 0; }

}  // namespace crumble::rules
