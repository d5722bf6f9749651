// LevelLoader: decrypting, parsing and checking level documents, committing them whole, and the
// weighted random draws.
#include "level/LevelLoader.h"

#include <charconv>
#include <cstring>
#include <limits>

#include <nlohmann/json.hpp>

#include "level/LevelRanges.h"
#include "level/TiledForm.h"
#include "platform/Crypto.h"
#include "platform/JsonLimits.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Singleton.h"
#include "platform/Templates.h"

namespace crumble {
namespace {

using nlohmann::json;
using Fault = Result<ParsedLevel>;

// Cuts spaces, tabs and line ends from both sides. The result is a view into the caller's text, so
// that text must outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// A decimal 32-bit integer, the whole text (surrounding spaces allowed) and nothing else.
std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is dropped by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t v = 0;
    // Reading into 64 bits first lets 3000000000 parse here and be refused by the int range check
    // below, instead of being cut down to a wrong value.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check refuses text with anything after the digits: "12a" and "3.0" both stop before
    // the end and give no value.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

// The text form of a property: a JSON string unchanged, a JSON number in decimal.
std::optional<std::string> TextForm(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    // is_number_integer is also true for unsigned numbers. They go through uint64_t so that a
    // value above the signed 64-bit maximum keeps its digits.
    if (v.is_number_integer())
        return v.is_number_unsigned() ? std::to_string(v.get<std::uint64_t>()) : std::to_string(v.get<std::int64_t>());
    // A fraction keeps its decimal point in the text, so 3.0 becomes "3.0" and ParseInt later
    // refuses it as a whole number.
    if (v.is_number()) return v.dump();
    return std::nullopt;
}

// Gives one piece more than there are commas and keeps empty ones: "1,,3" gives "1", "" and "3",
// and an empty text gives a single empty piece. Pieces are not trimmed here; ParseInt does that.
std::vector<std::string> SplitCommas(std::string_view text) {
    std::vector<std::string> pieces;
    for (;;) {
        const auto comma = text.find(',');
        // Without a comma, find gives npos and substr takes the whole rest, so the last piece is
        // stored before the return.
        pieces.emplace_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return pieces;
        text.remove_prefix(comma + 1);
    }
}

// A name or a piece of the file in quotes; a long one is cut, so a message names the fault
// without printing the file.
std::string Quoted(std::string_view s) {
    constexpr std::size_t kLongest = 60;
    if (s.size() <= kLongest) return "\"" + std::string(s) + "\"";
    return "\"" + std::string(s.substr(0, kLongest)) + "...\"";
}

// Reads the "properties" object; the first fault ends the reading with its reason.
class PropertyReader {
public:
    explicit PropertyReader(const json& props) : props_(props) {}
    // Empty as long as nothing has gone wrong. The readers below return nothing both for an absent
    // optional property and for a bad one, and this text is what tells the two apart.
    std::string fault;

    bool Has(const char* key) const { return props_.contains(key); }

    // No value means absent or faulty. When `required` is false, look at `fault` before treating
    // it as absent.
    std::optional<std::string> Text(const char* key, bool required) {
        auto it = props_.find(key);
        if (it == props_.end()) {
            if (required) fault = "missing property " + Quoted(key);
            return std::nullopt;
        }
        auto text = TextForm(*it);
        if (!text) fault = "property " + Quoted(key) + " must be text or a number, not " + JsonPreview(*it);
        return text;
    }

    // Required: present and an integer. Optional: absent or empty text leaves `out` alone.
    bool Int(const char* key, int& out, bool required) {
        auto text = Text(key, required);
        // With no text and no fault the optional property is simply absent: that counts as success
        // and `out` keeps its default.
        if (!text) return fault.empty();
        // A required property does not get this way out: its empty text goes on to ParseInt and is
        // reported as not a whole number.
        if (!required && text->empty()) return true;
        auto v = ParseInt(*text);
        if (!v) {
            fault = "property " + Quoted(key) + " is not a whole number: " + Quoted(*text);
            return false;
        }
        out = *v;
        return true;
    }

