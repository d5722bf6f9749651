// One small board for each of the twelve line patterns the move search knows, each with exactly one
// move, so a pattern that is lost or copied over another leaves its board without a move. Plain
// data, to hold any move search to it: the play board's hints and the rules core's (tests/rules) read it.
#pragma once

#include <array>
#include <string>

namespace crumble::testing {

struct HintCell {
    int row, column;
};

// Rows are drawn top row first: "B" are the three blue cookies of the only move, the rest a
// filler of five other colours (g green, o orange, p purple, r red, y yellow) without a move.
struct HintBoard {
    const char* name;  // where the moved cookie comes from
    std::array<const char*, 5> rows;
    HintCell moved;      // the cookie that moves into the line
    HintCell inLine[2];  // the two already in line
};

inline constexpr std::array<const char*, 5> kHintFiller = {"yggrr", "poopp", "ggrpp", "ryoog", "gypoy"};

inline constexpr HintBoard kHintBoards[] = {
    {"from below to the end of a row on its left",
     {"yggrr", "poopp", "BBrpp", "ryBog", "gypoy"},
     {3, 2},
     {{2, 1}, {2, 0}}},
    {"from above to the end of a row on its left",
     {"yggrr", "poBpp", "BBrpp", "ryoog", "gypoy"},
     {1, 2},
     {{2, 1}, {2, 0}}},
    {"from below to the end of a row on its right",
     {"yggrr", "poopp", "ggrBB", "ryBog", "gypoy"},
     {3, 2},
     {{2, 3}, {2, 4}}},
    {"from above to the end of a row on its right",
     {"yggrr", "poBpp", "ggrBB", "ryoog", "gypoy"},
     {1, 2},
     {{2, 3}, {2, 4}}},
    {"from the right to the foot of a column above",
     {"ygBrr", "poBpp", "ggrBp", "ryoog", "gypoy"},
     {2, 3},
     {{1, 2}, {0, 2}}},
    {"from the right to the head of a column below",
     {"yggrr", "poopp", "ggrBp", "ryBog", "gyBoy"},
     {2, 3},
     {{3, 2}, {4, 2}}},
    {"from the left to the foot of a column above",
     {"ygBrr", "poBpp", "gBrpp", "ryoog", "gypoy"},
     {2, 1},
     {{1, 2}, {0, 2}}},
    {"from the left to the head of a column below",
     {"yggrr", "poopp", "gBrpp", "ryBog", "gyBoy"},
     {2, 1},
     {{3, 2}, {4, 2}}},
    {"along its row from the left, to a pair on the right",
     {"yggrr", "poopp", "gBrBB", "ryoog", "gypoy"},
     {2, 1},
     {{2, 3}, {2, 4}}},
    {"along its row from the right, to a pair on the left",
     {"yggrr", "poopp", "BBrBp", "ryoog", "gypoy"},
     {2, 3},
     {{2, 1}, {2, 0}}},
    {"down its column, to a pair below", {"yggrr", "poBpp", "ggrpp", "ryBog", "gyBoy"}, {1, 2}, {{3, 2}, {4, 2}}},
    {"up its column, to a pair above", {"ygBrr", "poBpp", "ggrpp", "ryBog", "gypoy"}, {3, 2}, {{1, 2}, {0, 2}}},
};

// A board's cells as level-file item names, row by row.
inline std::string HintBoardItems(const std::array<const char*, 5>& rows) {
    std::string out;
    for (const char* row : rows)
        for (const char* c = row; *c; ++c) {
            switch (*c) {
                case 'B':
                    out += "blue ";
                    break;
                case 'g':
                    out += "green ";
                    break;
                case 'o':
                    out += "orange ";
                    break;
                case 'p':
                    out += "purple ";
                    break;
                case 'r':
                    out += "red ";
                    break;
                default:
                    out += "yellow ";
                    break;
            }
        }
    return out;
}

}  // namespace crumble::testing
