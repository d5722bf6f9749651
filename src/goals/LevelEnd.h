// The level end shared by the play loop, the reshuffle and the popups: losing, the winning
// sounds, and the advert hook.
#pragma once

#include <functional>

namespace crumble {

class Board;

namespace goals {

// The level is lost: lose popup, one of the five lose sounds, and the failure counted for the
// advert hook (which runs from level 10 on, every `failed_times_show_interstitial` losses).
void LoseLevel(Board& board);

// The lost level goes on with `moves` more moves (the lose popup's paid offer): same score and
// targets, the board waiting for a swap again and the hint check started.
void KeepPlaying(Board& board, int moves);

// Whether the pre-win bonus play of this board is under way (it runs through several states).
bool PreWinRunning(const Board& board);

// Called by the advert hook (`Board::ShowPopupAds`); the ad controller may set it to offer an
// interstitial. Tests count the calls through it.
inline thread_local std::function<void()> onAdvertHook;

}  // namespace goals
}  // namespace crumble