    // A comma list, which must be a JSON string; none when absent (and not required).
    std::optional<std::vector<std::string>> List(const char* key, bool required) {
        auto it = props_.find(key);
        if (it == props_.end()) {
            if (required) fault = "missing property " + Quoted(key);
            return std::nullopt;
        }
        // Unlike Text, this takes no bare number: a property written as 1 instead of "1" is a
        // fault.
        if (!it->is_string()) {
            fault = "property " + Quoted(key) + " must be a comma list in a string, not " + JsonPreview(*it);
            return std::nullopt;
        }
        return SplitCommas(it->get<std::string>());
    }

    // Every piece as an integer (empty pieces included, which fail).
    std::optional<std::vector<int>> IntList(const char* key, bool required) {
        auto pieces = List(key, required);
        if (!pieces) return std::nullopt;
        return Ints(key, *pieces, false);
    }

    // Markers: each non-empty piece as an integer.
    bool Markers(const char* key, std::vector<int>& out) {
        auto pieces = List(key, false);
        // An absent list is fine and leaves `out` untouched; a value that is not a string has set
        // `fault` and gives false.
        if (!pieces) return fault.empty();
        // Empty pieces are skipped, so "3,,5," gives 3 and 5, and an empty text gives no markers
        // at all.
        auto ints = Ints(key, *pieces, true);
        if (!ints) return false;
        out = std::move(*ints);
        return true;
    }

    // Converts pieces that are already split. Parse calls it directly for the targets, where just
    // the first two or three pieces are to be read as numbers.
    std::optional<std::vector<int>> Ints(const char* key, const std::vector<std::string>& pieces, bool skipEmpty) {
        std::vector<int> out;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (skipEmpty && Trim(pieces[i]).empty()) continue;
            auto v = ParseInt(pieces[i]);
            if (!v) {
                // The piece number counts from 1 and includes skipped empty pieces, so it matches
                // the position in the written list.
                fault = "property " + Quoted(key) + ", piece " + std::to_string(i + 1) +
                        " is not a whole number: " + Quoted(pieces[i]);
                return std::nullopt;
            }
            out.push_back(*v);
        }
        return out;
    }

private:
    const json& props_;
};

// Reads a layer's tile name for value `v`; NONE-valued conversions happen in the caller.
template <class T, class Convert>
std::optional<std::string> ReadLayer(const json& data, const TileNames& names, std::vector<T>& out,
                                     const std::string& layerName, Convert convert) {
    // Values are appended to `out`, one per cell in the order of the list. The returned text is
    // the fault; no value means that the whole layer was read.
    for (std::size_t i = 0; i < data.size(); ++i) {
        const json& v = data[i];
        // The integer test comes first because get<std::int64_t>() throws on a value that is not a
        // number, such as a string.
        if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 1000000)
            return "layer " + Quoted(layerName) + ", cell " + std::to_string(i) + ": " + JsonPreview(v) +
                   " is not a tile number";
        const auto value = v.get<std::int64_t>();
        // 0 marks an empty cell. It has no tile name to look up, so it is stored directly as the
        // zero value of the enum.
        if (value == 0) {
            out.push_back(static_cast<T>(0));
            continue;
        }
        // Layer values are one above the tile id, which keeps 0 free for empty cells: value 5
        // looks up the name of tile "4".
        auto it = names.find(std::to_string(value - 1));
        if (it == names.end())
            return "layer " + Quoted(layerName) + ", cell " + std::to_string(i) + ": value " + std::to_string(value) +
                   " names no tile of the tileset";
        out.push_back(convert(it->second));
    }
    return std::nullopt;
}

// The shared body of the four conversions: key 0 and unknown ids give NONE.
const std::string* NameOf(const TileNames& names, int key) {
    // Stops 0 and negative keys before the subtraction below. The pointer returned otherwise leads
    // into `names` and holds only while that entry exists.
    if (key <= 0) return nullptr;
    auto it = names.find(std::to_string(key - 1));
    return it == names.end() ? nullptr : &it->second;
}

