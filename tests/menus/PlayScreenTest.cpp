// The real Play scene on the headless backend: what the player sees of a level's flow.
#include <gtest/gtest.h>

#include <cmath>

#include "MapFixture.h"
#include "core/Board.h"
#include "core/Item.h"
#include "core/Node.h"
#include "goals/Booster.h"
#include "platform/Camera.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace crumble::testing {
namespace {

class PlayScreenTest : public MapTest {
protected:
    Board* StartLevel(int level) {
        loader->level = level;
        loader->LoadLevel(false);
        engine->LoadScene("Play");
        engine->Tick(1.0 / 60);  // the scene before is gone after this frame
        Board* board = nullptr;
        engine->RunUntil(
            [&] {
                GameObject* object = GameObject::Find("Board");
                board = object ? object->GetComponent<Board>() : nullptr;
                return board && board->state == GAME_STATE::WAITING_USER_SWAP;
            },
            20);
        return board;
    }
};

TEST_F(PlayScreenTest, CollectedCopiesLandOnTheirCounterAtEveryScreenShape) {
    for (auto [w, h] : {std::pair{390, 844}, std::pair{450, 800}, std::pair{768, 1024}}) {
        SCOPED_TRACE(w);
        headless->SetScreenSize(w, h);
        Board* board = StartLevel(21);
        ASSERT_NE(board, nullptr);
        // A piece that counts for the first target, anywhere on the board.
        Item* piece = nullptr;
        for (const Ref<Node>& node : board->nodes)
            if (Item* item = node ? node->item.get() : nullptr;
                !piece && item && IsCookie(item->type) && item->color == loader->target1Color)
                piece = item;
        ASSERT_NE(piece, nullptr);
        const Vector3 start = piece->transform().position();
        board->CollectItem(piece);
        GameObject* flyer = GameObject::Find("Flying Cookie");
        ASSERT_NE(flyer, nullptr);
        EXPECT_LT(std::hypot(flyer->transform().position().x - start.x, flyer->transform().position().y - start.y),
                  0.01f);
        Ref<GameObject> copy(flyer);
        Vector3 last = flyer->transform().position();
        engine->RunUntil(
            [&] {
                if (copy) last = copy->transform().position();
                return !copy;
            },
            5);
        ASSERT_FALSE(copy);
        const Vector3 landed = Camera::main()->WorldToScreenPoint(last);
        const Vector2 counter = board->target1->GetComponent<UIRect>()->ScreenRect().center();
        EXPECT_LT(std::hypot(landed.x - counter.x, landed.y - counter.y), 4.0f)
            << "landed at " << landed.x << "," << landed.y << ", counter at " << counter.x << "," << counter.y;
    }
}

TEST_F(PlayScreenTest, HammerLessonWithNoCoinsAndNoStockRunsToItsEndWithoutAPurchase) {
    data->SaveOpendedLevel(7);
    data->SavePlayerCoin(0);
    ASSERT_EQ(Booster::Stock(BOOSTER_TYPE::SINGLE_BREAKER), 0);
    Board* board = StartLevel(7);
    ASSERT_NE(board, nullptr);
    Run(1.0);
    ASSERT_NE(GameObject::Find("Level 7 Step 1"), nullptr);
    auto purchase = [] { return GameObject::Find("SingleBoosterPopup(Clone)") != nullptr; };

    Booster::instance->SingleBoosterClick();  // "Tap the hammer"
    Run(0.3);
    EXPECT_FALSE(purchase());
    ASSERT_NE(GameObject::Find("Level 7 Step 2"), nullptr);
    EXPECT_EQ(board->booster, BOOSTER_TYPE::SINGLE_BREAKER);

    // The hammer on a piece: the lesson ends, the free hammer is spent, no money was asked for.
    Item* piece = board->nodes[board->nodes.size() / 2]->item.get();
    ASSERT_NE(piece, nullptr);
    const Vector3 at = Camera::main()->WorldToScreenPoint(piece->transform().position());
    headless->Queue(engine->time() + 0.001, HeadlessBackend::POINTER_EVENT::DOWN, at);
    headless->Queue(engine->time() + 0.03, HeadlessBackend::POINTER_EVENT::UP, at);
    Run(0.1);
    ASSERT_TRUE(
        engine->RunUntil([&] { return board->state == GAME_STATE::WAITING_USER_SWAP && !board->lockSwap; }, 10));
    EXPECT_FALSE(purchase());
    EXPECT_EQ(board->booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(Booster::Stock(BOOSTER_TYPE::SINGLE_BREAKER), 0);
    EXPECT_EQ(data->playerCoin, 0);
    EXPECT_FALSE(Help::instance && Help::instance->help);

    // Given once: the same lesson later asks for the purchase as any press with no stock does.
    EXPECT_FALSE(Booster::GrantTutorialBooster(BOOSTER_TYPE::SINGLE_BREAKER));
}

}  // namespace
}  // namespace crumble::testing
