// crumble-level show FILE: the board as a text grid, one token per cell, with moves, targets and stars.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <string>

#include "Command.h"

namespace crumble::leveltool {
namespace {

// Reads one level file, parses it and prints the result to stdout in a fixed order: grid, targets,
// stars, cookie weights, optional sections, legend. A file that cannot be read or parsed is
// reported on stderr with exit code 1 before any of the grid is printed. The grid is built in two
// passes, since the column width depends on the longest token. The small helpers turn enum values
// and lists into text and put a visible placeholder where there is nothing to show. This
// declaration comes first because the command entry points at the function, while the function
// needs the entry for its usage error.
int Show(const Args& args);
const Command kShow{"show", "show FILE", "print the board as a grid with moves, targets and star scores", Show};

// A kind whose row has no token still shows up, as its number: value 37 would print as "#37". The
// legend's "#" for a cage is a suffix, so it follows another token.
std::string ItemToken(ITEM_TYPE t) {
    const std::string_view token = KindOf(t).token;
    return token.empty() ? "#" + std::to_string(ToInt(t)) : std::string(token);
}

std::string TargetName(TARGET_TYPE t) {
    const std::string_view name = TargetKindOf(t).name;
    return name.empty() ? "?" : std::string(name);
}

// The comma goes before every value except the first, so {1, 4} gives "1,4". An empty list gives
// "-", which keeps the printed sentence readable.
std::string Join(const std::vector<int>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
    return out.empty() ? "-" : out;
}

int Show(const Args& args) {
    if (args.size() != 1) return UsageError(kShow);
    auto file = ReadLevelFile(args[0]);
    if (!file) {
        std::fprintf(stderr, "%s: %s\n", args[0].c_str(), file.error().c_str());
        return 1;
    }
    auto parsed = LevelLoader::Parse(file->text, {});
    if (!parsed) {
        std::fprintf(stderr, "%s: %s\n", args[0].c_str(), parsed.error().c_str());
        return 1;
    }
    const LevelData& d = parsed->data;

    std::vector<std::string> tokens;
    // Cells are stored row by row: with 9 columns, row 2, column 3 is index 2 * 9 + 3 = 21. The
    // tile and item layers are indexed without a size test, so both must hold at least column *
    // row entries.
    for (int i = 0; i < d.column * d.row; ++i) {
        const auto cell = static_cast<std::size_t>(i);
        const TILE_TYPE tile = d.tileLayerData[cell];
        std::string token = tile == TILE_TYPE::NONE           ? "."
                            : tile == TILE_TYPE::PASS_THROUGH ? ":"
                                                              : ItemToken(d.itemLayerData[cell]);
        // Coverings are appended to the item's token, waffle before cage: "B" under waffle 2 and a
        // cage reads "B~2#". These two layers may be shorter than the board, and a cell past their
        // end counts as uncovered. Cells without a tile and pass-through cells keep their single
        // mark.
        if (tile != TILE_TYPE::NONE && tile != TILE_TYPE::PASS_THROUGH) {
            if (cell < d.waffleLayerData.size() && d.waffleLayerData[cell] != WAFFLE_TYPE::NONE)
                token += "~" + std::to_string(ToInt(d.waffleLayerData[cell]));
            if (cell < d.cageLayerData.size() && d.cageLayerData[cell] != CAGE_TYPE::NONE) token += "#";
        }
        tokens.push_back(token);
    }
    // Starts at 2 so that two-digit column numbers fit the header even when the tokens are one
    // character long. Header and cells share this width, which keeps them aligned.
    std::size_t width = 2;
    for (const auto& t : tokens) width = std::max(width, t.size());

    std::printf("%s: %d x %d, %d moves\n\n", args[0].c_str(), d.column, d.row, d.moves);
    // Four spaces, as wide as the "%3d " row label below, put the column numbers over their cells.
    std::printf("    ");
    for (int c = 0; c < d.column; ++c) std::printf(" %*d", static_cast<int>(width), c);
    std::printf("\n");
    for (int r = 0; r < d.row; ++r) {
        std::printf("%3d ", r);
        for (int c = 0; c < d.column; ++c)
            std::printf(" %*s", static_cast<int>(width), tokens[static_cast<std::size_t>(r * d.column + c)].c_str());
        std::printf("\n");
    }

    std::printf("\ntargets:");
    // The numbered fields are gathered into parallel arrays, so index n must mean the same target
    // in all three.
    const TARGET_TYPE types[] = {d.target1Type, d.target2Type, d.target3Type, d.target4Type};
    const int amounts[] = {d.target1Amount, d.target2Amount, d.target3Amount, d.target4Amount};
    const int colors[] = {d.target1Color, d.target2Color, d.target3Color, d.target4Color};
    bool any = false;
    for (int n = 0; n < 4; ++n) {
        // An unused slot is skipped rather than ending the list, so a target in slot 3 still
        // prints when slot 2 is empty.
        if (types[n] == TARGET_TYPE::NONE) continue;
        any = true;
        std::printf(" %d %s", amounts[n], TargetName(types[n]).c_str());
        // Color 0 adds nothing. For a cookie target the value is printed as a color name, for a
        // collectible as a plain number.
        if (types[n] == TARGET_TYPE::COOKIE && colors[n])
            std::printf(" (%s)", std::string(ColorName(colors[n])).c_str());
        if (types[n] == TARGET_TYPE::COLLECTIBLE && colors[n]) std::printf(" (#%d)", colors[n]);
        std::printf(";");
    }
    std::printf("%s\n", any ? "" : " none");
    std::printf("stars: %d / %d / %d   cake: %d   text: \"%s\"\n", d.score1Star, d.score2Star, d.score3Star, d.cake,
                d.targetText.c_str());
    std::printf("cookies:");
    // usingColors is read at the same index as usingCookies and must be at least as long. A
    // missing weight prints as 0. The temporary string lasts until printf returns, so its c_str()
    // stays valid for the call.
    for (std::size_t i = 0; i < d.usingCookies.size(); ++i)
        std::printf(" %s=%d", std::string(ColorName(d.usingColors[i])).c_str(),
                    i < d.cookieWeight.size() ? d.cookieWeight[i] : 0);
    std::printf("\n");
    if (!d.usingGingerbreads.empty()) {
        std::printf("gingerbread:");
        for (std::size_t i = 0; i < d.usingGingerbreads.size(); ++i)
            std::printf(" %s=%d", ItemToken(d.usingGingerbreads[i]).c_str(),
                        i < d.gingerbreadWeight.size() ? d.gingerbreadWeight[i] : 0);
        std::printf("   max on board %d, markers %s\n", d.maxGingerbread, Join(d.gingerbreadMarkers).c_str());
    }
    // One non-empty list is enough to print the line, and the empty ones show as "-". A limit on
    // the board alone does not bring it up.
    if (!d.collectibleCollectColumnMarkers.empty() || !d.collectibleCollectNodeMarkers.empty() ||
        !d.collectibleGenerateMarkers.empty())
        std::printf("collectibles: exit columns %s, exit nodes %s, made at %s, max on board %d\n",
                    Join(d.collectibleCollectColumnMarkers).c_str(), Join(d.collectibleCollectNodeMarkers).c_str(),
                    Join(d.collectibleGenerateMarkers).c_str(), d.collectibleMaxOnBoard);
    if (d.marshmallowMoreThanTarget) std::printf("marshmallow beyond target: %d\n", d.marshmallowMoreThanTarget);
    std::printf(
        "\nlegend: ? random  B G O P R Y cookie  | column  - row  * bomb  x X breaker  @ rainbow  M marshmallow\n"
        "        gB gingerbread  Cn chocolate  kB rock candy  $n collectible  ~n waffle  # cage  _ empty\n"
        "        : pass-through  . no tile\n");
    // Kinds of the families after the legend's own are named by their rows.
    std::string more;
    // The comparison depends on the order of ITEM_FAMILY: a family declared after COLLECTIBLE is
    // listed here, an earlier one must be in the fixed legend above. The search runs over the raw
    // item layer, so it also finds a kind stored under a cell that the grid shows as having no
    // tile.
    for (const ItemKind& kind : kItemKinds)
        if (kind.family > ITEM_FAMILY::COLLECTIBLE &&
            std::find(d.itemLayerData.begin(), d.itemLayerData.end(), kind.type) != d.itemLayerData.end())
            more += "  " + std::string(kind.token) + " " + std::string(kind.name);
    if (!more.empty()) std::printf("       %s\n", more.c_str());
    return 0;
}

}  // namespace
CRUMBLE_LEVEL_COMMAND(kShow);
}  // namespace crumble::leveltool
