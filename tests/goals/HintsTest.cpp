// Hints and reshuffle: the three searches in their order, caged pieces, the shown shake, the
// reshuffle of a board without moves and the end of a board no reshuffle can help; the
// tutorial's one-swap rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "goals/GoalsFixture.h"
#include "goals/HelpHooks.h"
#include "goals/HintBoards.h"
#include "platform/Log.h"
#include "platform/Tween.h"

namespace crumble::testing {
namespace {

class HintsTest : public GoalsTest {
protected:
    HintsTest() {
        engine->idleSkip = true;
        Colors({1, 2, 3, 4, 5, 6});
        config->showHint = true;
        config->hintDelay = 5;
    }
    // Builds the level, puts the board at rest and runs the check as the play loop does.
    void Check() {
        board->state = GAME_STATE::WAITING_USER_SWAP;
        board->moveLeft = 5;
        board->target1Left = 99;  // the level goes on after each move
        board->StartCoroutine(board->CheckHint());
    }
    std::vector<Item*> Hinted() const {
        std::vector<Item*> out;
        for (const Ref<Item>& r : board->hintItems) out.push_back(r.get());
        return out;
    }
    void Cage(int i, int j) {
        Node* n = At(i, j);
        n->cage = GameObject::Create("Cage", &n->transform())->AddComponent<crumble::Cage>();
        n->cage->type = CAGE_TYPE::CAGE_1;
    }
};

TEST_F(HintsTest, SearchOrderRainbowThenBreakerPairThenColour) {
    // Each board also holds one colour move in the bottom row: blue blue red blue.
    const std::string colourMove = " blue blue red blue";
    struct Case {
        const char* name;
        std::string top;
        std::vector<std::pair<int, int>> hint;  // positions of the hinted pieces, in order
    };
    const Case cases[] = {
        {"rainbow next to a cookie", "rainbow green purple yellow", {{0, 0}}},
        {"rainbow next to a breaker comes before the breaker pair",
         "purple_row_breaker rainbow green_bomb_breaker yellow",
         {{0, 1}}},
        {"breaker pair before any colour move", "purple green_x_breaker red_column_breaker yellow", {{0, 2}, {0, 1}}},
        {"rainbow next to marshmallows only: the colour move",
         "rainbow marshmallow purple yellow",
         {{2, 3}, {2, 1}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level({"LLLL", "LLLL", "LLLL"}, c.top + " marshmallow orange yellow purple" + colourMove);
        Build();
        Check();
        std::vector<Item*> want;
        for (auto [i, j] : c.hint) want.push_back(ItemAt(i, j));
        EXPECT_EQ(Hinted(), want);
        GameObject::Destroy(&board->gameObject());
        Run(0.1);
    }
}

TEST_F(HintsTest, EachLinePatternFindsTheOnlyMoveOnItsBoard) {
    // The same search decides the hint, the reshuffle and "no move left": a pattern that is lost
    // leaves its board "without a move", and the filler alone has none.
    auto build = [&](const std::array<const char*, 5>& rows) {
        Level({"LLLLL", "LLLLL", "LLLLL", "LLLLL", "LLLLL"}, HintBoardItems(rows));
        Build();
    };
    auto tearDown = [&] {
        GameObject::Destroy(&board->gameObject());
        Run(0.1);
    };
    for (const HintBoard& b : kHintBoards) {
        SCOPED_TRACE(b.name);
        build(b.rows);
        ASSERT_TRUE(board->GetHintByColor());
        const std::vector<Item*> hinted = Hinted();
        ASSERT_EQ(hinted.size(), 3u);
        EXPECT_EQ(hinted[0], ItemAt(b.moved.row, b.moved.column));
        const std::vector<Item*> line{ItemAt(b.inLine[0].row, b.inLine[0].column),
                                      ItemAt(b.inLine[1].row, b.inLine[1].column)};
        EXPECT_TRUE(std::is_permutation(hinted.begin() + 1, hinted.end(), line.begin()));
        tearDown();
    }
    build(kHintFiller);
    EXPECT_FALSE(board->GetHintByColor());
    tearDown();
}

TEST_F(HintsTest, ACagedPieceIsNeverMovedButMayStandInLine) {
    Level({"LLLL"}, "blue blue red blue");
    Build();
    Cage(0, 3);  // the only piece that could complete the line
    EXPECT_FALSE(board->GetHintByColor());
    GameObject::Destroy(&board->gameObject());
    Run(0.1);

    Level({"LLLL"}, "blue blue red blue");
    Build();
    Cage(0, 0);  // in line, not moved
    ASSERT_TRUE(board->GetHintByColor());
    EXPECT_EQ(Hinted(), (std::vector<Item*>{ItemAt(0, 3), ItemAt(0, 1), ItemAt(0, 0)}));
}

TEST_F(HintsTest, GapPatternsMoveASidePieceIntoTheGap) {
    // Column 1 has red above and below the gap at (1, 1); red at (1, 0) slides in.
    Level({"LLL", "LLL", "LLL"}, "blue red green red yellow purple green red blue");
    Build();
    ASSERT_TRUE(board->GetHintByColor());
    EXPECT_EQ(Hinted(), (std::vector<Item*>{ItemAt(1, 0), ItemAt(0, 1), ItemAt(2, 1)}));
}

TEST_F(HintsTest, FoundMoveStartsPulsingAfterTheDelayAndKeepsPulsingUntilATouch) {
    Level({"LLLL"}, "blue blue red blue");
    Build();
    Check();
    ASSERT_EQ(board->hintItems.size(), 3u);
    Item* moved = ItemAt(0, 3);
    Run(4.9);
    EXPECT_FALSE(Tween::IsTweening(&moved->gameObject(), "HintAnimation"));
    Run(0.2);
    EXPECT_TRUE(board->HintShown());
    // Long after the first beats it still swells clearly, and never comes apart from its cell.
    float largest = 1;
    for (int frame = 0; frame < 120; ++frame) {
        Run(1.0 / 60);
        largest = std::max(largest, moved->transform().localScale.x);
    }
    Run(30);
    EXPECT_TRUE(board->HintShown());
    for (int frame = 0; frame < 60; ++frame) {
        Run(1.0 / 60);
        largest = std::max(largest, moved->transform().localScale.x);
    }
    EXPECT_GT(largest, 1.15f);

    // A touch anywhere ends it, back at full size; the next hint follows after the delay.
    headless->Queue(engine->time() + 0.001, HeadlessBackend::POINTER_EVENT::DOWN, Vector3(1, 1, 0));
    engine->Tick(1.0 / 60);
    board->Update();  // this board is driven by hand (no frames of its own)
    EXPECT_FALSE(board->HintShown());
    EXPECT_FLOAT_EQ(moved->transform().localScale.x, 1.0f);
    Run(5.2);
    EXPECT_TRUE(board->HintShown());
    board->HideHint();
    EXPECT_TRUE(board->hintItems.empty());
    EXPECT_FALSE(Tween::IsTweening(&moved->gameObject(), "HintAnimation"));
}

TEST_F(HintsTest, BoardWithoutMovesIsReshuffledAndPlayResumes) {
    // Six colours, none three times: no move. The recolouring draws from two colours.
    Level({"LLL", "LLL", "LLL"}, "blue green orange purple red yellow blue green orange");
    Colors({1, 2});
    Build();
    Check();
    EXPECT_EQ(board->state, GAME_STATE::NO_MATCHES_REGENERATING);
    EXPECT_TRUE(board->lockSwap);
    Run(1.7);
    EXPECT_LT(board->transform().position().x, -1.0f);  // slid out
    ASSERT_TRUE(
        engine->RunUntil([&] { return board->state == GAME_STATE::WAITING_USER_SWAP && !board->lockSwap; }, 20));
    EXPECT_NEAR(board->transform().position().x, 0.0f, 1e-4);
    Run(0.5);
    EXPECT_FALSE(board->hintItems.empty());
}

TEST_F(HintsTest, BoardThatNoRecolouringCanUnlockEndsAsLost) {
    Level({"LL"}, "blue green");
    Build();
    Check();
    ASSERT_TRUE(engine->RunUntil([&] { return board->state == GAME_STATE::OPENING_POPUP; }, 30));
    EXPECT_FALSE(board->lockSwap);
    EXPECT_EQ(board->checkHintCall, 0);
    EXPECT_TRUE(Log::Contains("No move can be made"));
}

TEST_F(HintsTest, HintsOffMeansNoHintAndNoReshuffle) {
    config->showHint = false;
    Level({"LL"}, "blue green");
    Build();
    Check();
    Run(10);
    EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_TRUE(board->hintItems.empty());
    EXPECT_EQ(board->checkHintCall, 0);
}

TEST_F(HintsTest, TutorialAcceptsOnlyItsSwapFromBothSides) {
    Level({"LLLLLLLLL", "LLLLLLLLL"});
    Build();
    int step = 2;
    HelpHooks::step = [&] { return step; };
    const struct {
        int level, step, i, j;
        SWAP_DIRECTION direction;
        bool accepted;
    } cases[] = {
        {1, 2, 0, 5, SWAP_DIRECTION::BOTTOM, true}, {1, 2, 1, 5, SWAP_DIRECTION::TOP, true},
        {1, 2, 0, 5, SWAP_DIRECTION::RIGHT, false}, {1, 2, 0, 4, SWAP_DIRECTION::BOTTOM, false},
        {1, 1, 0, 4, SWAP_DIRECTION::RIGHT, true},  {7, 2, 0, 4, SWAP_DIRECTION::RIGHT, true},
    };
    for (const auto& c : cases) {
        loader->level = c.level;
        step = c.step;
        EXPECT_EQ(ItemAt(c.i, c.j)->CheckHelpSwapable(c.direction), c.accepted)
            << "level " << c.level << " step " << c.step << " node (" << c.i << ", " << c.j << ")";
    }
    HelpHooks::step = nullptr;
}

}  // namespace
}  // namespace crumble::testing
