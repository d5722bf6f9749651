// Changing an item's kind where it stands: to another colour, a rainbow or a breaker, and the change to big.
#include <algorithm>
#include <vector>

#include "config/Configure.h"
#include "core/Board.h"
#include "core/Item.h"
#include "core/Node.h"
#include "level/LevelLoader.h"
#include "match/MatchEffects.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

namespace crumble {

// Changes an item's kind on its node, mostly by assigning type and then calling
// match::RefreshPicture so the picture follows. SetRandomNextType writes only next, which takes
// effect when the item is destroyed, and GenerateColor picks a colour and hands it to
// ChangeSpriteAndType. The change to big takes two stages: the changing flag blocks a second
// start, a tween grows the item to 2.5 times its size, and its completion destroys the item and
// has the board look for matches.
void Item::ChangeToBig() {
    if (changing) return;
    changing = true;
    if (auto* r = gameObject().GetComponentInChildren<SpriteRenderer>(true)) r->sortingLayerName = "Effect";
    Configure* config = Configure::instance.get();
    Tween::Scale(&gameObject(), Vector3(2.5f, 2.5f, 0), config ? config->changingTime : 0.5f)
        .SetEase(EASE::LINEAR)
        .OnComplete([this] { CompleteChangeToBig(); });
}

// Destroy only starts the shrink, so the item and its board link are still there for the search.
// The effect must be set before this point, because the shrink fires it.
void Item::CompleteChangeToBig() {
    Destroy(false);
    if (Board* b = board.get()) b->FindMatches();
}

void Item::ChangeSpriteAndType(int itemColor) {
    const ITEM_TYPE cookie = CookieOfColor(itemColor);
    if (cookie == ITEM_TYPE::NONE) return;
    type = cookie;
    match::RefreshPicture(*this);
}

void Item::ChangeToRainbow() {
    type = ITEM_TYPE::COOKIE_RAINBOW;
    // The breaker changes keep the cookie's colour; a rainbow gives it up.
    color = 0;
    match::RefreshPicture(*this);
}

void Item::ChangeToBombBreaker() {
    if (!IsCookie()) return;
    type = GetBombBreaker(type);
    match::RefreshPicture(*this);
}

void Item::ChangeToXBreaker() {
    if (!IsCookie()) return;
    type = GetXBreaker(type);
    match::RefreshPicture(*this);
}

void Item::ChangeToColRowBreaker() {
    if (!IsCookie()) return;
    // Range leaves out its upper bound, so it yields 0 for a column breaker or 1 for a row
    // breaker.
    type = Random::Range(0, 2) == 1 ? GetRowBreaker(type) : GetColumnBreaker(type);
    match::RefreshPicture(*this);
}

void Item::SetRandomNextType() {
    if (!IsCookie()) return;
    switch (Random::Range(0, 3)) {
        case 0:
            next = GetColumnBreaker(type);
            break;
        case 1:
            next = GetRowBreaker(type);
            break;
        default:
            next = GetBombBreaker(type);
            break;
    }
}

void Item::GenerateColor(int except) {
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader || loader->usingColors.empty()) return;
    std::vector<int> excluded{except};
    // The neighbour below is not considered.
    if (Node* n = node.get())
        for (Node* side : {n->TopNeighbor(), n->LeftNeighbor(), n->RightNeighbor()})
            if (side && side->item) excluded.push_back(side->item->color);
    // With level colours 1, 2, 3 and 4, except 2, colour 1 above and 3 to the left, only 4
    // remains.
    std::vector<int> candidates;
    for (int c : loader->usingColors)
        if (std::find(excluded.begin(), excluded.end(), c) == excluded.end()) candidates.push_back(c);
    int chosen;
    if (!candidates.empty()) {
        chosen = candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    } else {
        // No colour avoids every neighbour: any level colour, but never `except` when there is another.
        std::vector<int> others;
        for (int c : loader->usingColors)
            if (c != except) others.push_back(c);
        // The pool cannot be empty here, since an empty usingColors returned at the top.
        const std::vector<int>& pool = others.empty() ? loader->usingColors : others;
        chosen = pool[static_cast<std::size_t>(Random::Range(0, static_cast<int>(pool.size())))];
    }
    color = chosen;
    ChangeSpriteAndType(color);
}

}  // namespace crumble
