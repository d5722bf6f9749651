// Random play with many specials: after every move the board is whole and at rest.
#include <random>

#include "MatchFixture.h"
#include "core/BoardCheck.h"

namespace crumble::testing {
namespace {

// Plays 80 random moves on a board with cages, waffles and obstacles, and checks the board after
// each one. Every odd move first turns two neighbouring cookies into specials; then a swap is
// drawn from the pairs of specials, or from all movable pairs if there are none. Each move must
// settle, pass the consistency check and return to waiting for the player before the next begins,
// since the next choice reads the board as it then stands.
class Consistency : public MatchTest {};

void MakeSpecial(Item* it, std::mt19937& pick) {
    // The generator is unsigned, so the remainder is 0 to 3 and default stands for 3.
    switch (pick() % 4) {
        case 0:
            it->ChangeToBombBreaker();
            break;
        case 1:
            it->ChangeToXBreaker();
            break;
        case 2:
            it->ChangeToColRowBreaker();
            break;
        default:
            it->ChangeToRainbow();
            break;
    }
}

// Turns a random plain cookie and its right-hand neighbour into specials, so combinations keep coming.
void PlantSpecials(Board& board, std::mt19937& pick) {
    ItemList cookies;
    for (Item* it : board.GetListItems())
        if (it && it->IsCookie() && it->Movable() && it->node->RightNeighbor() && it->node->RightNeighbor()->item &&
            it->node->RightNeighbor()->item->IsCookie())
            cookies.push_back(it);
    // With an empty list, size() - 1 below would wrap round to a huge upper bound.
    if (cookies.empty()) return;
    Item* it = cookies[std::uniform_int_distribution<std::size_t>(0, cookies.size() - 1)(pick)];
    MakeSpecial(it->node->RightNeighbor()->item.get(), pick);
    MakeSpecial(it, pick);
}

TEST_F(Consistency, EveryMoveEndsWithAWholeBoardAtRest) {
    Colors({1, 2, 3, 4, 5});
    cages = {{5, 1}};
    waffles = {{{4, 4}, WAFFLE_TYPE::WAFFLE_3}, {{6, 2}, WAFFLE_TYPE::WAFFLE_2}};
    auto rows = Filler(8, 7, "bgopr");
    Put(rows, 2, 3, "C4");
    Put(rows, 5, 5, "M");
    Put(rows, 0, 6, "T1");
    Put(rows, 3, 1, "Kg");
    Make(rows);
    // Far more than the 80 moves played, so the level cannot run out of moves midway.
    board->moveLeft = 1000;
    std::mt19937 pick(5);

    int combined = 0;
    for (int move = 1; move <= 80; ++move) {
        if (move % 2 == 1) PlantSpecials(*board, pick);
        // Prefer a pair of specials; otherwise any two movable neighbours.
        std::vector<std::array<int, 4>> specials, any;
        for (int i = 0; i < loader->row; ++i)
            for (int j = 0; j < loader->column; ++j)
                for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
                    // Looking only right and down meets each pair once. In the last row or column
                    // the second cell lies off the board, and the null test drops it.
                    Item* a = ItemAt(i, j);
                    Item* b = ItemAt(i + di, j + dj);
                    if (!a || !b || !a->Movable() || !b->Movable()) continue;
                    // Column step before row step, the order Drag takes them in: a swap with the
                    // cell below (2, 3) is stored as {2, 3, 0, 1}.
                    any.push_back({i, j, dj, di});
                    const bool aSpecial = Item::IsBreaker(a->type) || a->type == ITEM_TYPE::COOKIE_RAINBOW;
                    const bool bSpecial = Item::IsBreaker(b->type) || b->type == ITEM_TYPE::COOKIE_RAINBOW;
                    if (aSpecial && bSpecial) specials.push_back({i, j, dj, di});
                }
        auto& from = specials.empty() ? any : specials;
        ASSERT_FALSE(from.empty());
        const auto s = from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(pick)];
        combined += specials.empty() ? 0 : 1;

        Drag(s[0], s[1], s[2], s[3]);
        // Shows that the drag really started a swap; otherwise the checks below would pass on an
        // untouched board.
        ASSERT_NE(ItemAt(s[0], s[1])->swapItem, nullptr) << "move " << move;
        FinishSwap();
        ASSERT_TRUE(RunToRest(60)) << "move " << move;
        const auto faults = CheckBoardConsistency(*board);
        ASSERT_TRUE(faults.empty()) << "move " << move << ": " << faults.front();
        ASSERT_EQ(board->colorRoutines, 0);
        // Only the hint's reshuffle may hold the board; wait for it to hand it back.
        ASSERT_TRUE(
            engine->RunUntil([&] { return board->state == GAME_STATE::WAITING_USER_SWAP && board->IsIdle(); }, 30))
            << "move " << move << " left the board in state " << static_cast<int>(board->state);
    }
    // Guards the test itself: without enough swaps of two specials it would pass without
    // exercising combinations.
    EXPECT_GT(combined, 20);
}

}  // namespace
}  // namespace crumble::testing
