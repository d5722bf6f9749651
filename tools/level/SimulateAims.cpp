// Reads the aims file and finds cliffs in the curve it designs.
#include "SimulateAims.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "platform/JsonLimits.h"

namespace crumble::leveltool::sim {

namespace {

// [low, high] with low <= high inside [min, max]; the error says what is wrong.
std::optional<Band> ReadBand(const nlohmann::json& v, double min, double max, std::string& error) {
    // The order matters: type and size are tested before v[0] and v[1] are touched, as indexing a
    // non-array or past its end is not allowed here.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        error = "want [low, high], two numbers";
        return std::nullopt;
    }
    Band b{v[0].get<double>(), v[1].get<double>()};
    // Equal ends pass, so [0.5, 0.5] is a valid band. With limits 0 and 1, [0.9, 0.8] fails on low
    // <= high and the message reads "want 0 <= low <= high <= 1, got [0.9, 0.8]".
    if (!(b.low >= min && b.high <= max && b.low <= b.high)) {
        std::ostringstream s;
        s << "want " << min << " <= low <= high <= " << max << ", got [" << b.low << ", " << b.high << "]";
        error = s.str();
        return std::nullopt;
    }
    return b;
}

}  // namespace

// All or nothing: the first fault discards every aim read so far. `player` may be null, and after
// a fault in a later entry it may already have been written.
std::optional<Aims> LoadAims(const std::string& path, std::string& error, PLAYER* player) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the aims file";
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    // The depth is measured on the raw text, before the parser builds a tree from it.
    if (JsonNestsDeeper(text)) {
        error = path + ": nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = path + ": not JSON (at byte " + std::to_string(e.byte) + ")";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = path + ": want an object of level number -> aim, as {\"7\": {\"win\": [0.8, 0.95]}}";
        return std::nullopt;
    }
    Aims aims;
    // Set before the loop so that a "player" member, wherever it stands, replaces the default.
    if (player) *player = kAimsPlayer;
    for (const auto& [key, entry] : doc.items()) {
        if (!key.empty() && key[0] == '_') continue;  // "_about" and the like: notes for the reader
        if (key == "player") {
            // A value that is not a string and a name that is unknown both end up empty here and
            // share one message. The name is checked even when the caller passed no `player`.
            const auto named = entry.is_string() ? ParsePlayer(entry.get<std::string>()) : std::nullopt;
            if (!named) {
                error =
                    path + ": \"player\" must name a player (random, greedy, lookahead or search), got " + entry.dump();
                return std::nullopt;
            }
            if (player) *player = *named;
            continue;
        }
        const std::string where = path + ": entry \"" + key + "\": ";
        const auto level = WholeNumber<int>(key);
        if (!level || *level < 1) {
            error = where + "the key must be a level number (1 or more), \"player\", or start with \"_\" for a note";
            return std::nullopt;
        }
        if (!entry.is_object()) {
            error = where + "want an object with \"win\": [low, high]";
            return std::nullopt;
        }
        // Made anew for each level, so a member left out keeps its default instead of the previous
        // level's value. ReadBand writes its complaint to `fault`, and `where` puts the file and
        // entry in front.
        Aim aim;
        std::string fault;
        for (const auto& [member, value] : entry.items()) {
            if (member == "win") {
                auto b = ReadBand(value, 0, 1, fault);
                if (!b) {
                    error = where + "\"win\" (a share of games won, 0 to 1): " + fault;
                    return std::nullopt;
                }
                aim.win = *b;
            } else if (member == "best5MovesUsed") {
                auto b = ReadBand(value, 0, 1000, fault);
                if (!b) {
                    error = where + "\"best5MovesUsed\" (moves): " + fault;
                    return std::nullopt;
                }
                aim.best5 = b;
            } else if (member == "role") {
                // A value of another type becomes "", which fails the test below like any unknown
                // word. An empty role in the result therefore means that the member was absent.
                const std::string role = value.is_string() ? value.get<std::string>() : "";
                if (role != "easy" && role != "normal" && role != "hard" && role != "boss") {
                    error = where + "\"role\" must be \"easy\", \"normal\", \"hard\" or \"boss\", got " + value.dump();
                    return std::nullopt;
                }
                aim.role = role;
            } else if (member == "note") {
                // Checked for its type but not stored, as a note is for people reading the file.
                if (!value.is_string()) {
                    error = where + "\"note\" must be a string";
                    return std::nullopt;
                }
            } else {
                // Refusing unknown members makes a misspelled "best5MovesUsed" an error instead of
                // an aim that silently goes missing.
                error = where + "unknown member \"" + member + "\" (known: win, best5MovesUsed, role, note)";
                return std::nullopt;
            }
        }
        // Tested after the loop, since members may come in any order. Without it the level would
        // get Band's default of 0 to 0, an aim of winning no games.
        if (!entry.contains("win")) {
            error = where + "\"win\": [low, high] is missing";
            return std::nullopt;
        }
        // The JSON object yields its keys in text order, "10" before "7". The map's int key
        // restores the level order that AimCliffs depends on.
        aims[*level] = aim;
    }
    return aims;
}

// "levels/7.json" leads to "levels/aims.json", and a bare "7.json" to "aims.json" in the working
// directory. With the error code passed in, a failed lookup gives an empty string rather than an
// exception.
std::string AimsFileBeside(const std::string& levelPath) {
    std::error_code ec;
    const auto file = std::filesystem::path(levelPath).parent_path() / "aims.json";
    return std::filesystem::is_regular_file(file, ec) ? file.string() : std::string();
}

std::vector<Cliff> AimCliffs(const Aims& aims, double limit) {
    std::vector<Cliff> out;
    for (auto it = aims.begin(); it != aims.end(); ++it) {
        auto next = std::next(it);
        // Levels must be numbered consecutively to be compared: with aims for 7 and 9 but none for
        // 8, that pair is passed over.
        if (next == aims.end() || next->first != it->first + 1) continue;
        // A boss at level 10 exempts both the step from 9 to 10 and the step from 10 to 11.
        if (it->second.role == "boss" || next->second.role == "boss") continue;
        // Negative when the next level is meant to be won less often. Bands [0.7, 0.9] and [0.5,
        // 0.8] have middles 0.8 and 0.65, a step of -0.15, which the default limit still allows.
        const double step = next->second.win.Middle() - it->second.win.Middle();
        // A hair over the limit from rounding (0.80 - 0.65) is not a cliff.
        if (std::abs(step) > limit + 1e-9) out.push_back({it->first, next->first, step});
    }
    return out;
}

}  // namespace crumble::leveltool::sim
