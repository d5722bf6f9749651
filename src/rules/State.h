// A level in play as one plain value: the cells, the targets, score and moves, the level's
// fixed data and the random source. Copying it gives a game that plays on independently.
#pragma once

#include <array>
#include <cstdint>

#include "core/Vocabulary.h"
#include "rules/Rng.h"

namespace crumble::rules {

inline constexpr int kMaxRows = 12;
inline constexpr int kMaxColumns = 12;
inline constexpr int kMaxCells = kMaxRows * kMaxColumns;
inline constexpr int kTargetSlots = 4;
// Entries a level list may hold (cookie kinds, colours, markers); longer lists are cut.
inline constexpr int kMaxListed = 24;
// Fixed refill colours a tutorial column may list.
inline constexpr int kMaxRefills = 32;

// A short list with its length, stored in place.
template <class T, int N>
struct Listed {
    std::array<T, N> at{};
    int count = 0;

    constexpr bool Add(T v) {
        if (count >= N) return false;
        at[static_cast<std::size_t>(count++)] = v;
        return true;
    }
    constexpr const T* begin() const { return at.data(); }
    constexpr const T* end() const { return at.data() + count; }
    constexpr bool Contains(T v) const {
        for (const T& x : *this)
            if (x == v) return true;
        return false;
    }
    constexpr bool empty() const { return count == 0; }
    constexpr const T& operator[](int k) const { return at[static_cast<std::size_t>(k)]; }
};

// Each kind's flags (kMatchable, kMovable, ...) from the kind table, in a small table of their
// own: the rules ask them of nearly every cell they look at.
inline constexpr auto kKindFlags = [] {
    std::array<unsigned, kItemKinds.size()> flags{};
    for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = kItemKinds[i].flags;
    return flags;
}();
constexpr unsigned FlagsOf(ITEM_TYPE t) {
    const auto v = static_cast<std::size_t>(ToInt(t));  // a negative value wraps past the table
    return v < kKindFlags.size() ? kKindFlags[v] : KindOf(t).flags;
}

// One cell of the board: its layers and the piece on it.
struct Cell {
    TILE_TYPE tile = TILE_TYPE::NONE;
    WAFFLE_TYPE waffle = WAFFLE_TYPE::NONE;
    bool cage = false;
    bool exit = false;                 // a collectible standing here leaves the board
    ITEM_TYPE type = ITEM_TYPE::NONE;  // the piece; NONE when the cell is empty
    std::int8_t color = 0;             // its colour (collectible n: n)
    ITEM_TYPE next = ITEM_TYPE::NONE;  // the breaker its destruction leaves (a mark)
    BREAKER_EFFECT effect = BREAKER_EFFECT::NORMAL;
    bool nextSound = true;               // the mark's breaker announces itself
    ITEM_TYPE origin = ITEM_TYPE::NONE;  // what the level file placed here
    std::uint16_t id = 0;                // which piece this is (a new number for every piece made)

