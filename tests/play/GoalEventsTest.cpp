// The goals' side of the rules core's events on the real Play scene: counters and their flights,
// the hint, the reshuffle, the bonus play watched and skipped, and the level's end.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MapFixture.h"
#include "core/Board.h"
#include "core/Item.h"
#include "core/Node.h"
#include "goals/LevelEnd.h"
#include "goals/UITarget.h"
#include "platform/Camera.h"
#include "platform/Random.h"
#include "platform/TextFile.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "play/EventPlayer.h"
#include "rules/Rules.h"

namespace crumble::testing {
namespace {

class GoalEventsTest : public MapTest {
protected:
    GoalEventsTest() : wasOn(Board::playsRulesEvents) { Board::playsRulesEvents = true; }
    ~GoalEventsTest() override { Board::playsRulesEvents = wasOn; }

    // A shipped level, or with `json` a level of the tests' own (numbered `level`).
    Board* StartLevel(int level, std::uint64_t seed, const std::string& json = "") {
        Random::Seed(seed);
        loader->level = level;
        if (json.empty())
            loader->LoadLevel(false);
        else
            loader->LoadDocument(json, "test level");
        engine->LoadScene("Play");
        engine->Tick(1.0 / 60);
        Board* board = nullptr;
        engine->RunUntil(
            [&] {
                GameObject* object = GameObject::Find("Board");
                board = object ? object->GetComponent<Board>() : nullptr;
                // Past the target popup (a board without moves goes on at once).
                return board && (board->state == GAME_STATE::WAITING_USER_SWAP ||
                                 board->state == GAME_STATE::NO_MATCHES_REGENERATING);
            },
            20);
        return board;
    }
    bool AtRest(const Board& board) const {
        return board.IsIdle() && board.state != GAME_STATE::DESTROYING_ITEMS &&
               board.state != GAME_STATE::NO_MATCHES_REGENERATING;
    }

    struct Move {
        int row = -1, col = -1, di = 0, dj = 0;
    };
    // The swap the rules core plays best from here, tried on copies of its state: fewest pieces
    // still wanted, then the highest score. `events` gets what the chosen swap does.
    static Move BestSwap(const rules::State& state, rules::Events& events) {
        Move best;
        int bestLeft = 1 << 30, bestScore = -1;
        rules::Events tried;
        for (int r = 0; r < state.level.rows; ++r)
            for (int c = 0; c < state.level.columns; ++c)
                for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
                    if (!rules::SwapMakesSomething(state, r, c, di, dj)) continue;
                    rules::State copy = state;
                    if (!rules::Swap(copy, r, c, di, dj, tried)) continue;
                    int left = 0;
                    for (const rules::Target& t : copy.targets) left += t.left;
                    if (left < bestLeft || (left == bestLeft && copy.score > bestScore)) {
                        best = {r, c, di, dj};
                        bestLeft = left;
                        bestScore = copy.score;
                        events = tried;
                    }
                }
        return best;
    }
    // Plays the best swaps until the next one's events pass `does`; false when none does in time.
    bool PlayUntilNextSwapDoes(Board& board, const std::function<bool(const rules::Events&)>& does, Move& next) {
        for (int swaps = 0; swaps < 40; ++swaps) {
            rules::Events events;
            next = BestSwap(*board.rulesState, events);
            if (next.row < 0) return false;
            if (does(events)) return true;
            board.RulesSwap(next.row, next.col, next.di, next.dj);
            if (!engine->RunUntil([&] { return AtRest(board); }, 60)) return false;
            if (!board.rulesState->Playing()) return false;
        }
        return false;
    }

    int CountNamed(const std::string& name) const {
        int n = 0;
        engine->ForEachObject([&](GameObject& o) { n += o.name == name && !o.destroyPending(); });
        return n;
    }

    bool wasOn;
};

// A swap that counts a target: its copy flies from the board to the counter, which counts down
// only when it lands; the screen draws nothing from the game's stream meanwhile (the core has
// its own), and once at rest the core's hint shakes after the hint delay, not before.
TEST_F(GoalEventsTest, CountedCopiesLandOnTheirCounterAndTheHintFollowsAfterTheDelay) {
    Board* board = StartLevel(21, 3);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->rulesState);
    // The first hint: none before the delay, then the core's cells pulse.
    const double delay = config->hintDelay;
    ASSERT_GT(delay, 1.0);
    auto hintWaitsItsDelay = [&] {
        ASSERT_GT(board->rulesState->hintCount, 0);
        Run(delay - 0.5);
        EXPECT_FALSE(board->HintShown());
        Run(1.0);
        EXPECT_TRUE(board->HintShown());
        Node* hinted = play::NodeAt(*board, board->rulesState->hint[0]);
        ASSERT_TRUE(hinted && hinted->item);
        EXPECT_TRUE(Tween::IsTweening(&hinted->item->gameObject(), "HintAnimation"));
    };
    hintWaitsItsDelay();
    Move move;
    auto countsSlotOne = [](const rules::Events& events) {
        for (const rules::Event& e : events)
            if (e.type == rules::EVENT::TARGET && e.value == 1) return true;
        return false;
    };
    ASSERT_TRUE(PlayUntilNextSwapDoes(*board, countsSlotOne, move));
    UITarget* panel = board->UITarget.get();
    ASSERT_NE(panel, nullptr);
    Text* counter = panel->target1Amount.get();
    ASSERT_NE(counter, nullptr);
    const std::string shownBefore = counter->text;
    const int leftBefore = board->target1Left;

