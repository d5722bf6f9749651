// crumble-level compare A B: whether two level files (any form: source, Tiled save, encrypted) load
// to the same level, and if not, what differs.
#include <cstdio>
#include <type_traits>

#include "Command.h"

namespace crumble::leveltool {
namespace {

// Loads two level files, compares them member by member and prints each difference found. Each
// file goes through ReadLevelFile, CheckLevel and LevelLoader::Parse, then Differences builds the
// lines to print. The exit code is 0 for the same level, 1 for differences and 2 for wrong usage
// or a file that fails to load or check. Compare is declared ahead of its body because kCompare
// stores its address while the body passes kCompare to UsageError.
int Compare(const Args& args);
const Command kCompare{"compare", "compare A B",
                       "load two level files as the game would; 'same' or each member that differs", Compare};

// Strings are quoted so that an empty one still shows; enums print as their number, and a bool as
// 0 or 1.
template <class T>
std::string Text(const T& v) {
    if constexpr (std::is_same_v<T, std::string>) {
        return "\"" + v + "\"";
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(ToInt(v));
    } else {
        return std::to_string(v);
    }
}

// Overload resolution prefers this more specialised form for vectors. Elements go through Text
// again, so {1, 2} gives [1,2] and an empty vector gives [].
template <class T>
std::string Text(const std::vector<T>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + Text(values[i]);
    return out + "]";
}

// A layer: the first cell that differs, by row and column.
template <class T>
void CompareLayer(const char* name, const std::vector<T>& a, const std::vector<T>& b, int columns,
                  std::vector<std::string>& out) {
    // Layers of unequal size are reported by size alone; this also keeps b[i] in range in the loop
    // below.
    if (a.size() != b.size()) {
        out.push_back(std::string(name) + ": " + std::to_string(a.size()) + " cells against " +
                      std::to_string(b.size()));
        return;
    }
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            // A column count of zero or less becomes 1 so the division is defined. With 9 columns,
            // index 14 is row 1, column 5.
            const auto c = static_cast<std::size_t>(columns > 0 ? columns : 1);
            out.push_back(std::string(name) + ": row " + std::to_string(i / c) + ", column " + std::to_string(i % c) +
                          " is " + Text(a[i]) + " against " + Text(b[i]));
            // One cell per layer is enough; a shifted layer would otherwise flood the output.
            return;
        }
}

// Positions in the layer messages use a's column count, even when b's differs; that mismatch gets
// its own line first. A new LevelData member should get a line here, or a difference in it is
// reported without its name, and only if nothing else differs.
std::vector<std::string> Differences(const LevelData& a, const LevelData& b) {
    std::vector<std::string> out;
    auto field = [&out](const char* name, const auto& x, const auto& y) {
        if (x != y) out.push_back(std::string(name) + ": " + Text(x) + " against " + Text(y));
    };
    field("column", a.column, b.column);
    field("row", a.row, b.row);
    CompareLayer("tileLayerData", a.tileLayerData, b.tileLayerData, a.column, out);
    CompareLayer("waffleLayerData", a.waffleLayerData, b.waffleLayerData, a.column, out);
    CompareLayer("itemLayerData", a.itemLayerData, b.itemLayerData, a.column, out);
    CompareLayer("cageLayerData", a.cageLayerData, b.cageLayerData, a.column, out);
    field("moves", a.moves, b.moves);
    field("usingCookies", a.usingCookies, b.usingCookies);
    field("usingColors", a.usingColors, b.usingColors);
    field("cookieWeight", a.cookieWeight, b.cookieWeight);
    field("usingGingerbreads", a.usingGingerbreads, b.usingGingerbreads);
    field("gingerbreadWeight", a.gingerbreadWeight, b.gingerbreadWeight);
    field("gingerbreadMarkers", a.gingerbreadMarkers, b.gingerbreadMarkers);
    field("maxGingerbread", a.maxGingerbread, b.maxGingerbread);
    field("target1Type", a.target1Type, b.target1Type);
    field("target2Type", a.target2Type, b.target2Type);
    field("target3Type", a.target3Type, b.target3Type);
    field("target4Type", a.target4Type, b.target4Type);
    field("target1Amount", a.target1Amount, b.target1Amount);
    field("target2Amount", a.target2Amount, b.target2Amount);
    field("target3Amount", a.target3Amount, b.target3Amount);
    field("target4Amount", a.target4Amount, b.target4Amount);
    field("target1Color", a.target1Color, b.target1Color);
    field("target2Color", a.target2Color, b.target2Color);
    field("target3Color", a.target3Color, b.target3Color);
    field("target4Color", a.target4Color, b.target4Color);
    field("score1Star", a.score1Star, b.score1Star);
    field("score2Star", a.score2Star, b.score2Star);
    field("score3Star", a.score3Star, b.score3Star);
    field("targetText", a.targetText, b.targetText);
    field("collectibleCollectColumnMarkers", a.collectibleCollectColumnMarkers, b.collectibleCollectColumnMarkers);
    field("collectibleCollectNodeMarkers", a.collectibleCollectNodeMarkers, b.collectibleCollectNodeMarkers);
    field("collectibleGenerateMarkers", a.collectibleGenerateMarkers, b.collectibleGenerateMarkers);
    field("collectibleMaxOnBoard", a.collectibleMaxOnBoard, b.collectibleMaxOnBoard);
    field("marshmallowMoreThanTarget", a.marshmallowMoreThanTarget, b.marshmallowMoreThanTarget);
    field("cake", a.cake, b.cake);
    // A member added to LevelData and not listed above still counts.
    if (out.empty() && !(a == b)) out.push_back("the levels differ in a member this tool does not name");
    return out;
}

int Compare(const Args& args) {
    if (args.size() != 2) return UsageError(kCompare);
    LevelData levels[2];
    for (int k = 0; k < 2; ++k) {
        auto file = ReadLevelFile(args[k]);
        // A read failure becomes a one-entry list, so it is printed the same way as faults in the
        // level. The first bad file ends the command, so the second is not read when the first
        // fails.
        auto problems = file ? CheckLevel(file->text) : std::vector<std::string>{file.error()};
        if (!problems.empty()) {
            for (const auto& p : problems) std::fprintf(stderr, "%s: %s\n", args[k].c_str(), p.c_str());
            return 2;
        }
        // The result is used unchecked because CheckLevel has already parsed this same text with
        // the same empty second argument; keep this after the check above.
        levels[k] = LevelLoader::Parse(file->text, {})->data;
    }
    const auto differences = Differences(levels[0], levels[1]);
    if (differences.empty()) {
        std::printf("same %s %s\n", args[0].c_str(), args[1].c_str());
        return 0;
    }
    // Every line repeats both paths, so it can be read alone when many comparisons are logged
    // together.
    for (const auto& d : differences) std::printf("differs %s %s: %s\n", args[0].c_str(), args[1].c_str(), d.c_str());
    return 1;
}

}  // namespace
// The macro defines a static bool whose initialiser calls RegisterCommand with a copy of kCompare,
// so the command enters the table without any call from this file's functions. It must come after
// kCompare's definition.
CRUMBLE_LEVEL_COMMAND(kCompare);
}  // namespace crumble::leveltool
