// The booster table holds together: each panel slot and level-popup slot taken once, every lesson
// step a template that exists, and each row reaching its own stock and prices.
#include <gtest/gtest.h>

#include <set>

#include "goals/Booster.h"
#include "goals/BoosterKinds.h"
#include "goals/GoalsFixture.h"
#include "platform/Resources.h"
#include "platform/Templates.h"

namespace crumble::testing {
namespace {

TEST(BoosterKinds, SlotsAndLessonsAreEachTakenOnce) {
    std::set<int> panel, begin;
    for (const BoosterKind& kind : BoosterKinds()) {
        SCOPED_TRACE(ToInt(kind.type));
        EXPECT_EQ(BoosterKindOf(kind.type), &kind);
        const bool inPlay = kind.panelSlot >= 0;
        EXPECT_NE(inPlay, kind.beginSlot != 0) << "a booster is either in the panel or in the level popup";
        if (inPlay) {
            EXPECT_TRUE(panel.insert(kind.panelSlot).second);
            EXPECT_GT(kind.unlockLevel, 0);
            EXPECT_EQ(kind.tutorialLevel, kind.unlockLevel) << "its lesson comes with its first level";
            EXPECT_TRUE(kind.button && kind.marker && kind.amount && kind.popup);
            EXPECT_TRUE(Templates::Exists("Prefabs/PlayScene/Help/" + std::string(kind.lessonStep)));
        } else {
            EXPECT_TRUE(begin.insert(kind.beginSlot).second);
            EXPECT_EQ(BeginBoosterInSlot(kind.beginSlot), &kind);
            EXPECT_NE(kind.unlockSetting, nullptr);
        }
    }
    EXPECT_EQ(panel, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(begin, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(BoosterKindOf(BOOSTER_TYPE::NONE), nullptr);
    EXPECT_EQ(BeginBoosterInSlot(4), nullptr);
}

class BoosterRowsTest : public GoalsTest {};

TEST_F(BoosterRowsTest, EachRowReachesItsOwnStockAndPrices) {
    int n = 1;
    for (const BoosterKind& kind : BoosterKinds()) {
        SCOPED_TRACE(ToInt(kind.type));
        Booster::SetStock(kind.type, n);
        EXPECT_EQ(Booster::Stock(kind.type), n);
        config->*kind.price1 = 100 + n;
        config->*kind.price2 = 200 + n;
        EXPECT_EQ(UIBoosterPopup::Price(kind.type, 1), 100 + n);
        EXPECT_EQ(UIBoosterPopup::Price(kind.type, 2), 200 + n);
        ++n;
    }
    // Every stock kept apart: the last write did not land on another booster's field.
    n = 1;
    for (const BoosterKind& kind : BoosterKinds()) EXPECT_EQ(data->*kind.stock, n++);
}

}  // namespace
}  // namespace crumble::testing
