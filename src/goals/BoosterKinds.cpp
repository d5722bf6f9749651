// The booster table.
#include "goals/BoosterKinds.h"

#include "config/Configure.h"
#include "goals/Booster.h"
#include "progress/GameData.h"

namespace crumble {

namespace {
using B = BOOSTER_TYPE;
using S = LUCKY_SPIN_REWARDS;
using G = GameData;
using C = Configure;

// Each row is filled by position, so its values must follow the field order of BoosterKind.
// In-play rows have a panelSlot of 0 or more and a beginSlot of 0. Begin rows have a panelSlot of
// -1 and null Booster pointers, so check panelSlot before following those.
constexpr std::array<BoosterKind, 8> kBoosters = {{
    {B::SINGLE_BREAKER, 0, 0, 7, nullptr, true, 7, "Level7Step2", &G::singleBreaker, &G::SaveSingleBreaker,
     &C::singleBreakerCost1, &C::singleBreakerCost2, S::SINGLE_BREAKER_REWARD, &Booster::singleBooster,
     &Booster::singleActive, &Booster::singleAmount, &Booster::singleBoosterPopup, "single"},
    {B::COLUMN_BREAKER, 2, 0, 15, nullptr, true, 15, "Level15Step2", &G::columnBreaker, &G::SaveColumnBreaker,
     &C::columnBreakerCost1, &C::columnBreakerCost2, S::COL_BREAKER_REWARD, &Booster::columnBooster,
     &Booster::columnActive, &Booster::columnAmount, &Booster::columnBoosterPopup, "column"},
    {B::ROW_BREAKER, 1, 0, 12, nullptr, true, 12, "Level12Step2", &G::rowBreaker, &G::SaveRowBreaker,
     &C::rowBreakerCost1, &C::rowBreakerCost2, S::ROW_BREAKER_REWARD, &Booster::rowBooster, &Booster::rowActive,
     &Booster::rowAmount, &Booster::rowBoosterPopup, "row"},
    {B::RAINBOW_BREAKER, 3, 0, 18, nullptr, true, 18, "Level18Step2", &G::rainbowBreaker, &G::SaveRainbowBreaker,
     &C::rainbowBreakerCost1, &C::rainbowBreakerCost2, S::RAINBOW_BREAKER_REWARD, &Booster::rainbowBooster,
     &Booster::rainbowActive, &Booster::rainbowAmount, &Booster::rainbowBoosterPopup, "rainbow"},
    {B::OVEN_BREAKER, 4, 0, 25, nullptr, false, 25, "Level25Step2", &G::ovenBreaker, &G::SaveOvenBreaker,
     &C::ovenBreakerCost1, &C::ovenBreakerCost2, S::OVEN_BREAKER_REWARD, &Booster::ovenBooster, &Booster::ovenActive,
     &Booster::ovenAmount, &Booster::ovenBoosterPopup, "oven"},
    {B::BEGIN_FIVE_MOVES, -1, 1, 0, &C::beginFiveMovesLevel, false, 0, "", &G::beginFiveMoves, &G::SaveBeginFiveMoves,
     &C::beginFiveMovesCost1, &C::beginFiveMovesCost2, S::BEGIN_FIVE_MOVE_REWARD, nullptr, nullptr, nullptr, nullptr,
     ""},
    {B::BEGIN_RAINBOW_BREAKER, -1, 2, 0, &C::beginRainbowLevel, false, 0, "", &G::beginRainbow, &G::SaveBeginRainbow,
     &C::beginRainbowCost1, &C::beginRainbowCost2, S::BEGIN_RAINBOW_REWARD, nullptr, nullptr, nullptr, nullptr, ""},
    {B::BEGIN_BOMB_BREAKER, -1, 3, 0, &C::beginBombBreakerLevel, false, 0, "", &G::beginBombBreaker,
     &G::SaveBeginBombBreaker, &C::beginBombBreakerCost1, &C::beginBombBreakerCost2, S::BEGIN_BOMB_BREAKER_REWARD,
     nullptr, nullptr, nullptr, nullptr, ""},
}};

constexpr bool TableInOrder() {
    // Row 0 must hold type 1 and row 7 type 8. A missing row would leave a zeroed type at the end
    // and fail the check as well.
    for (std::size_t k = 0; k < kBoosters.size(); ++k)
        if (ToInt(kBoosters[k].type) != static_cast<int>(k) + 1) return false;
    return true;
}
// BoosterKindOf indexes by the type's number without comparing types, so a swapped pair of rows
// would silently return the wrong booster; this stops the build instead.
static_assert(TableInOrder(), "one row per booster, in the order of BOOSTER_TYPE");
static_assert(kBoosters.size() == static_cast<std::size_t>(ToInt(BOOSTER_TYPE::BEGIN_BOMB_BREAKER)), "every booster");
}  // namespace

// The table has static storage, so pointers to its rows stay valid for the whole run and callers
// may keep them.
const std::array<BoosterKind, 8>& BoosterKinds() { return kBoosters; }

const BoosterKind* BoosterKindOf(BOOSTER_TYPE type) {
    // Types start at 1 and rows at 0: ROW_BREAKER is 3 and sits in row 2. Numbers outside 1 to 8
    // give null.
    const int k = ToInt(type) - 1;
    if (k < 0 || k >= static_cast<int>(kBoosters.size())) return nullptr;
    return &kBoosters[static_cast<std::size_t>(k)];
}

const BoosterKind* BeginBoosterInSlot(int slot) {
    // In-play rows all have a beginSlot of 0, so without the first test slot 0 would return the
    // single booster. Slot 2 gives BEGIN_RAINBOW_BREAKER.
    for (const BoosterKind& kind : kBoosters)
        if (kind.beginSlot != 0 && kind.beginSlot == slot) return &kind;
    return nullptr;
}

int UnlockLevelOf(const BoosterKind& kind) {
    // A null setting marks an in-play booster with a fixed level. Begin rows hold 0 in
    // unlockLevel, so theirs is read from the configuration at each call, or is 0 when there is
    // none.
    if (!kind.unlockSetting) return kind.unlockLevel;
    const Configure* config = Configure::instance.get();
    return config ? config->*kind.unlockSetting : 0;
}

}  // namespace crumble
