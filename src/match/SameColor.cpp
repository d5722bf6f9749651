// Clearing every item of one colour, one after another, and the shared guard of the colour routines.
#include "config/Configure.h"
#include "core/Board.h"
#include "core/Item.h"
#include "match/MatchEffects.h"

namespace crumble {

void Item::DestroyItemsSameColor(int itemColor) {
    Board* b = board.get();
    if (!b) return;
    for (Item* it : b->GetListItems())
        if (it && it->color == itemColor) b->sameColorList.emplace_back(it);
    b->DestroySameColorList();
}

void Board::DestroySameColorList() { StartCoroutine(StartDestroySameColorList()); }

Routine Board::StartDestroySameColorList() {
    match::BeginColorRoutine(*this);
    co_await WaitSeconds(0.1);
    // The count is re-read every round: entries added meanwhile are reached too.
    for (std::size_t k = 0; k < sameColorList.size(); ++k) {
        Item* it = sameColorList[k].get();
        if (!it || it->destroying) continue;
        match::ShowEffect(Configure::RainbowExplosion(), it->transform().position());
        it->Destroy(false);
        co_await WaitSeconds(0.1);
    }
    sameColorList.clear();
    match::EndColorRoutine(*this);
    FindMatches();
}

}  // namespace crumble