    const std::uint64_t drawsBefore = Random::Draws();
    board->RulesSwap(move.row, move.col, move.di, move.dj);
    bool flew = false, countedEarly = false;
    ASSERT_TRUE(engine->RunUntil(
        [&] {
            if (GameObject::Find("Flying Cookie") && !flew) {
                flew = true;
                countedEarly = counter->text != shownBefore;
            }
            return AtRest(*board);
        },
        60));
    EXPECT_TRUE(flew);
    EXPECT_FALSE(countedEarly) << "the counter counts when the copy lands";
    EXPECT_EQ(Random::Draws(), drawsBefore) << "the screen drew from the game's stream";
    EXPECT_EQ(board->target1Left, board->rulesState->targets[0].left);
    EXPECT_EQ(board->score, board->rulesState->score);
    EXPECT_EQ(board->moveLeft, board->rulesState->moveLeft);
    EXPECT_LT(board->target1Left, leftBefore);
    EXPECT_EQ(counter->text, std::to_string(board->target1Left)) << "the panel shows what the core counts";

    // The swap hid the hint; the next one waits its delay again.
    hintWaitsItsDelay();
}

// A swap that makes nothing goes back and leaves the board as it was: the move the hint named
// still holds, so the same pieces pulse again after the delay (the core clears its hint as a
// swap begins).
TEST_F(GoalEventsTest, AfterASwapThatWentBackTheSameHintReturnsAfterTheDelay) {
    Board* board = StartLevel(21, 3);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->rulesState);
    ASSERT_GT(board->rulesState->hintCount, 0);
    const int hinted = board->rulesState->hint[0];
    Move back;
    const rules::State& s = *board->rulesState;
    for (int r = 0; r < s.level.rows && back.row < 0; ++r)
        for (int c = 0; c + 1 < s.level.columns && back.row < 0; ++c)
            if (s.at(s.Index(r, c)).Movable() && s.at(s.Index(r, c + 1)).Movable() &&
                !rules::SwapMakesSomething(s, r, c, 0, 1))
                back = {r, c, 0, 1};
    ASSERT_GE(back.row, 0);
    EXPECT_FALSE(board->RulesSwap(back.row, back.col, back.di, back.dj));
    ASSERT_TRUE(engine->RunUntil([&] { return AtRest(*board); }, 10));
    EXPECT_EQ(board->rulesState->hintCount, 0) << "the core keeps its hint now; this screen-side copy can go";
    Run(config->hintDelay + 0.5);
    EXPECT_TRUE(board->HintShown());
    Node* node = play::NodeAt(*board, hinted);
    ASSERT_TRUE(node && node->item);
    EXPECT_TRUE(Tween::IsTweening(&node->item->gameObject(), "HintAnimation"));
}

// No move left: the popup says so and goes, the board slides out while it is recoloured and back
// after; when no recolouring helps the level is lost with the board back in place.
TEST_F(GoalEventsTest, NoMovesShowsThePopupAndSlidesTheBoardOutAndBack) {
    for (const bool found : {true, false}) {
        SCOPED_TRACE(found ? "reshuffled" : "lost");
        Board* board = StartLevel(21, 3);
        ASSERT_NE(board, nullptr);
        play::EventList events{{.type = rules::EVENT::NO_MOVES}};
        if (found)
            events.push_back({.type = rules::EVENT::RESHUFFLED});
        else
            events.push_back({.type = rules::EVENT::LOST, .value = 1});
        board->playingEvents += 1;
        board->lockSwap = true;
        board->StartCoroutine(play::PlayEvents(board, events));
        Run(0.2);
        EXPECT_EQ(board->state, GAME_STATE::NO_MATCHES_REGENERATING);
        EXPECT_NE(GameObject::Find("NoMatchesdPopup(Clone)"), nullptr);
        Run(1.3);
        EXPECT_EQ(CountNamed("NoMatchesdPopup(Clone)"), 0) << "the popup closes after a second";
        Run(0.5);
        EXPECT_LT(board->transform().position().x, -1.0f) << "slid out";
        Run(1.0);
        EXPECT_NEAR(board->transform().position().x, 0.0f, 1e-3) << "back in place";
        if (found) {
            EXPECT_EQ(board->state, GAME_STATE::WAITING_USER_SWAP);
            EXPECT_FALSE(board->lockSwap);
        } else {
            EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
            EXPECT_NE(GameObject::Find("LosePopup(Clone)"), nullptr);
        }
    }
}

