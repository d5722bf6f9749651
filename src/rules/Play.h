// Inside the rules: one input being resolved. The work lists live here, in place, so a move
// allocates nothing; the State is all that lasts between inputs.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "rules/Events.h"
#include "rules/State.h"

namespace crumble::rules::detail {

// A list of cells with its length, in place.
// The entries past `count` are left unset: lists are made often and only their used part is read.
template <int N>
struct CellList {
    std::array<std::int16_t, N> at;
    int count = 0;
    void Add(int k) {
        if (count < N) at[static_cast<std::size_t>(count++)] = static_cast<std::int16_t>(k);
    }
    void Clear() { count = 0; }
    const std::int16_t* begin() const { return at.data(); }
    const std::int16_t* end() const { return at.data() + count; }
    int operator[](int k) const { return at[static_cast<std::size_t>(k)]; }
    bool Contains(int k) const {
        for (std::int16_t c : *this)
            if (c == k) return true;
        return false;
    }
};

// Every run of three or more, one entry per cell whose search found one (GetMatches).
struct Runs {
    static constexpr int kMax = kMaxCells;
    int count = 0;
    std::array<std::int16_t, kMax> first;  // into cells
    std::array<std::int8_t, kMax> length;
    std::array<std::int16_t, kMax * kMaxColumns> cells;
    int used = 0;
    void Clear() { count = used = 0; }
    int Length(int r) const { return length[static_cast<std::size_t>(r)]; }
    int Cell(int r, int k) const { return cells[static_cast<std::size_t>(first[static_cast<std::size_t>(r)] + k)]; }
};

// The run through one cell, in the order the search meets it.
using Run = CellList<2 * kMaxColumns>;

// The matching pass's view of the lines along each row (the row runs GetMatches lists): each
// cell's line of three or more, as the columns of its ends (-1: in none). A row is read again
// only when a piece of one of its lines has gone.
struct RowLines {
    std::array<std::int8_t, kMaxCells> from, to;
    std::array<bool, kMaxRows> stale;
    std::array<bool, kMaxRows> any;  // the row holds a line
};

// The line of three or more through a cell along its column, as the rows of its ends (from > to:
// none), remembered until the next piece goes.
struct ColumnLines {
    std::array<std::uint32_t, kMaxCells> readAt;  // destroyEpoch when read; ~0: not read
    std::array<std::int8_t, kMaxCells> from, to;
};

class Play {
public:
    Play(State& state, Events& events) : s(state), out(events) {}

    State& s;
    Events& out;

    // ---- Events ----
    void Emit(EVENT type, int cell = -1, ITEM_TYPE kind = ITEM_TYPE::NONE, WHY why = WHY::NONE, int value = 0,
              int other = -1);

    // ---- Geometry ----
    int At(int row, int column) const { return s.Inside(row, column) ? s.Index(row, column) : -1; }
    int Row(int k) const { return k / s.level.columns; }
    int Col(int k) const { return k % s.level.columns; }
    Cell& C(int k) { return s.at(k); }

    // ---- Draws with the level's weights ----
    ITEM_TYPE RandomCookie();
    ITEM_TYPE RandomGingerbread();
    int RandomColor();
    // A cookie whose colour starts no run in cell k, or NONE (nothing drawn) when every colour would.
    ITEM_TYPE CalmCookie(int k);
    // A piece of a kind in cell k (placeholders drawn); false when nothing was made.
    bool Generate(int k, ITEM_TYPE kind, WHY why);
    void Place(int k, ITEM_TYPE kind);

    // ---- Runs (match finding) ----
    bool Joinable(int k) const;
    void RunThrough(int k, FIND_DIRECTION direction, Run& run) const;
    void GetMatches(FIND_DIRECTION direction, Runs& runs) const;
    int RunSize(int k) const;
    // Whether a piece of `color` in cell k would make a run of three with its neighbours.
    bool StartsRun(int k, int color) const;
    void MatchingPass();
    // The same on the runs just found on the board as it stands.
    void MatchingPass(const Runs& found);
    void SetColRowBreakerCombine(const Run& combine);
    void SetRainbowCombine(const Run& combine);
    void SetBombBreakerOrXBreakerCombine(const RowLines& rows, ColumnLines& columns);
    void ReadRowLines(int row, RowLines& rows) const;
    // The rows of the ends of cell k's line along its column (from > to when under three).
    std::pair<int, int> ColumnLineOf(int k, ColumnLines& columns) const;