// Lets Parse fill the four separate target fields in a loop. `n` runs from 0 to 3 and is not
// checked, so slot 0 belongs to "target_1".
TARGET_TYPE* TargetType(LevelData& d, int n) {
    TARGET_TYPE* types[] = {&d.target1Type, &d.target2Type, &d.target3Type, &d.target4Type};
    return types[n];
}
int* TargetAmount(LevelData& d, int n) {
    int* amounts[] = {&d.target1Amount, &d.target2Amount, &d.target3Amount, &d.target4Amount};
    return amounts[n];
}
int* TargetColor(LevelData& d, int n) {
    int* colors[] = {&d.target1Color, &d.target2Color, &d.target3Color, &d.target4Color};
    return colors[n];
}

// Index into a list where entry i appears weights[i] times (negative weights count as 0).
template <class T, class Allowed>
T WeightedDraw(const std::vector<T>& kinds, const std::vector<int>& weights, Allowed allowed) {
    // Returns the drawn kind itself. The sum is 64 bits wide because several large int weights
    // could overflow an int. Both passes stop at the shorter of the two lists and must apply the
    // same filter, or the pick would not match the total.
    long long total = 0;
    for (std::size_t i = 0; i < kinds.size() && i < weights.size(); ++i)
        if (allowed(kinds[i]) && weights[i] > 0) total += weights[i];
    // Nothing can be drawn: every entry is filtered out or has no positive weight. No random
    // number is used up in this case.
    if (total <= 0) return T::NONE;
    // Random::Range is given int bounds, so a larger total is cut to the int maximum before the
    // cast.
    long long pick = Random::Range(0, static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max())));
    for (std::size_t i = 0; i < kinds.size() && i < weights.size(); ++i) {
        if (!allowed(kinds[i]) || weights[i] <= 0) continue;
        // Each entry owns a stretch as long as its weight. With weights 20, 30 and 50, a pick of
        // 35 passes the first entry, leaving 15, and 15 is below 30, so the second is drawn.
        if (pick < weights[i]) return kinds[i];
        pick -= weights[i];
    }
    return T::NONE;
}

}  // namespace

// The list is built on the first call and then shared. Parse does not consult it but names its
// keys itself, so a new property has to be added in both places.
const std::vector<std::string_view>& LevelLoader::PropertyNames() {
    static const std::vector<std::string_view> names = {"cookies",
                                                        "cookies_weight",
                                                        "gingerbread",
                                                        "gingerbread_weight",
                                                        "gingerbread_max_on_board",
                                                        "gingerbread_generate_marker",
                                                        "moves",
                                                        "target_1",
                                                        "target_2",
                                                        "target_3",
                                                        "target_4",
                                                        "score_1_star",
                                                        "score_2_star",
                                                        "score_3_star",
                                                        "cake",
                                                        "target_text",
                                                        "collectible_collect_marker",
                                                        "collectible_collect_node_marker",
                                                        "collectible_generate_marker",
                                                        "collectible_max_on_board",
                                                        "marshmallow_more_than_target",
                                                        "tutorial_refill"};
    return names;
}

