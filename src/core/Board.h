// The board of a level in play: its fields, geometry, construction, the play loop and every
// operation other subsystems define on it (construction in board/, the match engine in match/,
// goals in goals/).
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/Item.h"
#include "core/Node.h"
#include "core/Tile.h"
#include "core/Vocabulary.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "rules/Events.h"
#include "rules/State.h"

namespace crumble {

class UITarget;
class UITop;
class PopupOpener;

class Board : public Component {
public:
    std::vector<Ref<Node>> nodes;
    GAME_STATE state = GAME_STATE::PREPARING_LEVEL;
    bool lockSwap = false;
    int moveLeft = 0;
    int dropTime = 0;
    int calmBase = 0;  // the pass the bonus play's last special fired at: its cascade counts from there
    int score = 0;
    int star = 0;       // stars earned this game (the save keeps the best)
    int starCoins = 0;  // the star bonus this game's save paid: new stars only
    int target1Left = 0;
    int target2Left = 0;
    int target3Left = 0;
    int target4Left = 0;
    BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
    std::vector<Ref<Item>> boosterItems;
    Ref<Item> ovenTouchItem;
    int destroyingItems = 0;
    int droppingItems = 0;
    int flyingItems = 0;
    int matching = 0;
    bool movingGingerbread = false;
    bool generatingGingerbread = false;
    bool skipGenerateGingerbread = false;
    bool showingInspiringPopup = false;
    int skipGingerbreadCount = 0;
    std::vector<Ref<Item>> changingList;
    std::vector<Ref<Item>> sameColorList;
    Ref<Item> touchedItem;
    Ref<Item> swappedItem;
    Ref<GameObject> target1;
    Ref<GameObject> target2;
    Ref<GameObject> target3;
    Ref<GameObject> target4;
    Ref<::crumble::UITarget> UITarget;
    Ref<::crumble::UITop> UITop;
    Ref<PopupOpener> targetPopup;
    Ref<PopupOpener> completedPopup;
    Ref<PopupOpener> winPopup;
    Ref<PopupOpener> losePopup;
    Ref<PopupOpener> noMatchesPopup;
    Ref<PopupOpener> plus5MovesPopup;
    Ref<PopupOpener> amazingPopup;
    Ref<PopupOpener> fantasticPopup;
    Ref<PopupOpener> perfectPopup;
    int checkHintCall = 0;
    int showHintCall = 0;
    std::vector<Ref<Item>> hintItems;
    // Tap-to-swap: the piece chosen by a tap (ringed by `selectionMarker`), and the press that
    // may turn into a tap.
    Ref<Item> selectedItem;
    Ref<GameObject> selectionMarker;
    Ref<Item> pressedItem;
    bool pressedWasSelected = false;
    // The "Tap to skip" notice over the bonus play, and whether a tap has asked for the skip.
    Ref<GameObject> skipHint;
    bool skippingPreWin = false;

    // Same-colour and changing-list routines running now: the first saves `state`, the last
    // restores it, and while any runs the board counts as busy (so overlapping routines cannot
    // leave the board stuck in DESTROYING_ITEMS or hand it back too early).
    int colorRoutines = 0;
    // Player swaps and booster uses begun so far; a cascade unlocks the board only for the move
    // it belongs to.
    int swapsStarted = 0;
    // A run that keeps its games replayable (the window) seeds each level's board afresh and logs
    // the seed and every swap the player makes ("swaps" lines at info level), as
    // `crumble-level play` arguments. The first level takes `firstLevelSeed` when it is not 0.
    static inline bool seedEachLevel = false;
    static inline std::uint64_t firstLevelSeed = 0;
    GAME_STATE colorRoutinesSavedState = GAME_STATE::PREPARING_LEVEL;

