// The boosters, one row each: where the play screen's panel shows it, when it unlocks, the stock
// the save keeps, its two pack prices, the spin reward that adds to it and the level that teaches
// it. The panel, the purchase popups, the level popup, the lucky spin and the tutorial read it.
#pragma once

#include <array>
#include <string_view>

#include "core/Vocabulary.h"
#include "platform/Ref.h"

namespace crumble {

class Booster;
class Configure;
class GameObject;
class GameData;
class PopupOpener;
class Text;

struct BoosterKind {
    BOOSTER_TYPE type;
    int panelSlot;                  // 0..4 on the play screen's panel; -1 for the begin boosters
    int beginSlot;                  // 1..3 in the level popup; 0 for the in-play boosters
    int unlockLevel;                // in-play: the first level its button shows (begin: see unlockSetting)
    int Configure::*unlockSetting;  // begin boosters: the tunable holding their first level
    bool destroysTouched;           // it destroys the piece it is used on (all in-play but the oven)
    int tutorialLevel;              // the level whose steps teach it; 0 for none
    std::string_view lessonStep;    // that lesson's second step, shown when its button is pressed
    int GameData::*stock;
    void (GameData::*saveStock)(int);
    int Configure::*price1;
    int Configure::*price2;
    LUCKY_SPIN_REWARDS spinReward;
    // The panel's references on Booster (in-play boosters), by the names templates give them.
    Ref<GameObject> Booster::*button;
    Ref<GameObject> Booster::*marker;
    Ref<Text> Booster::*amount;
    Ref<PopupOpener> Booster::*popup;
    std::string_view fieldPrefix;  // "single": fields "singleBooster", "singleActive", ...
};

// Every booster, in the order of BOOSTER_TYPE (NONE left out).
const std::array<BoosterKind, 8>& BoosterKinds();
// The row of a booster; none for NONE and values outside the enumeration.
const BoosterKind* BoosterKindOf(BOOSTER_TYPE type);
// The row of the begin booster in level-popup slot 1..3; none for any other number.
const BoosterKind* BeginBoosterInSlot(int slot);
// The first level a booster can be used on (a begin booster's from the tunables); 0 if none.
int UnlockLevelOf(const BoosterKind& kind);

}  // namespace crumble
