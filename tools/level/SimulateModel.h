// The lookahead player's picture of the board: plain cells (colours, special pieces, blockers,
// waffles, cages, exits, gingerbread men) and a quick resolution of one swap with its cascades.
// Refills are unknown, so cells that would be refilled never match. It judges swaps; the real
// engine still plays them.
#pragma once

#include <array>
#include <vector>

#include "core/Board.h"
#include "level/LevelLoader.h"

namespace crumble::leveltool::sim {

struct ModelCell {
    enum class KIND : unsigned char {
        NONE,     // no node here
        EMPTY,    // a node waiting for a piece, or a refill whose colour is unknown
        COOKIE,   // plain cookie or gingerbread man (colour > 0)
        COLUMN,   // column breaker
        ROW,      // row breaker
        BOMB,     // bomb breaker
        X,        // X breaker
        RAINBOW,  // rainbow cookie
        MARSHMALLOW,
        CHOCOLATE,
        ROCK_CANDY,
        COLLECTIBLE,
    };
    KIND kind = KIND::NONE;
    int color = 0;   // matching colour (0 for pieces that do not match); rock candy keeps its own
    int layers = 0;  // chocolate layers
    bool gingerbread = false;
    bool caged = false;
    bool passThrough = false;  // pieces fall through, none rests here
    int waffle = 0;            // waffle layers under the piece
    bool exit = false;         // a collectible that reaches this node leaves the board
};

// What a swap gained, counted as the targets count it.
struct Gain {
    bool valid = false;            // the swap makes something (a refused swap costs nothing but gains nothing)
    std::array<int, 7> cookies{};  // destroyed, by colour
    int waffles = 0, cages = 0, marshmallows = 0, chocolateHits = 0, chocolates = 0, rockCandies = 0;
    int gingerbread = 0, collectibles = 0;
    int lines = 0, bombs = 0, xs = 0, rainbows = 0;  // special pieces made
    int cleared = 0, passes = 0;
    double gingerbreadUrgency = 0;  // high for gingerbread men destroyed near the top
    int collectibleDrop = 0;        // rows the collectibles came down
};

class BoardModel {
public:
    // Reads the live board at rest.
    void Read(const Board& board, const LevelLoader& loader);
    // Resolves the swap of (i, j) with (i + di, j + dj) on a copy of the board.
    Gain Resolve(int i, int j, int di, int dj) const;
    // Resolves a booster touch at (i, j): the piece alone, or its whole row or column.
    enum class TOUCH { SINGLE, ROW, COLUMN };
    Gain ResolveTouch(TOUCH touch, int i, int j) const;

    int rows = 0, cols = 0;
    std::vector<ModelCell> cells;

private:
    struct Work;
};

}  // namespace crumble::leveltool::sim
