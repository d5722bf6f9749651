// The shipped levels as the game loads them, and the fixed boards of the tutorial levels 1-6.
#include <set>
#include <utility>

#include "LevelFixture.h"

namespace crumble {
namespace {

class ShippedLevelsTest : public testing::LevelTest {
protected:
    // Colour per cell for fixed plain cookies; 0 for anything that cannot take part in a run.
    std::vector<int> Colors() const {
        std::vector<int> colors;
        for (ITEM_TYPE t : loader->itemLayerData) colors.push_back(IsCookie(t) ? CookieColor(t) : 0);
        return colors;
    }
    std::set<int> Runs(const std::vector<int>& b) const {
        const int w = loader->column, h = loader->row;
        std::set<int> cells;
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                const int o = r * w + c, v = b[static_cast<std::size_t>(o)];
                if (!v) continue;
                if (c + 2 < w && b[static_cast<std::size_t>(o + 1)] == v && b[static_cast<std::size_t>(o + 2)] == v)
                    cells.insert({o, o + 1, o + 2});
                if (r + 2 < h && b[static_cast<std::size_t>(o + w)] == v && b[static_cast<std::size_t>(o + 2 * w)] == v)
                    cells.insert({o, o + w, o + 2 * w});
            }
        return cells;
    }
};

TEST_F(ShippedLevelsTest, EveryShippedLevelLoadsThroughTheGamePath) {
    for (int n : {1, 2, 3, 4, 5, 6, 9001, 9002, 9003, 9004, 9999}) {
        loader->level = n;
        EXPECT_TRUE(loader->LoadLevel(false)) << loader->lastError;
    }
}

TEST_F(ShippedLevelsTest, TutorialBoardsAreFixedAndTheirFirstSwapMatches) {
    struct Tutorial {
        int level, columns;
        std::vector<std::pair<int, int>> swaps;  // node orders, in the order the steps ask for them
    };
    const Tutorial tutorials[] = {
        {1, 9, {{5, 14}}},
        {2, 7, {{10, 17}, {19, 26}}},
        {3, 8, {{14, 22}, {38, 46}, {18, 26}, {26, 34}}},
        {4, 9, {{36, 37}, {52, 53}}},
        {5, 9, {{42, 43}}},
        {6, 9, {{45, 46}}},
    };
    for (const auto& t : tutorials) {
        SCOPED_TRACE("level " + std::to_string(t.level));
        loader->level = t.level;
        ASSERT_TRUE(loader->LoadLevel(false)) << loader->lastError;
        EXPECT_EQ(loader->column, t.columns);
        for (ITEM_TYPE kind : loader->itemLayerData)
            EXPECT_NE(kind, ITEM_TYPE::COOKIE_RAMDOM);  // tutorial cells are fixed
        auto board = Colors();
        EXPECT_TRUE(Runs(board).empty()) << "the board starts with a run";
        // The first swap is decided by the fixed board alone. Later steps depend on striped
        // cookies and refills this colour model does not follow: TutorialGamesTest plays them in
        // the game on a thousand seeds.
        const auto [a, b] = t.swaps.front();
        std::swap(board[static_cast<std::size_t>(a)], board[static_cast<std::size_t>(b)]);
        const auto runs = Runs(board);
        EXPECT_TRUE(runs.count(a) || runs.count(b)) << "swap " << a << " <-> " << b << " makes no match";
    }
}

}  // namespace
}  // namespace crumble
