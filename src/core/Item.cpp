// Item kind predicates and conversions (delegating to the vocabulary), and the two questions
// that look beyond the kind: whether the item can move and what the level file placed here.
#include "core/Item.h"

#include "core/Board.h"
#include "core/Tile.h"

namespace crumble {

// The `crumble::` prefix is needed in these forwarders: inside the class the plain name finds the
// member first, which hides the free function of the same name.
bool Item::IsCookie() const { return crumble::IsCookie(type); }
bool Item::IsCollectible() const { return crumble::IsCollectible(type); }
bool Item::IsGingerbread() const { return crumble::IsGingerbread(type); }
bool Item::IsMarshmallow() const { return crumble::IsMarshmallow(type); }
bool Item::IsChocolate() const { return crumble::IsChocolate(type); }
bool Item::IsRockCandy() const { return crumble::IsRockCandy(type); }
bool Item::Matchable() const { return crumble::Matchable(type); }
bool Item::Destroyable() const { return crumble::Destroyable(type); }

// These take the kind as an argument, so a caller can ask about a kind no item has yet, such as
// the one stored in `next`.
bool Item::IsColumnBreaker(ITEM_TYPE check) { return crumble::IsColumnBreaker(check); }
bool Item::IsRowBreaker(ITEM_TYPE check) { return crumble::IsRowBreaker(check); }
bool Item::IsBombBreaker(ITEM_TYPE check) { return crumble::IsBombBreaker(check); }
bool Item::IsXBreaker(ITEM_TYPE check) { return crumble::IsXBreaker(check); }
bool Item::IsBreaker(ITEM_TYPE check) { return crumble::IsBreaker(check); }
ITEM_TYPE Item::GetCookie(ITEM_TYPE check) { return crumble::GetCookie(check); }
ITEM_TYPE Item::GetColumnBreaker(ITEM_TYPE check) { return crumble::GetColumnBreaker(check); }
ITEM_TYPE Item::GetRowBreaker(ITEM_TYPE check) { return crumble::GetRowBreaker(check); }
ITEM_TYPE Item::GetBombBreaker(ITEM_TYPE check) { return crumble::GetBombBreaker(check); }
ITEM_TYPE Item::GetXBreaker(ITEM_TYPE check) { return crumble::GetXBreaker(check); }
ITEM_TYPE Item::GetColRowBreaker(ITEM_TYPE check, Vector3 direction) {
    return crumble::GetColRowBreaker(check, direction);
}

// The kind decides first, then the cage on the item's node. Node::CanGenerateNewItem relies on
// this answer to find what blocks a column.
bool Item::Movable() const {
    if (!crumble::MovableKind(type)) return false;
    // An item without a node, or on a node without a cage, is judged by its kind alone; of the
    // cage types, only CAGE_1 holds it in place.
    if (Node* n = node.get())
        if (Cage* c = n->cage.get(); c && c->type == CAGE_TYPE::CAGE_1) return false;
    return true;
}

// Reads the level layer at the node the item is on now, so after a swap or a drop the answer is
// for the new cell, not for the one the item came from.
ITEM_TYPE Item::OriginCookieType() const {
    Node* n = node.get();
    return n ? Board::LevelItemAt(n->i, n->j) : ITEM_TYPE::NONE;
}

}  // namespace crumble
