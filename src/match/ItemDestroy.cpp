// Item::Destroy, the single way an item leaves the board: shrink, fire its effect, score, replace.
#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "core/Item.h"
#include "core/Node.h"
#include "goals/UITop.h"
#include "match/MatchEffects.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"

namespace crumble {

namespace {
// Shared by the shrink and by ResetDestroying, so both last equally long; 0.2 seconds applies
// without a configuration.
float DestroyTime() {
    Configure* config = Configure::instance.get();
    return config ? config->destroyTime : 0.2f;
}
}  // namespace

// Marks the item as going and starts the shrink; the effects run in OnStartDestroy, the score and
// replacement in OnCompleteDestroy. Collectibles ignore unforced hits. A repeated call does
// nothing, which matters when one item belongs to several runs of a matching pass.
void Item::Destroy(bool forced) {
    if (IsCollectible() && !forced) return;
    if (destroying) return;
    destroying = true;
    if (Node* n = node.get(); n && n->cage) {
        // The cage takes the hit; the item stays.
        n->CageExplode();
        // `destroying` is still set here unless the cage call cleared it, and `destroyingItems`
        // was not raised because no shrink will lower it again.
        return;
    }
    // Paired with the decrease in OnCompleteDestroy.
    if (Board* b = board.get()) b->destroyingItems += 1;
    Tween::Scale(&gameObject(), Vector3::zero(), DestroyTime())
        .SetEase(EASE::LINEAR)
        .OnStart([this] { OnStartDestroy(); })
        .OnComplete([this] { OnCompleteDestroy(); });
}

void Item::OnStartDestroy() {
    if (Node* n = node.get()) n->WaffleExplode();
    Board* b = board.get();
    if (b) {
        b->CollectItem(this);
        b->DestroyNeighborItems(this);
    }
    // A combination's effect replaces the explosion of the item's own kind, and NONE suppresses
    // both. Only NORMAL goes on to the tests by kind, where the first match wins.
    switch (effect) {
        case BREAKER_EFFECT::BIG_ROW_BREAKER:
            BigRowBreakerExplosion();
            return;
        case BREAKER_EFFECT::BIG_COLUMN_BREAKER:
            BigColumnBreakerExplosion();
            return;
        case BREAKER_EFFECT::CROSS:
            CrossBreakerExplosion();
            return;
        case BREAKER_EFFECT::CROSS_X_BREAKER:
            CrossXBreakerExplosion();
            return;
        case BREAKER_EFFECT::BOMB_X_BREAKER:
            BombXBreakerExplosion();
            return;
        case BREAKER_EFFECT::NONE:
            return;
        case BREAKER_EFFECT::NORMAL:
            break;
    }
    if (IsCookie())
        CookieExplosion();
    else if (IsGingerbread())
        GingerbreadExplosion();
    else if (IsMarshmallow())
        MarshmallowExplosion();
    else if (IsChocolate())
        ChocolateExplosion();
    else if (IsRockCandy())
        RockCandyExplosion();
    else if (IsCollectible())
        CollectibleExplosion();
    else if (IsBombBreaker(type))
        BombBreakerExplosion();
    else if (IsXBreaker(type))
        XBreakerExplosion();
    else if (type == ITEM_TYPE::COOKIE_RAINBOW)
        RainbowExplosion();
    else if (IsColumnBreaker(type))
        ColumnBreakerExplosion();
    else if (IsRowBreaker(type))
        RowBreakerExplosion();
}

// Runs when the shrink ends: adds the score, settles what the node holds next, then removes this
// object.
void Item::OnCompleteDestroy() {
    Board* b = board.get();
    Node* n = node.get();
    if (b) {
        Configure* config = Configure::instance.get();
        const int unit = !config                                        ? 0
                         : b->state == GAME_STATE::PRE_WIN_AUTO_PLAYING ? config->finishedScoreItem
                                                                        : config->scoreItem;
        // The cascade pass count multiplies the score, so an item worth 10 adds 30 on pass 3.
        b->score += unit * b->dropTime;
        if (UITop* top = b->UITop.get()) {
            top->UpdateProgressBar(b->score);
            top->UpdateScoreAmount(b->score);
        }
    }
    if (n) {
        // A breaker marked by the matching rules takes priority over what the kind turns into
        // after a hit.
        if (next != ITEM_TYPE::NONE) {
            if (nextSound) {
                if (IsBombBreaker(next) || IsXBreaker(next))
                    match::Sound([](AudioManager& a) { a.BombBreakerAudio(); });
                else if (IsColumnBreaker(next) || IsRowBreaker(next))
                    match::Sound([](AudioManager& a) { a.ColRowBreakerAudio(); });
                else if (next == ITEM_TYPE::COOKIE_RAINBOW)
                    match::Sound([](AudioManager& a) { a.RainbowAudio(); });
            }
            n->GenerateItem(next);
        } else if (const ITEM_TYPE after = KindOf(type).hitBecomes; after != ITEM_TYPE::NONE) {
            // What the kind's row says stands there after a hit (a chocolate one layer thinner),
            // placed at the node's position.
            n->GenerateItem(after);
        } else {
            // An empty node is what lets the next Drop fill this cell.
            n->item = nullptr;
        }
    }
    if (destroying) {
        if (b) {
            b->destroyingItems -= 1;
            // An item removed while falling must leave the falling count too. Clearing `dropping`
            // afterwards makes a late OnCompleteDrop return without counting it twice.
            if (dropping) b->droppingItems -= 1;
        }
        dropping = false;
        // Kept last, since the item should not be used once its object is given up.
        GameObject::Destroy(&gameObject());
    }
}

// Lets an item that stayed on the board be hit again, after a wait as long as a shrink. Until then
// Destroy ignores it.
Routine Item::ResetDestroying() {
    co_await WaitSeconds(DestroyTime());
    destroying = false;
}

}  // namespace crumble
