// A piece on the board: its kind and colour, its swap, drop and destruction state, and every
// operation on it. Each subsystem defines the operations it owns in its own folder.
#pragma once

#include <vector>

#include "core/Node.h"
#include "core/Vocabulary.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace crumble {

class Board;

class Item : public Component {
public:
    Ref<Board> board;
    Ref<Node> node;
    int color = 0;
    ITEM_TYPE type = ITEM_TYPE::NONE;
    ITEM_TYPE next = ITEM_TYPE::NONE;
    BREAKER_EFFECT effect = BREAKER_EFFECT::NORMAL;
    bool drag = false;
    bool nextSound = true;
    bool destroying = false;
    bool dropping = false;
    bool changing = false;
    Vector3 mousePostion;
    Vector3 deltaPosition;
    Vector3 swapDirection;
    Ref<Node> neighborNode;
    Ref<Item> swapItem;
    std::vector<Vector3> dropPath;

    // --- Kind predicates on the item's own kind (core/Item.cpp) ---
    bool IsCookie() const;
    bool IsCollectible() const;
    bool IsGingerbread() const;
    bool IsMarshmallow() const;
    bool IsChocolate() const;
    bool IsRockCandy() const;
    bool Matchable() const;
    bool Destroyable() const;

    // --- Predicates and conversions on a kind passed in; the receiver is not read ---
    static bool IsColumnBreaker(ITEM_TYPE check);
    static bool IsRowBreaker(ITEM_TYPE check);
    static bool IsBombBreaker(ITEM_TYPE check);
    static bool IsXBreaker(ITEM_TYPE check);
    static bool IsBreaker(ITEM_TYPE check);
    static ITEM_TYPE GetCookie(ITEM_TYPE check);
    static ITEM_TYPE GetColumnBreaker(ITEM_TYPE check);
    static ITEM_TYPE GetRowBreaker(ITEM_TYPE check);
    static ITEM_TYPE GetBombBreaker(ITEM_TYPE check);
    static ITEM_TYPE GetXBreaker(ITEM_TYPE check);
    static ITEM_TYPE GetColRowBreaker(ITEM_TYPE check, Vector3 direction);

    // --- Looking beyond the kind (core/Item.cpp) ---
    bool Movable() const;
    ITEM_TYPE OriginCookieType() const;

    // Per-frame drag tracking (match/): follows the pointer while `drag` is set.
    void Update() override;

    // --- Destruction (match/) ---
    void Destroy(bool forced = false);
    void OnStartDestroy();
    void OnCompleteDestroy();
    Routine ResetDestroying();
    void CookieExplosion();
    void GingerbreadExplosion();
    void MarshmallowExplosion();
    void ChocolateExplosion();
    void RockCandyExplosion();
    void CollectibleExplosion();
    void BombBreakerExplosion();
    void XBreakerExplosion();
    void RainbowExplosion();
    void ColumnBreakerExplosion();
    void RowBreakerExplosion();
    void BigRowBreakerExplosion();
    void BigColumnBreakerExplosion();
    void CrossBreakerExplosion();
    void CrossXBreakerExplosion();
    void BombXBreakerExplosion();
    void BombBreakerDestroy();
    void XBreakerDestroy();
    // -1 means the item's own column or row.
    void ColumnDestroy(int col = -1);
    void RowDestroy(int row = -1);
    void DestroyItemsSameColor(int color);

    // --- Drop (match/Drop*.cpp) ---
    void Drop();
    void OnStartDrop();
    void OnCompleteDrop();

    // --- Drag and swap (match/) ---
    Vector3 GetMousePosition() const;
    void SwapDirection(Vector3 delta);
    void Swap(bool forced = false);
    void OnStartSwap();
    void OnCompleteSwap(bool forced);
    void SwapItem();
    void OnStartSwapBack();
    void OnCompleteSwapBack();
    void SwapItemBack();
    void Reset();

    // --- Combinations of two specials (match/); each does nothing unless the pair is its own ---
    void RainbowDestroy(Item* thisItem, Item* otherItem);
    void TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem);
    void TwoBombBreakerDestroy(Item* thisItem, Item* otherItem);
    void TwoXBreakerDestory(Item* thisItem, Item* otherItem);
    void ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem);
    void ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem);
    void BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem);

    // --- Rainbow routines and change to big (match/) ---
    void ChangeItemsType(int color, ITEM_TYPE changeToType);
    void ChangeToBig();
    void CompleteChangeToBig();

    // --- Conversions in place (match/) ---
    void ChangeSpriteAndType(int itemColor);
    void GenerateColor(int except);
    void ChangeToRainbow();
    void ChangeToBombBreaker();
    void ChangeToXBreaker();
    void ChangeToColRowBreaker();
    void SetRandomNextType();

    // --- Goals (goals/) ---
    // Whether the tutorial allows this swap.
    bool CheckHelpSwapable(SWAP_DIRECTION direction);
    void ChangeToGingerbread(ITEM_TYPE check);

    // Where the item stood before a swap, so a swap back restores nodes and parents exactly.
    Ref<Node> swapFromNode;
    Ref<Node> swapOtherFromNode;
};

}  // namespace crumble
