// The progress a save file holds, and its compact JSON text in the fixed member order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Result.h"

namespace crumble {

// One level's best result: {"level_number", "level_score", "level_star"} in the order the
// entry was created (a file's own order is kept when it is read back).
using LevelStatistic = nlohmann::ordered_json;

struct SaveRecord {
    int playerCoin = 0;
    int openedLevel = 0;
    int singleBreaker = 0;
    int rowBreaker = 0;
    int columnBreaker = 0;
    int rainbowBreaker = 0;
    int ovenBreaker = 0;
    int beginFiveMoves = 0;
    int beginRainbow = 0;
    int beginBombBreaker = 0;
    std::vector<LevelStatistic> levelStatistics;
    // Members this build does not know (written by a newer one), in the file's order: kept so
    // that saving again writes them back instead of losing them.
    nlohmann::ordered_json newerMembers = nlohmann::ordered_json::object();

    // The largest count kept: far below the 32-bit limit, so adding a prize or a bonus to a
    // clamped count never overflows.
    static constexpr int kMostCount = 999999999;

    // Brings every number into what the game can mean: the opened level into 1..lastLevel, the
    // coins and booster stock into 0..kMostCount, each statistics entry's score to 0 or more and
    // its stars into 0..3. Says what it changed, one line per member; nothing when all was in range.
    std::vector<std::string> Clamp(int lastLevel);

    // Compact JSON, members in the save file's order, then the newer members.
    std::string ToJson() const;
    // Every member looked up by name and read as a decimal 32-bit integer; the statistics
    // entries must be objects with integer members. Fails at the first fault, naming it; the
    // caller's record is untouched, so a load commits all or nothing. An opened level below 2
    // reads as 1. Members of other names are kept in `newerMembers`.
    static Result<SaveRecord> FromJson(std::string_view text);
};

// A value "turned into text and parsed as a decimal integer": JSON integers and decimal
// strings within int32; none otherwise.
std::optional<int> ParseSavedInt(const nlohmann::ordered_json& value);

}  // namespace crumble
