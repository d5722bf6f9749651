// Small shared helpers of the goals code: target slots, template pictures, the run-wide singletons.
#pragma once

#include <string>

#include "core/Vocabulary.h"
#include "platform/Math.h"

namespace crumble {

class Board;
class Configure;
class LevelLoader;
class AudioManager;
class GameData;
class PopupOpener;
class GameObject;
class Transform;

namespace goals {

Configure* Config();
LevelLoader* Loader();
AudioManager* Audio();
GameData* Data();

// The play screen's board, found by its kind rather than its object's name; none elsewhere.
Board* PlayBoard();

// The level's current number; 0 without a loader.
int LevelNumber();

// Target slot k (1..4) of the loaded level; NONE / 0 outside 1..4 or without a loader.
TARGET_TYPE SlotType(int k);
int SlotColor(int k);
int SlotAmount(int k);
// The board's remaining count of slot k; a dummy for k outside 1..4.
int& SlotLeft(Board& board, int k);

// The first slot (1..4) that takes a piece of `type` (and `color` when `colorMatters`): of that
// type, of that colour and with pieces still needed; 0 when none does.
int ChooseSlot(const Board& board, TARGET_TYPE type, int color, bool colorMatters);

// Star count for a final score: 0 below s1, 1 below s2, 2 below s3, else 3.
int StarsForScore(int score, int s1, int s2, int s3);
// The progress bar's fill for a score and the band (0..3) the score lands in.
float ProgressForScore(int score, int s1, int s2, int s3, int& band);

// Plays an effect template once under `parent` (at its origin); it goes away after it has played.
void PlayEffect(const std::string& path, Transform* parent);
// The same at a world position.
void PlayEffectAt(const std::string& path, Vector3 world);

// A copy of a piece counted for slot k (1..4) flies from a world position to the slot's counter,
// which shows the new count when it lands. `type` is what it counted as (a waffle or a cage fly
// as their own pictures; anything else as `kind`'s flying copy).
void SendTargetFlight(Board& board, TARGET_TYPE type, ITEM_TYPE kind, Vector3 from, int k);

// Opens the popup when the opener is set.
GameObject* Open(PopupOpener* opener);
// Closes the open popup named `name` (a template name + "(Clone)") when it exists.
void ClosePopup(const char* name);

}  // namespace goals
}  // namespace crumble
