// Two special items swapped together: the pair table, each routine acting only on its own pair.
#include "core/Board.h"
#include "core/Item.h"

namespace crumble {

namespace {
// Resolves a swap of two special items. Each routine accepts its pair in either order and returns
// without touching the items when the pair is not its own. Effects and types are set before
// Destroy, because the shrink reads them when it starts. In the mixed breaker pairs one item
// carries the joint blast while the other is defused. Outside the rainbow routine a match search
// follows, at once or, for a line with a bomb, when ChangeToBig completes.
bool IsLine(const Item* it) { return it && (Item::IsColumnBreaker(it->type) || Item::IsRowBreaker(it->type)); }
bool IsBomb(const Item* it) { return it && Item::IsBombBreaker(it->type); }
bool IsX(const Item* it) { return it && Item::IsXBreaker(it->type); }
bool IsRainbow(const Item* it) { return it && it->type == ITEM_TYPE::COOKIE_RAINBOW; }
// The item goes as the plain cookie of its colour: no blast of its own.
void Defuse(Item* it) { it->type = Item::GetCookie(it->type); }
void FindMatchesOn(Item* it) {
    if (Board* b = it->board.get()) b->FindMatches();
}
}  // namespace

void Item::RainbowDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem || thisItem->IsCollectible() || otherItem->IsCollectible()) return;
    // When both are rainbows, thisItem is taken and otherItem becomes the partner.
    Item* rainbow = IsRainbow(thisItem) ? thisItem : IsRainbow(otherItem) ? otherItem : nullptr;
    if (!rainbow) return;
    Item* partner = rainbow == thisItem ? otherItem : thisItem;
    // A partner that is neither cookie, breaker nor rainbow fits no branch, and the rainbow stays.
    if (partner->IsCookie()) {
        rainbow->DestroyItemsSameColor(partner->color);
        rainbow->Destroy(false);
    } else if (IsBreaker(partner->type)) {
        // The partner gets no Destroy of its own here; its colour and kind are handed to
        // ChangeItemsType.
        rainbow->ChangeItemsType(partner->color, partner->type);
        rainbow->Destroy(false);
    } else if (IsRainbow(partner)) {
        if (Board* b = rainbow->board.get()) b->DoubleRainbowDestroy();
        thisItem->Destroy(false);
        otherItem->Destroy(false);
    }
}

void Item::TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!IsLine(thisItem) || !IsLine(otherItem)) return;
    thisItem->effect = BREAKER_EFFECT::CROSS;
    // NONE ends the second item's destruction before its own line blast, so the pair fires one
    // cross and not a cross plus a line.
    otherItem->effect = BREAKER_EFFECT::NONE;
    thisItem->Destroy(false);
    otherItem->Destroy(false);
    FindMatchesOn(thisItem);
}

void Item::TwoBombBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!IsBomb(thisItem) || !IsBomb(otherItem)) return;
    // Neither effect is changed, so each bomb keeps its own blast.
    thisItem->Destroy(false);
    otherItem->Destroy(false);
    FindMatchesOn(thisItem);
}

void Item::TwoXBreakerDestory(Item* thisItem, Item* otherItem) {
    if (!IsX(thisItem) || !IsX(otherItem)) return;
    thisItem->Destroy(false);
    otherItem->Destroy(false);
    FindMatchesOn(thisItem);
}

void Item::ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem) {
    Item* line = IsLine(thisItem) && IsBomb(otherItem)   ? thisItem
                 : IsLine(otherItem) && IsBomb(thisItem) ? otherItem
                                                         : nullptr;
    if (!line) return;
    Item* bomb = line == thisItem ? otherItem : thisItem;
    line->effect = IsRowBreaker(line->type) ? BREAKER_EFFECT::BIG_ROW_BREAKER : BREAKER_EFFECT::BIG_COLUMN_BREAKER;
    // The bomb is not destroyed here. As a plain cookie it has no bomb blast left when something
    // destroys it later.
    Defuse(bomb);
    line->ChangeToBig();
}

void Item::ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!((IsLine(thisItem) && IsX(otherItem)) || (IsX(thisItem) && IsLine(otherItem)))) return;
    // The effect is looked at before the type, so it does not matter whether thisItem is the line
    // or the X breaker.
    thisItem->effect = BREAKER_EFFECT::CROSS_X_BREAKER;
    Defuse(otherItem);
    thisItem->Destroy(false);
    otherItem->Destroy(false);
    FindMatchesOn(thisItem);
}

void Item::BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!((IsBomb(thisItem) && IsX(otherItem)) || (IsX(thisItem) && IsBomb(otherItem)))) return;
    thisItem->effect = BREAKER_EFFECT::BOMB_X_BREAKER;
    Defuse(otherItem);
    thisItem->Destroy(false);
    otherItem->Destroy(false);
    FindMatchesOn(thisItem);
}

}  // namespace crumble