    // ---- Destruction ----
    void Destroy(int k, WHY why, bool forced = false);
    // Runs every destruction started so far to its end: the chain reactions generation by
    // generation, the colour clearings queued meanwhile, then the completions in start order.
    void Settle();
    void StartGeneration();
    void OnStart(int k);
    void DestroyArea(const CellList<kMaxCells>& area, WHY why);
    void AreaOf(BLAST blast, int k, CellList<kMaxCells>& area) const;
    void ColumnCells(int column, CellList<kMaxCells>& area) const;
    void RowCells(int row, CellList<kMaxCells>& area) const;
    void DestroyItemsSameColor(int color);
    void Complete(int k);
    void DrawFlights();
    bool AnyDestroying() const { return pendingStarts.count > 0 || completions.count > 0; }

    // ---- Targets ----
    int ChooseSlot(TARGET_TYPE type, int color, bool colorMatters) const;
    // Counts one for the slot that takes it; a copy flies to its counter (two draws).
    void Count(TARGET_TYPE type, int color, bool colorMatters, int cell);
    bool CollectCollectible();
    int CollectibleOnBoard(int color) const;
    int MarshmallowOnBoard() const;
    bool HasTarget(TARGET_TYPE type) const;

    // ---- Drop and refill ----
    void Drop();
    void SetDropTargets();
    // Bit j: column j has an empty cell at or below `fromRow` that holds pieces (`storing`) or
    // that a piece passes.
    std::uint32_t ColumnsWithHoles(bool storing, int fromRow) const;
    void GenerateNewItems();
    void MoveDiagonals();
    int SourceOf(int k) const;
    bool CanGenerateNewItem(int k) const;
    void MoveInto(int from, int to);
    // Exchanges the pieces of two cells; the layers stay.
    void SwapPieces(int a, int b);

    // ---- A move's course ----
    // The cascade: drop, look for runs (or a collectible at its exit), again until at rest.
    void Cascade();
    // The same, from the look for runs after a drop.
    void CascadeAfterDrop();
    // An encouraging popup for a long cascade (a draw picks which).
    void Encourage();
    // What the play loop decides once a move is at rest.
    // `boardOpen`: the decision of a cascade the gingerbread men started, made once the player's
    // move has already unlocked the board (the hint is then looked for at once).
    void EndOfMove(bool boardOpen = false);
    void PreWinAutoPlay();
    bool HintSearch();
    bool GetHintByRainbowItem();
    bool GetHintByBreaker();
    bool GetHintByColor();
    void NoMoveRegenerate();
    bool FreshFill();
    void CheckHint();
    bool MoveGingerbread();
    bool GenerateGingerbread();
    int GetUpperItem(int k) const;
    void LoseLevel(int reason);
    void WinLevel();

    // ---- Specials swapped together and the rainbow's routines ----
    bool Combine(int moved, int other);
    void ChangeItemsType(int color, ITEM_TYPE changeTo);
    void DestroyChangingList();
    void DestroyWholeBoard(int first, int second);
    // A new colour for a cell left to chance, avoiding `except` and the pieces above and beside it.
    void GenerateColor(int k, int except);

    // ---- Work lists of this input ----
    std::array<std::uint8_t, kMaxCells> destroying{};  // 1: going; 2: a cage took the hit
    CellList<4 * kMaxCells> pendingStarts;             // destructions whose start runs next generation
    std::array<WHY, kMaxCells> whyOf;
    CellList<4 * kMaxCells> completions;    // started destructions, in start order
    CellList<4 * kMaxCells> sameColorList;  // the colour clearing's queue
    bool sameColorRoutine = false;
    int flights = 0;                                   // copies to fly at the next step (two draws each)
    std::array<std::uint16_t, kMaxCells> changingIds;  // pieces a rainbow turned into breakers
    int changingCount = 0;
    bool preWin = false;
    int calmBase = 0;         // the pass the bonus play's last special fired at: its cascade counts from there
    bool encouraged = false;  // an encouraging popup is on screen for the rest of this input
    bool ended = false;
    int depth = 0;
    int destroyedCount = 0;          // destructions started in this input
    std::uint32_t destroyEpoch = 0;  // pieces that began to go (or lost their cage) so far
    int destroyedSinceOpen = 0;
    // The refill's count of the board's collectibles (all, and by number) and marshmallows, kept
    // through one drop: only the refill makes or takes pieces there, and it counts what it makes.
    struct RefillCounts {
        bool collectiblesCounted = false, marshmallowsCounted = false;
        std::array<int, 64> collectibles;  // by number, once counted; a higher number is counted on the board
        int collectiblesInAll = 0, marshmallows = 0;
    } refillCounts;
    bool hintPending = false;  // the first decision's hint look still waits for the board to unlock  // by the
                               // gingerbread men's cascades, for the decision they make  // nested end-of-move
                               // decisions (gingerbread cascades, reshuffles)
};

}  // namespace crumble::rules::detail