// Fills a local ParsedLevel and returns at the first fault, so a document that fails halfway
// changes nothing for the caller. The order matters: the size gives the cell count for the layers,
// and the tile names must be in place before layer values are looked up.
Result<ParsedLevel> LevelLoader::Parse(std::string_view text, const TileNames& known) {
    auto parsedDoc = ParseOutsideJson<json>(text);
    if (!parsedDoc) return Fault::Fail("the level document is " + parsedDoc.error());
    json& doc = parsedDoc.value();
    if (!doc.is_object()) return Fault::Fail("the level document is not a JSON object");
    // A level saved by Tiled lists its tiles and properties; read it as the plain form.
    if (auto fault = ToPlainLevelForm(doc)) return Fault::Fail(*fault);

    ParsedLevel parsed;
    // Starts from a copy of the names already known; the tiles of this document are added to it.
    parsed.names = known;
    LevelData& d = parsed.data;

    // Size.
    for (auto [key, out] : {std::pair{"width", &d.column}, std::pair{"height", &d.row}}) {
        auto it = doc.find(key);
        if (it == doc.end()) return Fault::Fail(std::string("missing ") + Quoted(key));
        // Going through TextForm accepts the size as a number or as text, so 9 and "9" both work.
        auto t = TextForm(*it);
        auto v = t ? ParseInt(*t) : std::nullopt;
        if (!v) return Fault::Fail(Quoted(key) + " is not a whole number: " + JsonPreview(*it));
        // The loop serves both sizes, and comparing the address of the target field tells which
        // limit applies.
        const int most = out == &d.column ? LevelLoader::kMaxColumns : LevelLoader::kMaxRows;
        if (*v < 1 || *v > most)
            return Fault::Fail(Quoted(key) + " must be 1 to " + std::to_string(most) + ", not " + std::to_string(*v));
        *out = *v;
    }
    // Both factors have passed the range check, so the conversion to an unsigned type cannot meet
    // a negative number.
    const std::size_t cells = static_cast<std::size_t>(d.column) * static_cast<std::size_t>(d.row);

    // Tile names: ids already known keep their names.
    auto sets = doc.find("tilesets");
    // Each test guards the next one: indexing comes only after the list is known to be filled, and
    // ["tiles"] only after contains, because operator[] on a json that is not const would insert a
    // missing key.
    if (sets == doc.end() || !sets->is_array() || sets->empty() || !(*sets)[0].is_object() ||
        !(*sets)[0].contains("tiles") || !(*sets)[0]["tiles"].is_object())
        return Fault::Fail("missing \"tilesets\"[0].\"tiles\"");
    for (const auto& [id, tile] : (*sets)[0]["tiles"].items()) {
        if (!tile.is_object() || !tile.contains("image") || !tile["image"].is_string())
            return Fault::Fail("tile " + Quoted(id) + " has no \"image\" text");
        // emplace does nothing when the id exists, so a different image for a known id does not
        // rename that tile.
        parsed.names.emplace(id, TileNameFromImage(tile["image"].get<std::string>()));
    }

    // Layers.
    auto layers = doc.find("layers");
    if (layers == doc.end() || !layers->is_array()) return Fault::Fail("missing \"layers\" list");
    // Tracked apart from the data lengths, because a layer that is present with an empty list must
    // fail the length check, while an absent optional one may pass.
    bool seen[4] = {false, false, false, false};
    static const char* kLayerNames[] = {"tile_layer", "waffle_layer", "item_layer", "cage_layer"};
    for (const auto& layer : *layers) {
        // Layers without a text name, and further down those with an unknown name, are passed over
        // without a fault.
        if (!layer.is_object() || !layer.contains("name") || !layer["name"].is_string()) continue;
        const std::string name = layer["name"].get<std::string>();
        int which = -1;
        for (int k = 0; k < 4; ++k)
            if (name == kLayerNames[k]) which = k;
        if (which < 0) continue;
        if (!layer.contains("data") || !layer["data"].is_array())
            return Fault::Fail("layer " + Quoted(name) + " has no \"data\" list");
        seen[which] = true;
        const json& data = layer["data"];
        std::optional<std::string> fault;
        switch (which) {
            case 0:
                fault = ReadLayer(data, parsed.names, d.tileLayerData, name, TileTypeFromName);
                break;
            case 1:
                fault = ReadLayer(data, parsed.names, d.waffleLayerData, name, WaffleTypeFromName);
                break;
            case 2:
                fault = ReadLayer(data, parsed.names, d.itemLayerData, name, ItemTypeFromName);
                break;
            default:
                fault = ReadLayer(data, parsed.names, d.cageLayerData, name, CageTypeFromName);
                break;
        }
        if (fault) return Fault::Fail(*fault);
    }
    // Taken after all layers are read. Layers that share a name append to the same list, so two
    // full "item_layer" entries on a 9 x 9 board give 162 values and are refused.
    const std::size_t lengths[] = {d.tileLayerData.size(), d.waffleLayerData.size(), d.itemLayerData.size(),
                                   d.cageLayerData.size()};
    for (int k = 0; k < 4; ++k) {
        const bool required = k == 0 || k == 2;  // a board needs its tiles and items; waffles and cages are optional
        // An absent waffle or cage layer leaves its list empty, not filled with NONE, so check the
        // size before indexing by cell.
        if (!seen[k] && !required) continue;
        if (!seen[k]) return Fault::Fail(std::string("missing layer ") + Quoted(kLayerNames[k]));
        if (lengths[k] != cells)
            return Fault::Fail("layer " + Quoted(kLayerNames[k]) + " has " + std::to_string(lengths[k]) +
                               " values, the board needs " + std::to_string(cells) + " (" + std::to_string(d.column) +
                               " x " + std::to_string(d.row) + ")");
    }

    // Properties, in their order.
    auto propsIt = doc.find("properties");
    if (propsIt == doc.end() || !propsIt->is_object()) return Fault::Fail("missing \"properties\" object");
    PropertyReader p(*propsIt);
    // Captures the reader by reference, so it reports the fault as it stands when called, not when
    // the lambda is made.
    auto fail = [&p] { return Fault::Fail(p.fault); };

    auto cookies = p.IntList("cookies", true);
    if (!cookies) return fail();
    auto cookieWeights = p.IntList("cookies_weight", true);
    if (!cookieWeights) return fail();
    // Only too few weights are refused, since the loop below reads a weight at every enabled
    // position. Extra weights are ignored.
    if (cookieWeights->size() < cookies->size())
        return Fault::Fail("property \"cookies_weight\" has " + std::to_string(cookieWeights->size()) +
                           " weights for " + std::to_string(cookies->size()) + " cookies");
    for (std::size_t k = 0; k < cookies->size(); ++k) {
        // The position in the list selects the cookie and the value 1 enables it; other numbers
        // leave it out.
        if ((*cookies)[k] != 1) continue;
        if (k < 6) {
            // Cookies "1,0,1" with weights "20,30,50" give items 3 and 11, colours 1 and 3, and
            // weights 20 and 50.
            d.usingCookies.push_back(ItemType(4 * static_cast<int>(k) + 3));
            d.usingColors.push_back(static_cast<int>(k) + 1);
        }
        // Stored even for positions past the sixth. Those weights come after all the paired ones,
        // and WeightedDraw stops at the shorter list, so the pairing by index holds.
        d.cookieWeight.push_back((*cookieWeights)[k]);
    }

    if (p.Has("gingerbread")) {
        // Read as plain text first, because an empty text is allowed and means no gingerbread,
        // whereas IntList would refuse its empty piece.
        auto flagsText = p.Text("gingerbread", false);
        if (!p.fault.empty()) return fail();
        auto weightText =
            p.Has("gingerbread_weight") ? p.Text("gingerbread_weight", false) : std::optional<std::string>{};
        if (!p.fault.empty()) return fail();
        // Both the flags and the weights must hold text; if either is absent or empty, the level
        // has no gingerbread and this is no fault.
        if (flagsText && !flagsText->empty() && weightText && !weightText->empty()) {
            auto flags = p.IntList("gingerbread", true);
            if (!flags) return fail();
            auto weights = p.IntList("gingerbread_weight", true);
            if (!weights) return fail();
            if (weights->size() < flags->size())
                return Fault::Fail("property \"gingerbread_weight\" has " + std::to_string(weights->size()) +
                                   " weights for " + std::to_string(flags->size()) + " gingerbread men");
            for (std::size_t k = 0; k < flags->size(); ++k) {
                if ((*flags)[k] != 1) continue;
                // The first six positions map to items 29 to 34, so flags "0,1" enable item 30.
                if (k < 6) d.usingGingerbreads.push_back(ItemType(29 + static_cast<int>(k)));
                d.gingerbreadWeight.push_back((*weights)[k]);
            }
        }
    }
    if (!p.Int("gingerbread_max_on_board", d.maxGingerbread, false)) return fail();
    if (!p.Markers("gingerbread_generate_marker", d.gingerbreadMarkers)) return fail();
    if (!p.Int("moves", d.moves, true)) return fail();
    if (d.moves < 1 || d.moves > LevelLoader::kMaxMoves)
        return Fault::Fail("property \"moves\" must be 1 to " + std::to_string(LevelLoader::kMaxMoves) + ", not " +
                           std::to_string(d.moves));

    for (int n = 0; n < 4; ++n) {
        const std::string key = "target_" + std::to_string(n + 1);
        auto pieces = p.List(key.c_str(), true);
        if (!pieces) return fail();
        // The property itself must exist, but one with fewer than two pieces, such as an empty
        // text, leaves this target slot at its defaults.
        if (pieces->size() < 2) continue;
        // Exactly three pieces bring a colour: "2,10,3" gives type number 2, amount 10 and colour
        // 3. With any other length from two up, the first two are read and the colour stays at its
        // default.
        const std::size_t used = pieces->size() == 3 ? 3 : 2;
        auto ints = p.Ints(key.c_str(), std::vector<std::string>(pieces->begin(), pieces->begin() + used), false);
        if (!ints) return fail();
        *TargetType(d, n) = DataToTargetType((*ints)[0]);
        *TargetAmount(d, n) = (*ints)[1];
        if (used == 3) *TargetColor(d, n) = (*ints)[2];
    }

    // The || chain stops at the first failure, so `fault` still holds the reason for that property
    // when fail() reads it.
    if (!p.Int("score_1_star", d.score1Star, true) || !p.Int("score_2_star", d.score2Star, true) ||
        !p.Int("score_3_star", d.score3Star, true) || !p.Int("cake", d.cake, true))
        return fail();
    auto targetText = p.Text("target_text", true);
    // An empty text passes, because the optional then still holds a value; only an absent property
    // or one of the wrong kind fails.
    if (!targetText) return fail();
    d.targetText = *targetText;

    if (!p.Markers("collectible_collect_marker", d.collectibleCollectColumnMarkers) ||
        !p.Markers("collectible_collect_node_marker", d.collectibleCollectNodeMarkers) ||
        !p.Markers("collectible_generate_marker", d.collectibleGenerateMarkers) ||
        !p.Int("collectible_max_on_board", d.collectibleMaxOnBoard, false) ||
        !p.Int("marshmallow_more_than_target", d.marshmallowMoreThanTarget, false))
        return fail();

    // "tutorial_refill": one group of colour letters per column, comma separated ("BG,,OP").
    if (auto refill = p.List("tutorial_refill", false)) {
        // Fewer groups than columns are fine; NextTutorialRefill gives NONE for columns without a
        // group.
        if (static_cast<int>(refill->size()) > d.column)
            return Fault::Fail("property \"tutorial_refill\" has " + std::to_string(refill->size()) +
                               " columns, the board has " + std::to_string(d.column));
        for (const std::string& group : *refill) {
            std::vector<int> colours;
            for (char letter : group) {
                const char* letters = "BGOPRY";
                // The place in the string gives the colour, counted from 1, so "BG,,OP" becomes
                // {1, 2}, {} and {3, 4}. Lower-case letters and spaces are refused.
                const char* at = std::strchr(letters, letter);
                // strchr also finds the terminating zero of the string, so a zero character in the
                // text would pass as a seventh colour without this first test.
                if (letter == '\0' || !at)
                    return Fault::Fail("property \"tutorial_refill\" has " + Quoted(std::string(1, letter)) +
                                       ", not a colour letter (B G O P R Y)");
                colours.push_back(static_cast<int>(at - letters) + 1);
            }
            d.tutorialRefill.push_back(std::move(colours));
        }
    } else if (!p.fault.empty()) {
        // List gives nothing for an absent property as well as for a bad one; only the bad one
        // ends up here.
        return fail();
    }

    // The refill draws from the enabled cookies; with nothing to draw the board could not fill,
    // and with fewer than three colours its refills cannot keep from making runs, so a cascade
    // need never end.
    int colours = 0;
    // Each enabled position is a different colour, so this counts distinct colours that can be
    // drawn. Weights 20, 0 and 50 count as two, and the level is refused below.
    for (std::size_t i = 0; i < d.usingCookies.size() && i < d.cookieWeight.size(); ++i)
        colours += d.cookieWeight[i] > 0;
    if (colours == 0) return Fault::Fail("no cookie is enabled with a positive weight");
    if (colours < 3)
        return Fault::Fail("property \"cookies\": " + std::to_string(colours) +
                           (colours == 1 ? " colour" : " colours") +
                           " with a positive weight; a level needs at least 3, or a cascade may never end");
    // Runs last because it looks at the filled level data as a whole.
    if (auto fault = CheckLevelRanges(d)) return Fault::Fail(*fault);

    return Result<ParsedLevel>::Ok(std::move(parsed));
}

