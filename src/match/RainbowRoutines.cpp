// The rainbow's timed routines: a colour turned into breakers and set off one by one, and the whole board cleared.
#include "config/Configure.h"
#include "core/Board.h"
#include "core/Item.h"
#include "level/LevelLoader.h"
#include "match/MatchEffects.h"

namespace crumble {

// Turns cookies of one colour into breakers and sets them off in sequence, or clears the board
// column by column. ChangeItemsType converts the matching cookies and queues them in the board's
// changingList, which a coroutine then works through, letting the board settle after each entry.
// The double-rainbow path keeps no list: it destroys what is destroyable in each column and then
// starts DestroyMatches.
void Item::ChangeItemsType(int itemColor, ITEM_TYPE changeToType) {
    Board* b = board.get();
    if (!b) return;
    for (Item* it : b->GetListItems()) {
        if (!it || it->color != itemColor || !it->IsCookie()) continue;
        match::ShowEffect(Configure::RainbowExplosion(), it->transform().position());
        if (IsColumnBreaker(changeToType) || IsRowBreaker(changeToType))
            it->ChangeToColRowBreaker();
        else if (IsBombBreaker(changeToType))
            it->ChangeToBombBreaker();
        else if (IsXBreaker(changeToType))
            it->ChangeToXBreaker();
        b->changingList.emplace_back(it);
    }
    b->DestroyChangingList();
}

void Board::DestroyChangingList() { StartCoroutine(StartDestroyChangingList()); }

Routine Board::StartDestroyChangingList() {
    match::BeginColorRoutine(*this);
    co_await WaitSeconds(0.5);
    // Entries may be appended during the waits, so the loop goes by index and re-reads the size; a
    // range-for's iterators could dangle.
    for (std::size_t k = 0; k < changingList.size(); ++k) {
        // An entry an earlier blast took is gone, but still costs the waits and a refill.
        if (Item* it = changingList[k].get()) it->Destroy(false);
        co_await WaitWhile(0.1, [this] { return destroyingItems >= 1; });
        co_await WaitNextFrame{};
        Drop();
        co_await WaitWhile(0.1, [this] { return droppingItems >= 1; });
        co_await WaitNextFrame{};
    }
    changingList.clear();
    match::EndColorRoutine(*this);
    FindMatches();
}

void Board::DoubleRainbowDestroy() { StartCoroutine(DestroyWholeBoard()); }

Routine Board::DestroyWholeBoard() {
    LevelLoader* loader = LevelLoader::instance.get();
    // Without a loader there are no columns to clear, and the routine goes straight on to
    // DestroyMatches.
    const int columns = loader ? loader->column : 0;
    for (int c = 0; c < columns; ++c) {
        for (Item* it : ColumnItems(c)) {
            if (!it || !it->Destroyable()) continue;
            match::ShowEffect(Configure::RainbowExplosion(), it->transform().position());
            it->Destroy(false);
        }
        co_await WaitSeconds(0.2);
    }
    StartCoroutine(DestroyMatches());
}

}  // namespace crumble
