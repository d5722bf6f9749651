// Small helpers the match engine shares: effects shown at a spot, pictures taken from templates, sounds.
#pragma once

#include <functional>
#include <string>

#include "core/Vocabulary.h"
#include "platform/Math.h"

namespace crumble {

class AudioManager;
class Board;
class GameObject;
class Item;

namespace match {

// Shows the pooled effect at `path` at a world position; nothing (one log line per path) when
// the effect is missing.
GameObject* ShowEffect(const std::string& path, Vector3 worldPosition);
// A beam animation: a new instance placed at the position, turned by `turnDegrees` about the
// axis out of the screen, moved to depth −12 and removed a second later.
void ShowBeam(const std::string& path, Vector3 worldPosition, float turnDegrees);
// The picture (sprite image name) of the template at `path`; empty when it has none.
std::string TemplateSprite(const std::string& path);
// Gives the item the picture of the template of its current kind.
void RefreshPicture(Item& item);
// The colour routines (same colour, changing list) bracket their run with these: the first to
// begin saves the board's state and every one sets DESTROYING_ITEMS; the last to end restores the
// saved state, unless another routine (the pre-win play, a popup) has taken the state meanwhile.
void BeginColorRoutine(Board& board);
void EndColorRoutine(Board& board);
// The sound and pictures of a piece of `type` starting to go at a world position, as its kind
// (or a combination's `effect`) shows them, without clearing anything: the event player's
// destructions. A special's line, beam or blast shows here too.
void ShowGoing(ITEM_TYPE type, BREAKER_EFFECT effect, Vector3 at);
// Requests one sound event when the sound player exists.
void Sound(const std::function<void(AudioManager&)>& request);

}  // namespace match
}  // namespace crumble