// Gives the decrypted text or a reason that tells apart a missing file, a failed decryption and an
// empty result. It does not look into the JSON; that is left to Parse.
Result<std::string> LevelLoader::ReadLevelFile(int levelNumber) {
    const std::string path = LevelPath(levelNumber);
    auto text = Resources::LoadText(path);
    if (!text) return Result<std::string>::Fail("the level file is missing");
    auto plain = Crypto::Decrypt(Trim(*text));
    if (!plain) return Result<std::string>::Fail("the level file cannot be decrypted: " + plain.error());
    if (plain->empty()) return Result<std::string>::Fail("the level file decrypts to no text");
    return plain;
}

void LevelLoader::Awake() { ClaimSingleton(this, instance); }

void LevelLoader::BindFields(FieldBinder& fields) { fields.Int("level", level); }

bool LevelLoader::LoadLevel(bool debug) {
    // Overwrites the `level` field itself, so later calls without `debug` load the debug level too
    // until `level` is set again.
    if (debug) level = kDebugLevel;
    auto text = ReadLevelFile(level);
    if (!text) {
        Fail(LevelPath(level), text.error());
        return false;
    }
    return LoadDocument(*text, LevelPath(level));
}

// Parses before touching any member: when the document is bad, the level loaded earlier stays in
// place, and only lastError and the log change.
bool LevelLoader::LoadDocument(std::string_view json, std::string_view where) {
    auto parsed = Parse(json, names);
    if (!parsed) {
        Fail(std::string(where), parsed.error());
        return false;
    }
    Clear();
    // Assigns just the LevelData part of this object, so `level` and the other members of the
    // loader keep their values.
    static_cast<LevelData&>(*this) = std::move(parsed.value().data);
    // The parsed names began as a copy of the current ones, so this replacement adds new ids and
    // loses none.
    names = std::move(parsed.value().names);
    // One counter per column, all at 0, so the new level hands out its tutorial cookies from the
    // start.
    tutorialRefillTaken.assign(tutorialRefill.size(), 0);
    lastError.clear();
    return true;
}

