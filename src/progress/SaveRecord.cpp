// JSON text of the save file: written in the table's member order, read by member name.
#include "progress/SaveRecord.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "config/Configure.h"
#include "platform/JsonLimits.h"

namespace crumble {
using json = nlohmann::ordered_json;

namespace {
// The integer members in file order, with the record field each one fills.
struct IntMember {
    // Holds the key's address and not a copy, so building the table does not depend on the key
    // string being constructed first.
    const std::string* key;
    int SaveRecord::*field;
};
// This one table drives ToJson, FromJson, Clamp and the test for unknown members. A new row is
// therefore written, required on load and limited to 0..kMostCount at once, and a file lacking
// that member no longer loads.
const IntMember kIntMembers[] = {
    {&Configure::player_coin, &SaveRecord::playerCoin},
    {&Configure::opened_level, &SaveRecord::openedLevel},
    {&Configure::single_breaker, &SaveRecord::singleBreaker},
    {&Configure::row_breaker, &SaveRecord::rowBreaker},
    {&Configure::column_breaker, &SaveRecord::columnBreaker},
    {&Configure::rainbow_breaker, &SaveRecord::rainbowBreaker},
    {&Configure::oven_breaker, &SaveRecord::ovenBreaker},
    {&Configure::begin_five_moves, &SaveRecord::beginFiveMoves},
    {&Configure::begin_rainbow, &SaveRecord::beginRainbow},
    {&Configure::begin_bomb_breaker, &SaveRecord::beginBombBreaker},
};
}  // namespace

// Fractions, booleans, null, lists and objects give none, even a number written as 3.0, which JSON
// parsing stores as floating point.
std::optional<int> ParseSavedInt(const json& value) {
    std::int64_t v = 0;
    if (value.is_number_integer()) {
        // The library counts unsigned values as integers too. They are compared while still
        // unsigned, since a value above the int64 range would turn negative in the read below.
        if (value.is_number_unsigned()) {
            auto u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(u);
        }
        v = value.get<std::int64_t>();
    } else if (value.is_string()) {
        const auto& s = value.get_ref<const std::string&>();
        const char* end = s.data() + s.size();
        // The whole string must be the number: "12" and "-5" pass, while "12a", " 12", "+12" and
        // "" give none.
        auto [ptr, ec] = std::from_chars(s.data(), end, v);
        if (ec != std::errc() || ptr != end || s.empty()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    // Strings are read as 64 bits first, so "3000000000" parses above and is refused here instead
    // of wrapping.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

// Works on the record in place and returns the messages for the caller to use. An opened level of
// 0 with a lastLevel of 50 becomes 1 and adds one line.
std::vector<std::string> SaveRecord::Clamp(int lastLevel) {
    std::vector<std::string> changed;
    auto clamp = [&changed](const std::string& what, int& value, int low, int high) {
        const int was = value;
        value = std::clamp(value, low, high);
        if (value != was)
            changed.push_back("\"" + what + "\" " + std::to_string(was) + " is out of range; read as " +
                              std::to_string(value));
    };
    // std::clamp needs low <= high, so a lastLevel of 0 or less still gives the valid range 1..1.
    clamp(Configure::opened_level, openedLevel, 1, std::max(1, lastLevel));
    // The opened level is left out here because it has its own range above; 0 would be allowed by
    // this one.
    for (const auto& m : kIntMembers)
        if (m.field != &SaveRecord::openedLevel) clamp(*m.key, this->*m.field, 0, kMostCount);
    for (std::size_t i = 0; i < levelStatistics.size(); ++i) {
        LevelStatistic& entry = levelStatistics[i];
        const std::string where = "level statistics entry " + std::to_string(i) + " ";
        // A score has no upper limit beyond int itself, so only negative scores change. Stars are
        // held to 0..3.
        for (auto [key, high] : {std::pair{&Configure::level_score, std::numeric_limits<int>::max()},
                                 std::pair{&Configure::level_star, 3}}) {
            auto it = entry.find(*key);
            if (it == entry.end()) continue;
            const auto parsed = ParseSavedInt(*it);
            // A missing or unreadable member is passed over without a message; FromJson already
            // refuses such entries.
            if (!parsed) continue;
            int value = *parsed;
            // A longer message list is the sign that the value was changed. Only then is the entry
            // rewritten, so a number stored as the string "3" keeps its form while it is in range.
            const std::size_t before = changed.size();
            clamp(where + *key, value, 0, high);
            if (changed.size() != before) *it = value;
        }
    }
    return changed;
}

// Members come out in insertion order, which is why the table goes first, then the statistics,
// then the newer members.
std::string SaveRecord::ToJson() const {
    json j = json::object();
    for (const auto& m : kIntMembers) j[*m.key] = this->*m.field;
    json list = json::array();
    for (const auto& entry : levelStatistics) list.push_back(entry);
    j[Configure::level_statistics] = std::move(list);
    // A member already written wins, so an unknown one can never replace a known value.
    for (const auto& [key, value] : newerMembers.items())
        if (!j.contains(key)) j[key] = value;
    return j.dump();
}

// Fills a local record and hands it over only at the very end, so no failing path exposes a
// half-read one.
Result<SaveRecord> SaveRecord::FromJson(std::string_view text) {
    using R = Result<SaveRecord>;
    auto parsed = ParseOutsideJson<json>(text);
    if (!parsed) return R::Fail("the save text is " + parsed.error());
    const json& j = *parsed;
    if (!j.is_object()) return R::Fail("the save text is not a JSON object");
    SaveRecord r;
    for (const auto& m : kIntMembers) {
        auto it = j.find(*m.key);
        if (it == j.end()) return R::Fail("the member \"" + *m.key + "\" is missing");
        auto v = ParseSavedInt(*it);
        if (!v) return R::Fail("the member \"" + *m.key + "\" is not a 32-bit integer");
        r.*m.field = *v;
    }
    // Only the lower end is settled here, because the number of levels is not known to this
    // function; Clamp applies the upper end.
    if (r.openedLevel < 2) r.openedLevel = 1;
    auto list = j.find(Configure::level_statistics);
    if (list == j.end()) return R::Fail("the member \"" + Configure::level_statistics + "\" is missing");
    if (!list->is_array()) return R::Fail("the member \"" + Configure::level_statistics + "\" is not a list");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        if (!entry.is_object()) return R::Fail("level statistics entry " + std::to_string(i) + " is not an object");
        // The three members are only checked here, not converted, so code reading an entry later
        // must still accept a decimal string as well as a number.
        for (const std::string* key : {&Configure::level_number, &Configure::level_score, &Configure::level_star}) {
            auto it = entry.find(*key);
            if (it == entry.end() || !ParseSavedInt(*it))
                return R::Fail("level statistics entry " + std::to_string(i) + " has no integer \"" + *key + "\"");
        }
        // The entry is stored whole, which keeps its member order and any extra members for the
        // next ToJson.
        r.levelStatistics.push_back(entry);
    }
    for (const auto& [key, value] : j.items()) {
        // A plain reference for the lambda: the browser build's clang 14 cannot capture a structured binding.
        const std::string& name = key;
        // The statistics list is not in the integer table, so it is tested by name; otherwise it
        // would be kept a second time as a newer member.
        const bool known =
            name == Configure::level_statistics || std::any_of(std::begin(kIntMembers), std::end(kIntMembers),
                                                               [&](const IntMember& m) { return *m.key == name; });
        if (!known) r.newerMembers[key] = value;
    }
    return R::Ok(std::move(r));
}

}  // namespace crumble