    // --- The rules core's events (play/) ---
    // When set (the default), the rules core decides the level (the board at the start, every
    // input's outcome) and the screen only plays the events it reports; otherwise the screen's own
    // rules run, as before the core, while they remain for comparison. CRUMBLE_RULES_EVENTS=0 in
    // the environment clears it for a whole run (a test run, say).
    static inline bool playsRulesEvents = [] {
        const char* on = std::getenv("CRUMBLE_RULES_EVENTS");
        return !on || !*on || *on != '0';
    }();
    std::unique_ptr<rules::State> rulesState;  // the level in play, with playsRulesEvents
    rules::Events rulesEvents;                 // the last input's events
    int playingEvents = 0;                     // inputs whose events are still being shown
    bool bonusPlaying = false;                 // the bonus play's events are being shown
    // The last hint the core found, kept for a board an input left as it was (a swap that went
    // back): the core clears its hint when a swap begins, yet the same move still holds.
    std::array<std::int16_t, 3> rulesHint{};
    int rulesHintCount = 0;
    bool rulesBoardChanged = true;  // the last input spent a move or used a booster
    // Cells the screen had to rebuild from the core once an input's events were played: the
    // player missed something (0 when the screen shows the core's board faithfully).
    int outOfStep = 0;
    // Builds the level's rules state, lets the core decide the first board and builds the pieces
    // from its cells (called by Start in place of the screen's own draws).
    void StartRules();
    // The inputs, each handed to the core once; their events play in order, input locked meanwhile.
    // True when the core acted (a move spent, a booster used, moves added, the level left).
    bool RulesSwap(int row, int col, int di, int dj);
    bool RulesBooster(BOOSTER_TYPE type, int row, int col, int row2 = -1, int col2 = -1);
    bool RulesKeepPlaying();
    bool RulesSkipLevel();
    // Shows the core's last hint after the hint delay (the pieces it names shake).
    void ShowRulesHint();
    // Once the target popup has gone: what the core's start found beyond the board (no move, so a
    // reshuffle, or none even then, so the level is lost), else the first hint.
    void ShowRulesStart();

    // --- Engine hooks (core/PlayLoop.cpp) ---
    void Awake() override;
    void Start() override;
    void Update() override;
    void BindFields(FieldBinder& fields) override;

    // --- Geometry (core/Board.cpp) ---
    int NodeOrder(int i, int j) const;
    float NodeSize() const;
    Node* GetNode(int row, int column) const;
    Vector3 CalculateFirstNodePosition() const;
    Vector3 NodeLocalPosition(int i, int j);
    // Every node's item in node order; empty nodes give nullptr entries.
    ItemList GetListItems() const;

    // --- Play loop (core/PlayLoop.cpp) ---
    void TargetPopup();
    Routine StartTargetPopup();
    void FindMatches();
    Routine DestroyMatches();
    // Whether the board is at rest: no move resolving, every counter at 0, no colour routine.
    bool IsIdle() const;
    // Whether a player's swap may begin now: waiting for a swap, unlocked, moves left, and no
    // cascade still running (a nested cascade may outlast the lock of the move that started it).
    bool AcceptsSwap() const;

    // --- Construction (board/) ---
    void GenerateBoard();
    void BeginBooster();
    void GenerateNoMatches();
    void GenerateTileLayer();
    void GenerateTileBorder();
    void GenerateWaffleLayer();
    void GenerateItemLayer();
    void GenerateCageLayer();
    void GenerateCollectibleBoxByColumn();
    void GenerateCollectibleBoxByNode();

    // --- Match finding (match/) ---
    std::vector<ItemList> GetMatches(FIND_DIRECTION direction, int matches);
    // The matching pass: take every run of three or more, mark breakers, start destruction.
    void RunMatchingPass();
    void SetColRowBreakerCombine(const ItemList& combine);
    void SetRainbowCombine(const ItemList& combine);
    void SetBombBreakerOrXBreakerCombine(const std::vector<ItemList>& lists);

    // --- Destruction areas and effects (match/) ---
    ItemList ItemAround(Node* node) const;
    ItemList XCrossItems(Node* node) const;
    ItemList ColumnItems(int column) const;
    ItemList RowItems(int row) const;
    void DestroyNeighborItems(Item* item);
    void DestroyMarshmallow(Item* item);
    void DestroyChocolate(Item* item);
    void DestroyRockCandy(Item* item);
    void DestroySameColorList();
    Routine StartDestroySameColorList();

    // --- Drop and refill (match/Drop*.cpp) ---
    void Drop();
    void SetDropTargets();
    void GenerateNewItems(bool IsDrop, Vector3 pos);
    void Move();
    void DropItems();
    Vector3 ColumnFirstItemPosition(int i, int j) const;
    // Collectible kinds that may enter now, each with how many are missing: a draw picks unit
    // `index` of them all, as from a list holding each kind once per missing piece, without
    // the list (a target's amount never sizes an allocation).
    struct CollectibleDraw {
        ITEM_TYPE kinds[4] = {};
        long long missing[4] = {};
        int count = 0;
        long long total = 0;
        bool empty() const { return total <= 0; }
        ITEM_TYPE Pick(long long index) const;
    };
    CollectibleDraw CheckGenerateCollectible();
    bool CheckGenerateMarshmallow();

