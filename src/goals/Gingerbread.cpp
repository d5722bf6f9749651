// Gingerbread men: made at marked bottom columns, climbing one place per move, escaping at the top.
#include <algorithm>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "core/Item.h"
#include "goals/GoalsCommon.h"
#include "level/LevelLoader.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "platform/Templates.h"
#include "platform/Tween.h"

namespace crumble {

namespace {

// Runs the life of the gingerbread men around two calls. MoveGingerbread makes a man trade places
// with the item GetUpperItem finds above him, or turns him into a plain cookie when there is
// nothing above. GenerateGingerbread picks a marked column and hands its bottom item to
// ChangeToGingerbread. Both do nothing unless a target slot asks for gingerbread. They are linked
// by skipGenerateGingerbread, which an escape sets and which then stops generation until it is
// cleared.
bool RealTile(const Node* node) {
    const Tile* tile = node->tile.get();
    return tile && tile->type != TILE_TYPE::NONE && tile->type != TILE_TYPE::PASS_THROUGH;
}

float SwapTime() {
    Configure* config = goals::Config();
    return config ? config->swapTime : 0.2f;
}

}  // namespace

bool Board::IsGingerbreadTarget() const {
    for (int k = 1; k <= 4; ++k)
        if (goals::SlotType(k) == TARGET_TYPE::GINGERBREAD) return true;
    return false;
}

ItemList Board::GingerbreadOnBoard() const {
    ItemList men;
    for (Item* item : GetListItems())
        if (item && item->IsGingerbread()) men.push_back(item);
    return men;
}

// Walks up past gaps and pass-through tiles to the first real tile. A movable item there is the
// answer; otherwise the item just below that tile is returned. For a man directly under a blocker
// that is the man himself, and null means no real tile was found above.
Item* Board::GetUpperItem(Node* node) const {
    if (!node) return nullptr;
    Node* below = node;
    for (Node* up = node->TopNeighbor(); up; below = up, up = up->TopNeighbor()) {
        if (!RealTile(up)) continue;
        if (Item* item = up->item.get(); item && item->Movable()) return item;
        return below->item.get();
    }
    return nullptr;
}

bool Board::MoveGingerbread() {
    if (!IsGingerbreadTarget() || movingGingerbread) return false;
    // Stays set on return, so further calls return false until the flag is cleared elsewhere.
    movingGingerbread = true;
    const ItemList men = GingerbreadOnBoard();
    std::vector<Ref<Item>> refs(men.begin(), men.end());
    for (const Ref<Item>& ref : refs) {
        Item* man = ref.get();
        if (!man || !man->node) continue;
        Node* from = man->node.get();
        Item* upper = GetUpperItem(from);
        // Another man above, or the man himself when he is blocked, fails the gingerbread test, so
        // neither branch moves him. A cage on his own cell holds him too.
        if (upper && upper->node && !upper->IsGingerbread() && !from->cage) {
            Node* to = upper->node.get();
            man->neighborNode = to;
            man->swapItem = upper;
            touchedItem = man;
            swappedItem = upper;
            man->SwapItem();
            // Draws the man over the cookie while the two cross.
            if (auto* sprite = man->GetComponent<SpriteRenderer>()) sprite->sortingOrder = 1;
            Tween::MoveLocal(&man->gameObject(), NodeLocalPosition(to->i, to->j), SwapTime()).SetEase(EASE::LINEAR);
            Tween::MoveLocal(&upper->gameObject(), NodeLocalPosition(from->i, from->j), SwapTime())
                .SetEase(EASE::LINEAR);
        } else if (!upper || !upper->node) {
            // Out at the top: it becomes a plain cookie and counts for nothing.
            if (AudioManager* audio = goals::Audio()) audio->GingerbreadExplodeAudio();
            if (LevelLoader* loader = goals::Loader())
                if (const int color = loader->RandomColor(); color != 0) {
                    man->color = color;
                    man->ChangeSpriteAndType(color);
                }
            // An escape suppresses the next generation, even if no colour was found for the
            // cookie.
            skipGenerateGingerbread = true;
        }
        if (AudioManager* audio = goals::Audio()) audio->gingerbread_movingAudio();
    }
    return !men.empty();
}

bool Board::GenerateGingerbread() {
    if (!IsGingerbreadTarget() || skipGenerateGingerbread) return false;
    // Several slots may ask for gingerbread, so their remaining counts are summed.
    int remaining = 0;
    for (int k = 1; k <= 4; ++k)
        if (goals::SlotType(k) == TARGET_TYPE::GINGERBREAD) remaining += goals::SlotLeft(*this, k);
    if (remaining < 1) return false;
    LevelLoader* loader = goals::Loader();
    if (!loader) return false;
    if (static_cast<int>(GingerbreadOnBoard().size()) >= loader->maxGingerbread) return false;
    if (generatingGingerbread) return false;
    // At most two skips by chance in a row: the third attempt always goes on.
    if (Random::Range(0, 2) == 0 && skipGingerbreadCount <= 1) {
        skipGingerbreadCount += 1;
        return false;
    }
    generatingGingerbread = true;
    skipGingerbreadCount = 0;
    if (loader->gingerbreadMarkers.empty()) return false;
    const int column = loader->gingerbreadMarkers[static_cast<std::size_t>(
        Random::Range(0, static_cast<int>(loader->gingerbreadMarkers.size())))];
    // Rows count downwards, so row - 1 is the bottom one.
    Node* node = GetNode(loader->row - 1, column);
    if (!node || !node->item) return false;
    const ITEM_TYPE kind = loader->RandomGingerbread();
    if (kind == ITEM_TYPE::NONE) return false;
    node->item->ChangeToGingerbread(kind);
    return true;
}

void Item::ChangeToGingerbread(ITEM_TYPE check) {
    // Only plain cookies turn; a breaker, an obstacle or a collectible keeps what it is.
    if (!IsCookie() || !crumble::IsGingerbread(check)) return;
    Board* b = board.get();
    // Refuses a cookie right under another man, since that man would block its climb.
    if (Item* upper = b ? b->GetUpperItem(node.get()) : nullptr; upper && upper->IsGingerbread()) return;
    if (AudioManager* audio = goals::Audio()) audio->GingerbreadAudio();
    // Must run before color is overwritten, because the explosion uses the old cookie's colour.
    goals::PlayEffectAt(Configure::CookieExplosion(color), transform().position());
    // Turns the kind into a number starting at 1: GINGERBREAD_1 gives 1 and loads gingerbread_1,
    // the next kind gives 2.
    const int manColor = ToInt(check) - ToInt(ITEM_TYPE::GINGERBREAD_1) + 1;
    color = manColor;
    const std::string path = "Prefabs/Items/gingerbread_" + std::to_string(manColor);
    if (!Templates::Exists(path)) return;
    effect = BREAKER_EFFECT::NORMAL;
    type = check;
    if (auto* sprite = GetComponent<SpriteRenderer>()) sprite->sprite = Templates::PictureOf(path);
}

}  // namespace crumble
