// Tap-to-swap: a tap selects a piece (ringed), a tap on a neighbour swaps the two through the same
// rules as a drag, and a tap anywhere else moves or clears the selection.
#include <cstdlib>

#include "core/Board.h"
#include "core/Item.h"
#include "core/Node.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"

namespace crumble {

namespace {
constexpr const char* kSelectionName = "Selection";
constexpr const char* kSelectionTween = "SelectionPulse";

bool Neighbours(const Item& a, const Item& b) {
    const Node* x = a.node.get();
    const Node* y = b.node.get();
    return x && y && std::abs(x->i - y->i) + std::abs(x->j - y->j) == 1;
}
}  // namespace

void Board::SelectItem(Item* item) {
    ClearSelection();
    if (!item || !item->Movable()) return;
    selectedItem = item;
    GameObject* ring = GameObject::Create(kSelectionName, &item->transform());
    ring->transform().localPosition = Vector3(0, 0, 0);
    auto* sprite = ring->AddComponent<SpriteRenderer>();
    sprite->sprite = "effects/ring";
    sprite->sortingLayerName = "Item";
    sprite->sortingOrder = 2;
    sprite->size = Vector2(1.15f, 1.15f);
    // A slow breathing ring, so the choice reads at a glance.
    Tween::Scale(ring, Vector3(0.9f, 0.9f, 1), 0.5).SetLoops(-1, LOOP_TYPE::PING_PONG).SetName(kSelectionTween);
    selectionMarker = ring;
}

void Board::ClearSelection() {
    if (GameObject* ring = selectionMarker.get()) GameObject::Destroy(ring);
    selectionMarker = nullptr;
    selectedItem = nullptr;
}

bool Board::TapSwap(Item* tapped) {
    Item* chosen = selectedItem.get();
    if (!chosen || !tapped || tapped == chosen || !tapped->Movable() || !Neighbours(*chosen, *tapped)) return false;
    ClearSelection();
    // The drag's own direction rule: the offset is start minus now, as a finger moving to `tapped`.
    chosen->SwapDirection(chosen->transform().position() - tapped->transform().position());
    return true;
}

}  // namespace crumble