// A board that no recolouring unlocks, found by the core's start: the level is lost after the
// target popup, with the popup and the slide the screen's own hint check showed.
TEST_F(GoalEventsTest, ABoardWithoutAnyMoveAtTheStartIsShownLost) {
    Board* board = StartLevel(9990, 1, ReadWholeFile(std::string(RUNNER_FIXTURES) + "/no_move.json"));
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->rulesState->phase, rules::PHASE::LOST);
    EXPECT_NE(GameObject::Find("NoMatchesdPopup(Clone)"), nullptr);
    ASSERT_TRUE(engine->RunUntil([&] { return GameObject::Find("LosePopup(Clone)") != nullptr; }, 5));
    EXPECT_EQ(board->state, GAME_STATE::OPENING_POPUP);
    EXPECT_NEAR(board->transform().position().x, 0.0f, 1e-3);
}

// The oven's free swap: both pieces stay lit while they change places, and only then.
TEST_F(GoalEventsTest, TheOvensTwoPiecesAreLitWhileTheySwap) {
    Board* board = StartLevel(21, 3);
    ASSERT_NE(board, nullptr);
    const rules::State& s = *board->rulesState;
    int a = -1, b = -1;
    for (int k = 0; k + 1 < s.Cells() && a < 0; ++k)
        if (s.at(k).Movable() && s.at(k + 1).Movable() && (k + 1) % s.level.columns != 0) a = k, b = k + 1;
    ASSERT_GE(a, 0);
    Node* first = play::NodeAt(*board, a);
    Node* second = play::NodeAt(*board, b);
    ASSERT_TRUE(board->RulesBooster(BOOSTER_TYPE::OVEN_BREAKER, first->i, first->j, second->i, second->j));
    engine->Tick(1.0 / 60);
    EXPECT_TRUE(first->ovenActive && second->ovenActive);
    Run(config->swapTime + 0.1);
    EXPECT_FALSE(first->ovenActive || second->ovenActive);
}

// The winning swap with moves left: the "completed" popup, "tap to skip", stars flying from the
// moves label, then the win popup with the core's score and stars, saved with their coins. A tap
// plays the rest unseen: the same result at once.
TEST_F(GoalEventsTest, BonusPlayWatchedOrSkippedEndsWithTheCoresScoreStarsAndCoins) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "watched");
        data->SaveOpendedLevel(21);
        const int coinsBefore = data->playerCoin;
        Board* board = StartLevel(21, 3);
        ASSERT_NE(board, nullptr);
        Move move;
        ASSERT_TRUE(PlayUntilNextSwapDoes(
            *board, [](const rules::Events& events) { return events.Count(rules::EVENT::BONUS_BEGAN) > 0; }, move));
        board->RulesSwap(move.row, move.col, move.di, move.dj);
        ASSERT_TRUE(engine->RunUntil([&] { return goals::PreWinRunning(*board); }, 60));
        const int movesAtWin = board->rulesState->moveLeft == 0 ? board->moveLeft : -1;
        ASSERT_TRUE(engine->RunUntil([&] { return GameObject::Find("CompletedPopup(Clone)") != nullptr; }, 5));
        ASSERT_TRUE(engine->RunUntil([&] { return board->state == GAME_STATE::PRE_WIN_AUTO_PLAYING; }, 5));
        EXPECT_NE(GameObject::Find("SkipHint(Clone)"), nullptr);
        const double began = engine->time();
        if (skip) {
            // On the board, clear of every button.
            const Vector3 onBoard = Camera::main()->WorldToScreenPoint(board->transform().position());
            headless->Queue(engine->time() + 0.3, HeadlessBackend::POINTER_EVENT::DOWN, onBoard);
            Run(0.3 + 2.0 / 60);
            EXPECT_FALSE(goals::PreWinRunning(*board)) << "the tap's frame plays the rest";
        } else {
            bool starFlew = false;
            engine->RunUntil(
                [&] {
                    starFlew = starFlew || CountNamed("StarGold(Clone)") > 0;
                    return starFlew;
                },
                5);
            EXPECT_TRUE(starFlew);
            EXPECT_LT(board->moveLeft, movesAtWin < 0 ? 1 << 30 : movesAtWin);
        }
        ASSERT_TRUE(engine->RunUntil(
            [&] { return board->state == GAME_STATE::OPENING_POPUP && !goals::PreWinRunning(*board); }, 900));
        if (!skip) {
            EXPECT_GT(engine->time() - began, 1.0) << "a play worth skipping";
        }
        EXPECT_NE(GameObject::Find("WinPopup(Clone)"), nullptr);
        EXPECT_EQ(CountNamed("SkipHint(Clone)"), 0);
        const rules::State& core = *board->rulesState;
        EXPECT_EQ(core.phase, rules::PHASE::WON);
        EXPECT_EQ(board->moveLeft, 0);
        EXPECT_EQ(board->score, core.score);
        EXPECT_EQ(board->star, core.star);
        const int bonus[] = {0, config->bonus1Star, config->bonus2Star, config->bonus3Star};
        EXPECT_EQ(data->playerCoin, coinsBefore + bonus[core.star]);
        EXPECT_EQ(data->GetLevelStar(21), core.star);
    }
}

}  // namespace
}  // namespace crumble::testing