// Keeps the reason in lastError as "where: why" and logs it after a general line. A later
// successful load empties it again.
void LevelLoader::Fail(const std::string& where, const std::string& why) {
    lastError = where + ": " + why;
    Log::Warning("level", "Can not load level data");
    Log::Warning("level", lastError);
}

std::string LevelLoader::Decrypt(const std::string& toDecrypt) {
    auto plain = Crypto::Decrypt(Trim(toDecrypt));
    // A failed decryption gives the same empty string as an empty plain text. ReadLevelFile calls
    // Crypto itself and so can pass the reason on.
    return plain ? *plain : std::string{};
}

// Leaves the board size, moves, star scores, cake and target text as they are; LoadDocument
// overwrites them right after. `names` is kept on purpose of later lookups, since tile ids carry
// over from level to level.
void LevelLoader::Clear() {
    tileLayerData.clear();
    waffleLayerData.clear();
    itemLayerData.clear();
    cageLayerData.clear();
    tutorialRefill.clear();
    tutorialRefillTaken.clear();
    usingCookies.clear();
    usingColors.clear();
    cookieWeight.clear();
    usingGingerbreads.clear();
    gingerbreadWeight.clear();
    gingerbreadMarkers.clear();
    collectibleCollectColumnMarkers.clear();
    collectibleCollectNodeMarkers.clear();
    collectibleGenerateMarkers.clear();
    maxGingerbread = 0;
    target1Type = target2Type = target3Type = target4Type = TARGET_TYPE::NONE;
    target1Amount = target2Amount = target3Amount = target4Amount = 0;
    target1Color = target2Color = target3Color = target4Color = 0;
    collectibleMaxOnBoard = 0;
    marshmallowMoreThanTarget = 0;
}

