// What every fuzz target requires of the values the game holds: levels, saves and play in range.
#pragma once

#include <string>

#include "FuzzSupport.h"
#include "level/LevelLoader.h"
#include "level/LevelRanges.h"
#include "progress/SaveRecord.h"

namespace crumble::fuzz {

// A level the loader accepted holds only numbers the board can mean.
inline void RequireLevelInRange(const LevelData& d) {
    Require(d.column >= 1 && d.column <= LevelLoader::kMaxColumns, "column count");
    Require(d.row >= 1 && d.row <= LevelLoader::kMaxRows, "row count");
    Require(d.moves >= 1 && d.moves <= LevelLoader::kMaxMoves, "move count");
    // Require aborts on failure, so both factors are known to be at least 1 here and the cast to
    // an unsigned size cannot wrap a negative product.
    const auto cells = static_cast<std::size_t>(d.column * d.row);
    Require(d.tileLayerData.size() == cells && d.itemLayerData.size() == cells, "layer lengths");
    // The waffle and cage layers may be left out, unlike the two above; one that is present needs
    // an entry for each cell.
    Require(d.waffleLayerData.empty() || d.waffleLayerData.size() == cells, "waffle layer length");
    Require(d.cageLayerData.empty() || d.cageLayerData.size() == cells, "cage layer length");
    const TARGET_TYPE types[] = {d.target1Type, d.target2Type, d.target3Type, d.target4Type};
    const int amounts[] = {d.target1Amount, d.target2Amount, d.target3Amount, d.target4Amount};
    const int colors[] = {d.target1Color, d.target2Color, d.target3Color, d.target4Color};
    for (int n = 0; n < 4; ++n) {
        const std::string t = "target " + std::to_string(n + 1) + ": ";
        // A score target may go as high as the star scores do, while the other types share the
        // limit on amounts.
        const int most = types[n] == TARGET_TYPE::SCORE ? kMostStarScore : kMostTargetAmount;
        Require(amounts[n] >= 0 && amounts[n] <= most, t + "amount " + std::to_string(amounts[n]));
        if (types[n] == TARGET_TYPE::NONE) Require(amounts[n] == 0, t + "an amount on no type");
        // Colours count from 1, so a kind with 3 colours takes 1 to 3, and 0 or 4 aborts. Kinds
        // without colours skip the check, whatever number the level holds.
        if (const TargetKind& target = TargetKindOf(types[n]); target.colors > 0)
            Require(colors[n] >= 1 && colors[n] <= target.colors, t + std::string(target.colorWord));
    }
    // The strict chain rules out equal thresholds, and it lets the two outer bounds cover all
    // three scores.
    Require(d.score1Star >= 1 && d.score1Star < d.score2Star && d.score2Star < d.score3Star &&
                d.score3Star <= kMostStarScore,
            "star scores");
    for (int w : d.cookieWeight) Require(w >= 0 && w <= kMostWeight, "cookie weight");
    for (int w : d.gingerbreadWeight) Require(w >= 0 && w <= kMostWeight, "gingerbread weight");
    for (const auto* list : {&d.gingerbreadMarkers, &d.collectibleCollectColumnMarkers, &d.collectibleGenerateMarkers})
        for (int c : *list) Require(c >= 0 && c < d.column, "a column marker off the board");
    // A node marker is a zero-based index over the whole board: with 5 columns and 4 rows, 19
    // passes and 20 aborts.
    for (int order : d.collectibleCollectNodeMarkers)
        Require(order >= 0 && order < static_cast<int>(cells), "a node marker off the board");
    // These are amounts, not indexes, so the full cell count is allowed: 20 passes on that same
    // board.
    for (int cap : {d.maxGingerbread, d.collectibleMaxOnBoard, d.marshmallowMoreThanTarget})
        Require(cap >= 0 && cap <= static_cast<int>(cells), "a cap beyond the board");
    Require(d.cake >= 1 && d.cake <= kCakePictures, "cake picture");
}

// A save record as the game keeps it once loaded (clamped).
inline void RequireSaveInRange(const SaveRecord& r, int lastLevel) {
    // The caller sets the upper limit: the level play target passes one more than the last level,
    // the others the last level itself.
    Require(r.openedLevel >= 1 && r.openedLevel <= lastLevel, "opened level " + std::to_string(r.openedLevel));
    for (int count : {r.playerCoin, r.singleBreaker, r.rowBreaker, r.columnBreaker, r.rainbowBreaker, r.ovenBreaker,
                      r.beginFiveMoves, r.beginRainbow, r.beginBombBreaker})
        Require(count >= 0 && count <= SaveRecord::kMostCount, "a count out of range: " + std::to_string(count));
    for (const auto& entry : r.levelStatistics) {
        // The stored values are parsed first, and each result is tested before it is read, so text
        // that gives no number breaks the invariant too. Stars have a top of 3, while a score is
        // only kept from being negative.
        const auto star = ParseSavedInt(entry.at("level_star")), score = ParseSavedInt(entry.at("level_score"));
        Require(star && *star >= 0 && *star <= 3, "stored stars out of 0-3");
        Require(score && *score >= 0, "a negative stored score");
    }
}

}  // namespace crumble::fuzz
