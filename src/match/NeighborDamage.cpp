// Damage a destruction does around it: obstacles next to it, the waffle under it, the cage over it.
#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "core/Cage.h"
#include "core/Item.h"
#include "core/Node.h"
#include "core/Waffle.h"
#include "match/MatchEffects.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"

namespace crumble {

namespace {
// Kinds whose row lacks kHurtsNeighbours (obstacles, collectibles, gingerbread men) leave their
// neighbours alone, and the pre-win play spares them.
bool Harmless(const Board& b, const Item& item) {
    return (KindOf(item.type).flags & kHurtsNeighbours) == 0 || b.state == GAME_STATE::PRE_WIN_AUTO_PLAYING;
}
// Whether `other` goes when `hitter` goes beside it, by `other`'s row of the kind table.
bool HurtBeside(const Item& other, const Item& hitter) {
    const HURT_BY hurt = KindOf(other.type).hurtBy;
    return hurt == HURT_BY::BESIDE || (hurt == HURT_BY::OWN_COLOR_BESIDE && other.color == hitter.color);
}

// Above, right, below, left; the neighbours' items that `qualifies` accepts, then destroyed.
template <class Pred>
void DamageNeighbours(Board& b, Item& item, Pred qualifies) {
    if (Harmless(b, item)) return;
    Node* n = item.node.get();
    if (!n) return;
    ItemList hit;
    for (Node* side : {n->TopNeighbor(), n->RightNeighbor(), n->BottomNeighbor(), n->LeftNeighbor()})
        if (side)
            if (Item* other = side->item.get(); other && qualifies(*other)) hit.push_back(other);
    for (Item* other : hit) other->Destroy(false);
}
}  // namespace

void Board::DestroyNeighborItems(Item* item) {
    if (!item) return;
    DestroyMarshmallow(item);
    DestroyChocolate(item);
    DestroyRockCandy(item);
}

// The three passes keep their order (marshmallows, then chocolate, then rock candy): the hits
// start in that order. Each takes the neighbours its family's row says a hit beside hurts.
void Board::DestroyMarshmallow(Item* item) {
    if (item)
        DamageNeighbours(*this, *item, [item](const Item& o) { return o.IsMarshmallow() && HurtBeside(o, *item); });
}

void Board::DestroyChocolate(Item* item) {
    if (item) DamageNeighbours(*this, *item, [item](const Item& o) { return o.IsChocolate() && HurtBeside(o, *item); });
}

void Board::DestroyRockCandy(Item* item) {
    if (item) DamageNeighbours(*this, *item, [item](const Item& o) { return o.IsRockCandy() && HurtBeside(o, *item); });
}

void Node::WaffleExplode() {
    Waffle* w = waffle.get();
    Item* it = item.get();
    if (!w || !it) return;
    if ((KindOf(it->type).flags & kPeelsWaffle) == 0) return;
    match::Sound([](AudioManager& a) { a.WaffleExplodeAudio(); });
    if (Board* b = board.get()) b->CollectWaffle(w);
    if (w->type == WAFFLE_TYPE::WAFFLE_1) {
        GameObject::Destroy(&w->gameObject());
        waffle = nullptr;
        return;
    }
    w->type = w->type == WAFFLE_TYPE::WAFFLE_3 ? WAFFLE_TYPE::WAFFLE_2 : WAFFLE_TYPE::WAFFLE_1;
    const std::string image = match::TemplateSprite(Configure::WaffleTemplate(w->type));
    if (!image.empty())
        if (auto* r = w->gameObject().GetComponentInChildren<SpriteRenderer>(true)) r->sprite = image;
}

void Node::CageExplode() {
    Cage* c = cage.get();
    if (!c) return;
    Item* it = item.get();
    if (Board* b = board.get()) b->CollectCage(c);
    if (it) match::ShowEffect(Configure::CookieExplosion(CookieColor(it->type)), it->transform().position());
    match::Sound([](AudioManager& a) { a.CageExplodeAudio(); });
    GameObject::Destroy(&c->gameObject());
    cage = nullptr;
    // The freed item cannot be matched or hit again until its destruction time has passed.
    if (it) it->StartCoroutine(it->ResetDestroying());
}

}  // namespace crumble