TILE_TYPE LevelLoader::DataToTileType(int key) const {
    // `key` is a raw layer value, one above the tile id. Unlike Parse, which refuses an unknown
    // tile, this lookup and the three below answer with NONE.
    const auto* n = NameOf(names, key);
    return n ? TileTypeFromName(*n) : TILE_TYPE::NONE;
}
WAFFLE_TYPE LevelLoader::DataToWaffleType(int key) const {
    const auto* n = NameOf(names, key);
    return n ? WaffleTypeFromName(*n) : WAFFLE_TYPE::NONE;
}
ITEM_TYPE LevelLoader::DataToItemType(int key) const {
    const auto* n = NameOf(names, key);
    return n ? ItemTypeFromName(*n) : ITEM_TYPE::NONE;
}
CAGE_TYPE LevelLoader::DataToCageType(int key) const {
    const auto* n = NameOf(names, key);
    return n ? CageTypeFromName(*n) : CAGE_TYPE::NONE;
}

TARGET_TYPE LevelLoader::DataToTargetType(int data) { return TargetTypeOf(data); }

ITEM_TYPE LevelLoader::RandomCookie() {
    return WeightedDraw<ITEM_TYPE>(usingCookies, cookieWeight, [](ITEM_TYPE t) { return IsCookie(t); });
}

