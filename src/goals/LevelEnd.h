// The level end shared by the play loop, the reshuffle and the popups: losing, the winning
// sounds, and the advert hook.
#pragma once

#include <functional>

#include "platform/Ref.h"
#include "platform/Routine.h"

namespace crumble {

class Board;
class Item;

namespace goals {

// The level is lost: lose popup, one of the five lose sounds, and the failure counted for the
// advert hook (which runs from level 10 on, every `failed_times_show_interstitial` losses).
void LoseLevel(Board& board);

// The lost level goes on with `moves` more moves (the lose popup's paid offer): same score and
// targets, the board waiting for a swap again and the hint check started. False when the rules
// core refuses (it has not lost this level): nothing changes, and nothing is to be paid.
bool KeepPlaying(Board& board, int moves);

// Whether the pre-win bonus play of this board is under way (it runs through several states).
bool PreWinRunning(const Board& board);

// The bonus play's looks, whoever decides it:
// the hint goes, the multiplier is 1 and the "completed" popup shows for a second (2 s in all);
Routine CompletedPopup(Board& board);
// "tap to skip" over the play screen while the bonus play is watched;
void ShowSkipHint(Board& board);
void HideSkipHint(Board& board);
// a star flies from the moves label to the cookie a move left turns (0.2 s);
Routine BonusStarFlight(Board& board, Ref<Item> to);
// and the win popup after it comes with one of five cheers.
void WinAfterBonusSound();

// Called by the advert hook (`Board::ShowPopupAds`); the ad controller may set it to offer an
// interstitial. Tests count the calls through it.
inline thread_local std::function<void()> onAdvertHook;

}  // namespace goals
}  // namespace crumble