    // --- Rainbow combinations (match/) ---
    void DestroyChangingList();
    Routine StartDestroyChangingList();
    void DoubleRainbowDestroy();
    Routine DestroyWholeBoard();

    // --- Targets and score (goals/) ---
    void CollectItem(Item* item);
    void CollectWaffle(Waffle* waffle);
    void CollectCage(Cage* cage);
    bool CollectCollectible();
    Routine CollectItemAnim(GameObject* flyer, int order);
    bool IsLevelCompleted() const;
    int CollectibleOnBoard(int color) const;
    ITEM_TYPE ColorToCollectible(int color) const;
    int MarshmallowOnBoard() const;

    // --- Hints and reshuffle (goals/) ---
    void Hint();
    Routine CheckHint();
    Routine ShowHint();
    void OnCompleteShowHint(Item* item);
    void HideHint();
    // Tap-to-swap (match/TapSwap.cpp). TapSwap swaps the selected piece with `tapped` when they
    // are neighbours and says whether it did.
    void SelectItem(Item* item);
    void ClearSelection();
    bool TapSwap(Item* tapped);
    // Whether hinted pieces are pulsing now.
    bool HintShown() const;
    bool GetHintByRainbowItem();
    bool GetHintByBreaker();
    bool GetHintByColor();
    void CheckHintNode(Node* node, int color, bool needMove);
    std::vector<int>& Shuffle(std::vector<int>& list);
    void NoMoveRegenerate();

    // --- Gingerbread (goals/) ---
    bool IsGingerbreadTarget() const;
    ItemList GingerbreadOnBoard() const;
    Item* GetUpperItem(Node* node) const;
    bool MoveGingerbread();
    bool GenerateGingerbread();

    // --- Level end (goals/) ---
    Routine PreWinAutoPlay();
    // A tap during the bonus play resolves the rest unseen; false when there is none to skip.
    bool SkipPreWinAutoPlay();
    ItemList GetRandomItems(int count);
    ItemList GetAllSpecialItems() const;
    // Stores the result; `won` gives the life back that a win returns. Written as one save.
    void SaveLevelInfo(bool won = true);
    void ShowInspiringPopup();
    Routine InspiringPopup(PopupOpener* opener, int encouraging);
    Routine Plus5MovesPopup();
    void ShowAds();
    Routine ShowPopupAds();

    // --- Boosters (goals/) ---
    void DestroyBoosterItems(Item* item);
    void DestroySingleBooster(Item* item);
    Routine DestroyRowBooster(Item* boosterItem);
    Routine DestroyColumnBooster(Item* boosterItem);
    Routine DestroyRainbowBooster(Item* boosterItem);
    Routine DestroyOvenBooster(Item* boosterItem);
    // Takes one begin booster of this kind from the player's stock (the save file).
    void TakeBeginBooster(BOOSTER_TYPE type);

    // --- What the play loop reads from the floors above it (goals/PlayLoopLinks.cpp): the
    // chosen level, the tunables, the lose screens, and the template fields naming goal widgets ---
    // The chosen level's size (0 without one) and the item its layer places at (i, j) (NONE
    // without a level or outside it).
    static int LevelRows();
    static int LevelNumber();
    static int LevelColumns();
    // Both at once, for the node lookup (one look at the level instead of two).
    static void LevelSize(int& rows, int& columns);
    static ITEM_TYPE LevelItemAt(int i, int j);
    // Entered without a chosen level: load the development level.
    void LoadLevelIfNone();
    // Moves and target amounts of the chosen level (none chosen: left as they are).
    void ReadLevelStart();
    bool BeginsWithFiveMoves() const;
    // The tutorial overlay may own the touch.
    bool TouchIsSwallowed() const;
    // An open popup stops play (a pause, a shop); the board then takes no touch of its own.
    bool PlayIsBlocked() const;
    // The press of this frame went to a button (pause, a booster), not to the board.
    bool PressIsOnAButton() const;
    double SwapSeconds() const;
    // Enough cascades in this move for an encouraging popup.
    bool EncouragingPopupDue() const;
    // Lose popup, its sound and the advert hook's count.
    void LoseLevel();

    // --- Tutorial hooks (goals/ until the tutorial lands): whether a tutorial step runs on
    // this level, and showing it ---
    bool HelpActive() const;
    void HelpShow();

private:
    // Picks the item under the pointer: screen → world with the main camera, then the collider there.
    Item* PickItem() const;
    void HandleTouch();
    void IdleCheck();

    Vector3 firstNodePosition;
};

}  // namespace crumble
