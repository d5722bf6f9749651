// The play screen's sweeps: a row booster's line goes outward from its cell and a colour clearing
// piece by piece, one step apart, while the core's events and the board it ends on stay its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "MapFixture.h"
#include "core/Board.h"
#include "core/Item.h"
#include "core/Node.h"
#include "platform/Random.h"
#include "platform/Ref.h"
#include "play/EventPlayer.h"
#include "rules/State.h"

namespace crumble::testing {
namespace {

class SweepTest : public MapTest {
protected:
    SweepTest() : wasOn(Board::playsRulesEvents) { Board::playsRulesEvents = true; }
    ~SweepTest() override { Board::playsRulesEvents = wasOn; }

    Board* StartLevel(int level, std::uint64_t seed) {
        Random::Seed(seed);
        loader->level = level;
        loader->LoadLevel(false);
        engine->LoadScene("Play");
        engine->Tick(1.0 / 60);
        Board* board = nullptr;
        engine->RunUntil(
            [&] {
                GameObject* object = GameObject::Find("Board");
                board = object ? object->GetComponent<Board>() : nullptr;
                return board && board->state == GAME_STATE::WAITING_USER_SWAP && board->IsIdle();
            },
            20);
        return board;
    }

    // Uses `booster` on the middle of the board and returns, for each piece the core destroyed
    // with `why`, the seconds after the input at which it began to go, with its expected step.
    struct Going {
        double seconds = -1;
        int step = 0;
    };
    std::map<int, Going> Sweep(Board& board, BOOSTER_TYPE booster, rules::WHY why) {
        const rules::State& s = *board.rulesState;
        const int row = s.level.rows / 2, col = s.level.columns / 2;
        std::map<int, Ref<Item>> pieces;
        for (int k = 0; k < s.Cells(); ++k)
            if (Node* n = play::NodeAt(board, k); n && n->item) pieces[k] = Ref<Item>(n->item.get());
        const double start = engine->time();
        EXPECT_TRUE(board.RulesBooster(booster, row, col));
        std::map<int, Going> going;
        int order = 0;
        for (const rules::Event& e : board.rulesEvents) {
            if (e.type != rules::EVENT::DESTROYED || e.why != why) continue;
            const int dj = std::abs(e.cell % s.level.columns - col);
            going[e.cell].step = why == rules::WHY::SAME_COLOR ? ++order : dj;
        }
        for (int frame = 0; frame < 60 * 10 && !going.empty(); ++frame) {
            for (auto& [cell, g] : going)
                if (g.seconds < 0 && pieces[cell] && pieces[cell]->destroying) g.seconds = engine->time() - start;
            engine->Tick(1.0 / 60);
        }
        return going;
    }

    bool wasOn;
};

TEST_F(SweepTest, LinesGoOutwardAndColourClearingsPieceByPieceOneStepApart) {
    struct Case {
        BOOSTER_TYPE booster;
        rules::WHY why;
        int least;  // pieces the sweep has at the least
    };
    for (const Case& c : {Case{BOOSTER_TYPE::ROW_BREAKER, rules::WHY::BOOSTER, 5},
                          Case{BOOSTER_TYPE::RAINBOW_BREAKER, rules::WHY::SAME_COLOR, 4}}) {
        SCOPED_TRACE(static_cast<int>(c.booster));
        Board* board = StartLevel(1, 5);
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(board->rulesState);
        const double step = config->sweepStep;
        ASSERT_GT(step, 0.05);
        const std::map<int, Going> going = Sweep(*board, c.booster, c.why);
        EXPECT_GE(static_cast<int>(going.size()), c.least);
        for (const auto& [cell, g] : going) {
            EXPECT_GE(g.seconds, 0) << "cell " << cell << " never went";
            // The first frame plays the input's events; a frame either side for the clock.
            EXPECT_NEAR(g.seconds, g.step * step, 1.5 / 60) << "cell " << cell << " step " << g.step;
        }
        // The look changes nothing the core decided: at rest the screen shows the core's board.
        ASSERT_TRUE(engine->RunUntil([&] { return board->IsIdle() && board->playingEvents == 0; }, 20));
        for (int k = 0; k < board->rulesState->Cells(); ++k) {
            Node* n = play::NodeAt(*board, k);
            if (!n) continue;
            EXPECT_EQ(n->item ? n->item->type : ITEM_TYPE::NONE, board->rulesState->at(k).type) << "cell " << k;
        }
        EXPECT_EQ(board->outOfStep, 0);
    }
}

}  // namespace
}  // namespace crumble::testing
