// The player's drag: choosing a direction, the swap of two neighbours, its outcome and the swap back.
#include <cmath>
#include <string>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "core/Item.h"
#include "core/Node.h"
#include "goals/Celebration.h"
#include "goals/HelpHooks.h"
#include "goals/UITop.h"
#include "match/MatchEffects.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

namespace crumble {

namespace {
float SwapTime() {
    Configure* config = Configure::instance.get();
    return config ? config->swapTime : 0.2f;
}
void SetOrder(Item& item, int order) {
    if (auto* r = item.gameObject().GetComponentInChildren<SpriteRenderer>(true)) r->sortingOrder = order;
}
int RunSize(Item* item) {
    Node* n = item ? item->node.get() : nullptr;
    return n ? static_cast<int>(n->FindMatches(FIND_DIRECTION::NONE, 3).size()) : 0;
}
// Pairs that combine instead of matching.
bool SpecialPair(const Item& a, const Item& b) {
    auto rainbowPartner = [](const Item& x) {
        return x.IsCookie() || Item::IsBreaker(x.type) || x.type == ITEM_TYPE::COOKIE_RAINBOW;
    };
    if (a.type == ITEM_TYPE::COOKIE_RAINBOW && rainbowPartner(b)) return true;
    if (b.type == ITEM_TYPE::COOKIE_RAINBOW && rainbowPartner(a)) return true;
    return Item::IsBreaker(a.type) && Item::IsBreaker(b.type);
}
}  // namespace

void Item::Update() {
    if (drag) {
        deltaPosition = mousePostion - GetMousePosition();
        if (swapDirection == Vector3::zero()) SwapDirection(deltaPosition);
        // A drag never outlives its press. Released over another piece, the release does not
        // reach this item, and a drag left standing would fire a swap at the next touch, in the
        // middle of whatever the board is doing then.
        if (!Input::GetMouseButton(0) && swapDirection == Vector3::zero()) Reset();
    }
    // A dragged item must see every frame so the swap starts the moment the finger has moved;
    // once its swap runs the tween carries it, and the frames only keep their pace.
    pacesFrames = drag;
    needsEveryFrame = drag && swapDirection == Vector3::zero();
}

Vector3 Item::GetMousePosition() const {
    Vector3 screen = Input::mousePosition();
    Camera* cam = Camera::main();
    if (!cam) return screen;
    Vector3 world = cam->ScreenToWorldPoint(screen);
    world.z = 0;
    return world;
}

void Item::SwapDirection(Vector3 delta) {
    deltaPosition = delta;
    if (delta.Magnitude() <= 0.1f) return;
    const float a = std::fabs(delta.x);
    const float b = std::fabs(delta.y);
    // delta is start minus now: positive x means the pointer went left, positive y down.
    if (a > b)
        swapDirection = delta.x > 0 ? Vector3(1, 0, 0) : Vector3(-1, 0, 0);
    else if (b > a)
        swapDirection = delta.y > 0 ? Vector3(0, 1, 0) : Vector3(0, -1, 0);

    Node* n = node.get();
    Node* side = nullptr;
    SWAP_DIRECTION direction = SWAP_DIRECTION::NONE;
    if (n) {
        if (swapDirection.x > 0)
            side = n->LeftNeighbor(), direction = SWAP_DIRECTION::LEFT;
        else if (swapDirection.x < 0)
            side = n->RightNeighbor(), direction = SWAP_DIRECTION::RIGHT;
        else if (swapDirection.y > 0)
            side = n->BottomNeighbor(), direction = SWAP_DIRECTION::BOTTOM;
        else if (swapDirection.y < 0)
            side = n->TopNeighbor(), direction = SWAP_DIRECTION::TOP;
    }
    // Every drag the board at rest takes, played or refused, so a replay tries the same ones.
    if (Board* owner = board.get();
        owner && Board::seedEachLevel && n && direction != SWAP_DIRECTION::NONE && owner->AcceptsSwap()) {
        const char* dir = direction == SWAP_DIRECTION::LEFT    ? "left"
                          : direction == SWAP_DIRECTION::RIGHT ? "right"
                          : direction == SWAP_DIRECTION::TOP   ? "up"
                                                               : "down";
        Log::Info("swaps", "play --swap " + std::to_string(n->i) + "," + std::to_string(n->j) + "," + dir);
    }
    if (side && (!side->item || !side->item->Movable())) side = nullptr;
    if (!side || !side->item || !CheckHelpSwapable(direction)) {
        Reset();
        return;
    }
    // Only a board at rest takes a swap: a swap begun while a cascade still drops or destroys
    // pieces would exchange nodes under it (and count a second move).
    if (Board* owner = board.get(); owner && !owner->AcceptsSwap()) {
        Reset();
        return;
    }
    if (Board* owner = board.get(); owner && Board::playsRulesEvents && owner->rulesState && n) {
        // The core plays the swap (or sends it back); the screen shows what it reports.
        Reset();
        const int di = side->i - n->i, dj = side->j - n->j;
        owner->RulesSwap(n->i, n->j, di, dj);
        return;
    }
    neighborNode = side;
    swapItem = side->item.get();
    if (Board* owner = board.get()) {
        owner->touchedItem = this;
        owner->swappedItem = swapItem;
    }
    Swap(false);
}

void Item::Swap(bool forced) {
    Item* other = swapItem.get();
    if (swapDirection == Vector3::zero() || !neighborNode || !other) return;
    const Vector3 mine = transform().position();
    const Vector3 theirs = other->transform().position();
    Tween::Move(&gameObject(), theirs, SwapTime())
        .SetEase(EASE::LINEAR)
        .OnStart([this] { OnStartSwap(); })
        .OnComplete([this, forced] { OnCompleteSwap(forced); });
    Tween::Move(&other->gameObject(), mine, SwapTime()).SetEase(EASE::LINEAR);
}

void Item::OnStartSwap() {
    SetOrder(*this, 1);
    match::Sound([](AudioManager& a) { a.SwapAudio(); });
    if (Board* b = board.get()) {
        b->lockSwap = true;
        b->swapsStarted += 1;
        b->HideHint();
        b->ClearSelection();
        b->dropTime = 1;
    }
    HelpHooks::Hide();
}

void Item::OnCompleteSwap(bool forced) {
    (void)forced;
    SetOrder(*this, 0);
    Item* other = swapItem.get();
    Board* b = board.get();
    if (!other || !b) {
        Reset();
        return;
    }
    SwapItem();
    const int size = RunSize(this);
    const int n = RunSize(other);
    const bool special = SpecialPair(*this, *other);
    Configure* config = Configure::instance.get();
    if (!special && size <= 0 && n <= 0 && config && config->checkSwap) {
        // Nothing made: back to where they were, and no move spent.
        const Vector3 mine = transform().position();
        const Vector3 theirs = other->transform().position();
        Tween::Move(&gameObject(), theirs, SwapTime())
            .SetEase(EASE::LINEAR)
            .OnStart([this] { OnStartSwapBack(); })
            .OnComplete([this] { OnCompleteSwapBack(); });
        Tween::Move(&other->gameObject(), mine, SwapTime()).SetEase(EASE::LINEAR);
        return;
    }
    b->moveLeft -= 1;
    if (UITop* top = b->UITop.get()) top->DecreaseMoves(false);
    if (special) {
        celebration::ComboWord();
        RainbowDestroy(this, other);
        TwoColRowBreakerDestroy(this, other);
        TwoBombBreakerDestroy(this, other);
        TwoXBreakerDestory(this, other);
        ColRowBreakerAndBombBreakerDestroy(this, other);
        ColRowBreakerAndXBreakerDestroy(this, other);
        BombBreakerAndXBreakerDestroy(this, other);
    } else {
        // The breaker a move makes lands on one of the two swapped items.
        const Vector3 direction = transform().position() - other->transform().position();
        if (size == 4)
            next = GetColRowBreaker(type, direction);
        else if (n == 4)
            other->next = GetColRowBreaker(other->type, direction);
        else if (size >= 5)
            next = ITEM_TYPE::COOKIE_RAINBOW;
        else if (n >= 5)
            other->next = ITEM_TYPE::COOKIE_RAINBOW;
        b->FindMatches();
    }
    Reset();
}

void Item::SwapItem() {
    Item* other = swapItem.get();
    Node* mine = node.get();
    Node* theirs = other ? other->node.get() : nullptr;
    if (!mine || !theirs) return;
    swapFromNode = mine;
    swapOtherFromNode = theirs;
    mine->item = other;
    theirs->item = this;
    node = theirs;
    other->node = mine;
    transform().SetParent(&theirs->transform(), true);
    other->transform().SetParent(&mine->transform(), true);
}

void Item::OnStartSwapBack() {
    SetOrder(*this, 1);
    match::Sound([](AudioManager& a) { a.SwapBackAudio(); });
    HelpHooks::HideOnSwapBack();
}

void Item::OnCompleteSwapBack() {
    SetOrder(*this, 0);
    SwapItemBack();
    Board* b = board.get();
    if (Node* n = node.get(); b && n) transform().localPosition = b->NodeLocalPosition(n->i, n->j);
    Reset();
    if (b) {
        b->lockSwap = false;
        b->StartCoroutine(b->ShowHint());
    }
}

void Item::SwapItemBack() {
    Item* other = swapItem.get();
    Node* mine = swapFromNode.get();
    Node* theirs = swapOtherFromNode.get();
    if (!other || !mine || !theirs) return;
    mine->item = this;
    theirs->item = other;
    node = mine;
    other->node = theirs;
    transform().SetParent(&mine->transform(), true);
    other->transform().SetParent(&theirs->transform(), true);
}

void Item::Reset() {
    drag = false;
    needsEveryFrame = false;
    pacesFrames = false;
    swapDirection = Vector3::zero();
    neighborNode = nullptr;
    swapItem = nullptr;
}

}  // namespace crumble
