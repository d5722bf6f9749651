// Level values in range: targets, colours, weights, markers and caps, each named when it is not.
#include "level/LevelRanges.h"

#include <vector>

namespace crumble {
namespace {

// Checks the numbers of a parsed level group by group and returns text for the first one out of
// range. CheckLevelRanges goes through targets, star scores, cake, weights, board caps and
// markers; OutOf tests one number and words the fault, and EachIn applies it along a list. An
// empty optional means "passed", so any text coming back ends the walk at once. The level is only
// read, and no state is kept between calls.
std::string Property(const std::string& key) { return "property \"" + key + "\""; }

// Both bounds are allowed values. A cake of 7 with bounds 1 and 6 gives: property "cake": 7 is not
// a cake picture (1 to 6).
std::optional<std::string> OutOf(const std::string& key, int value, int low, int high, const std::string& what) {
    if (value >= low && value <= high) return std::nullopt;
    return Property(key) + ": " + std::to_string(value) + " is not " + what + " (" + std::to_string(low) + " to " +
           std::to_string(high) + ")";
}

// Stops at the first bad entry; an empty list passes.
std::optional<std::string> EachIn(const std::string& key, const std::vector<int>& values, int low, int high,
                                  const std::string& what) {
    for (int v : values)
        if (auto fault = OutOf(key, v, low, high, what)) return fault;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckLevelRanges(const LevelData& d) {
    // A 9 x 9 board has 81 cells, so the caps below may be 0 to 81 and node orders 0 to 80.
    const int cells = d.column * d.row;
    const TARGET_TYPE types[] = {d.target1Type, d.target2Type, d.target3Type, d.target4Type};
    const int amounts[] = {d.target1Amount, d.target2Amount, d.target3Amount, d.target4Amount};
    const int colors[] = {d.target1Color, d.target2Color, d.target3Color, d.target4Color};
    for (int n = 0; n < 4; ++n) {
        const std::string key = "target_" + std::to_string(n + 1);
        // A target of no known type is never counted down: an amount on it could never be met.
        if (types[n] == TARGET_TYPE::NONE) {
            // Amount 0 marks an unused slot. The continue below also skips the colour check, so a
            // colour left on such a slot is not judged.
            if (amounts[n] != 0)
                return Property(key) + ": it has no target type (1 to " + std::to_string(ToInt(kLastTargetType)) +
                       ") but asks for " + std::to_string(amounts[n]) + ", so the level could never be won";
            continue;
        }
        // A score target asks for points, as a star score does; the others count pieces.
        const int most = types[n] == TARGET_TYPE::SCORE ? kMostStarScore : kMostTargetAmount;
        // An amount of 5000 passes on a score target but is refused on one that counts pieces.
        if (auto fault = OutOf(key, amounts[n], 0, most, "an amount a target can ask for")) return fault;
        // A coloured type (a cookie colour, a collectible number) names one of its colours.
        if (const TargetKind& target = TargetKindOf(types[n]); target.colors > 0)
            if (auto fault = OutOf(key, colors[n], 1, target.colors, std::string(target.colorWord))) return fault;
    }

    if (auto fault = OutOf("score_1_star", d.score1Star, 1, kMostStarScore, "a star score")) return fault;
    // Equal scores fail too: 1000, 1000, 3000 does not rise.
    if (d.score2Star <= d.score1Star || d.score3Star <= d.score2Star)
        return Property("score_2_star") + " and " + Property("score_3_star") + ": the star scores " +
               std::to_string(d.score1Star) + ", " + std::to_string(d.score2Star) + ", " +
               std::to_string(d.score3Star) + " must rise";
    // The second score needs no check of its own, as it already lies strictly between the first
    // and this one.
    if (auto fault = OutOf("score_3_star", d.score3Star, 1, kMostStarScore, "a star score")) return fault;
    if (auto fault = OutOf("cake", d.cake, 1, kCakePictures, "a cake picture")) return fault;

    if (auto fault = EachIn("cookies_weight", d.cookieWeight, 0, kMostWeight, "a weight")) return fault;
    if (auto fault = EachIn("gingerbread_weight", d.gingerbreadWeight, 0, kMostWeight, "a weight")) return fault;
    if (auto fault = OutOf("gingerbread_max_on_board", d.maxGingerbread, 0, cells, "a count the board holds"))
        return fault;
    if (auto fault = OutOf("collectible_max_on_board", d.collectibleMaxOnBoard, 0, cells, "a count the board holds"))
        return fault;
    if (auto fault =
            OutOf("marshmallow_more_than_target", d.marshmallowMoreThanTarget, 0, cells, "a count the board holds"))
        return fault;

    // Column markers count from 0, so a board 9 wide takes 0 to 8.
    const int lastColumn = d.column - 1;
    if (auto fault = EachIn("gingerbread_generate_marker", d.gingerbreadMarkers, 0, lastColumn, "a column"))
        return fault;
    if (auto fault = EachIn("collectible_collect_marker", d.collectibleCollectColumnMarkers, 0, lastColumn, "a column"))
        return fault;
    if (auto fault = EachIn("collectible_generate_marker", d.collectibleGenerateMarkers, 0, lastColumn, "a column"))
        return fault;
    if (auto fault =
            EachIn("collectible_collect_node_marker", d.collectibleCollectNodeMarkers, 0, cells - 1, "a node order"))
        return fault;
    return std::nullopt;
}

}  // namespace crumble