    bool Stores() const { return tile == TILE_TYPE::LIGHT_TILE || tile == TILE_TYPE::DARD_TILE; }
    bool Passes() const { return tile != TILE_TYPE::NONE; }
    bool Empty() const { return type == ITEM_TYPE::NONE; }
    // The player may swap it: its kind moves and no cage holds it.
    bool Movable() const { return !Empty() && (FlagsOf(type) & kMovable) != 0 && !cage; }
    // It falls into a hole below it.
    bool Falls() const { return !Empty() && (FlagsOf(type) & kFalls) != 0 && !cage; }
};

struct Target {
    TARGET_TYPE type = TARGET_TYPE::NONE;
    int color = 0;
    int amount = 0;
    int left = 0;
};

// What the level file fixes for the whole game.
struct Level {
    int number = 1;
    int rows = 0;
    int columns = 0;
    int moves = 0;
    int score1Star = 0, score2Star = 0, score3Star = 0;
    // Weighted draws, in the file's order (a kind appears once per weight unit).
    Listed<ITEM_TYPE, kMaxListed> cookies;
    Listed<int, kMaxListed> cookieWeights;
    Listed<ITEM_TYPE, kMaxListed> gingerbreads;
    Listed<int, kMaxListed> gingerbreadWeights;
    Listed<int, kMaxListed> usingColors;
    Listed<int, kMaxListed> gingerbreadMarkers;  // bottom-row columns where gingerbread men appear
    int maxGingerbread = 0;
    Listed<int, kMaxListed> collectibleGenerateMarkers;  // top-row columns collectibles enter by
    int collectibleMaxOnBoard = 0;
    int marshmallowMoreThanTarget = 0;
    // A tutorial's fixed refills: per column, the colours its new cookies take in order.
    std::array<Listed<std::int8_t, kMaxRefills>, kMaxColumns> tutorialRefill{};
};

// The tunables the rules read, and the durations where the order of play depends on time.
struct Config {
    float swapTime = 0.2f;
    float destroyTime = 0.2f;
    float dropTime = 0.1f;
    float changingTime = 0.5f;
    float hintDelay = 5.0f;
    int scoreItem = 10;
    int finishedScoreItem = 20;
    int encouragingPopup = 4;  // cascade passes in one move that earn an encouraging popup
    // Cascade passes in one move after which a refill takes only a colour that starts no run where
    // it lands, so that every move comes to rest (few colours can otherwise cascade for ever).
    int calmCascadeAfter = 40;
    int plusMoves = 5;         // the begin booster's extra moves
    int keepPlayingMoves = 5;  // moves the lose popup's "keep playing" gives
    bool checkSwap = true;     // a swap that makes nothing goes back
    bool showHint = true;      // hints and the no-move reshuffle are on
};

// The begin boosters chosen in the level popup.
struct BeginBoosters {
    bool fiveMoves = false;
    bool rainbow = false;
    bool bombBreaker = false;
};

enum class PHASE : std::uint8_t {
    PLAYING,  // waiting for the player
    WON,      // targets done (the bonus play, when there were moves left, is over)
    LOST,     // moves ran out, or no move could be made even after reshuffles
    LEFT,     // the player skipped the lost level
};

// A score stops at the largest value it can hold: very long cascades (a fuzzed three-colour
// board reached two billion) must not wrap it round to a negative score.
constexpr int AddScore(int score, int points) {
    constexpr int most = 2147483647;
    return points > most - score ? most : score + points;
}

struct State {
    Level level;
    Config config;
    std::array<Cell, kMaxCells> cells{};
    std::array<Target, kTargetSlots> targets{};
    int moveLeft = 0;
    int score = 0;
    int star = 0;      // stars for the score, set when the level is won or skipped
    int dropTime = 0;  // cascade pass of the current move: the score multiplier
    PHASE phase = PHASE::PLAYING;
    Rng rng;
    // The gingerbread men's bookkeeping for this move (cleared when the player swaps).
    bool movingGingerbread = false;
    bool generatingGingerbread = false;
    bool skipGenerateGingerbread = false;
    int skipGingerbreadCount = 0;
    // Seconds of play the rules have run through (the screen's clock at the same point).
    double clock = 0;
    double inspiringUntil = -1;  // an encouraging popup shows until then
    // The hint found at the end of the last move: cells, count 0 when none.
    std::array<std::int16_t, 3> hint{};
    int hintCount = 0;
    int selected = -1;  // tap-to-swap: the chosen cell, -1 for none
    int swapsPlayed = 0;
    std::uint16_t pieces = 0;  // pieces made so far: the next piece's id

    constexpr int Index(int row, int column) const { return level.columns * row + column; }
    constexpr bool Inside(int row, int column) const {
        return row >= 0 && column >= 0 && row < level.rows && column < level.columns;
    }
    constexpr int Cells() const { return level.rows * level.columns; }
    Cell& at(int k) { return cells[static_cast<std::size_t>(k)]; }
    const Cell& at(int k) const { return cells[static_cast<std::size_t>(k)]; }
    bool Playing() const { return phase == PHASE::PLAYING; }
    bool TargetsDone() const {
        for (const Target& t : targets)
            if (t.left != 0) return false;
        return true;
    }
};

}  // namespace crumble::rules