ITEM_TYPE LevelLoader::RandomCookieOutside(unsigned colorMask) {
    // Bit n of the mask shuts out colour n: a mask of 6 has bits 1 and 2 set and leaves out
    // colours 1 and 2. The other cookies keep their relative weights, and NONE comes back when no
    // enabled cookie remains.
    return WeightedDraw<ITEM_TYPE>(usingCookies, cookieWeight, [colorMask](ITEM_TYPE t) {
        return IsCookie(t) && (colorMask & (1u << CookieColor(t))) == 0;
    });
}

ITEM_TYPE LevelLoader::RandomGingerbread() {
    // A level without enabled gingerbread has empty lists here, so the draw gives NONE.
    return WeightedDraw<ITEM_TYPE>(usingGingerbreads, gingerbreadWeight, [](ITEM_TYPE t) { return IsGingerbread(t); });
}

int LevelLoader::RandomColor() {
    const ITEM_TYPE cookie = RandomCookie();
    // 0 stands for no colour, when no cookie could be drawn.
    return IsCookie(cookie) ? CookieColor(cookie) : 0;
}

ITEM_TYPE LevelLoader::NextTutorialRefill(int refillColumn) {
    // The test for a negative column has to come before the cast, which would turn it into a huge
    // index.
    if (refillColumn < 0 || static_cast<std::size_t>(refillColumn) >= tutorialRefill.size()) return ITEM_TYPE::NONE;
    const auto c = static_cast<std::size_t>(refillColumn);
    // Brings the counters into step with the columns if their numbers differ, so the indexing
    // below stays in range.
    if (tutorialRefillTaken.size() != tutorialRefill.size()) tutorialRefillTaken.assign(tutorialRefill.size(), 0);
    if (tutorialRefillTaken[c] >= tutorialRefill[c].size()) return ITEM_TYPE::NONE;
    // Each call uses up one entry: a column written "BG" gives the cookie of colour 1, then of
    // colour 2, and NONE from then on.
    return CookieOfColor(tutorialRefill[c][tutorialRefillTaken[c]++]);
}

void RegisterLevelComponents() { Templates::RegisterComponent<LevelLoader>("LevelLoader"); }

}  // namespace crumble
