// Checks that the pictures the templates name exist as SVG sources and are baked at both sizes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kAssets = CRUMBLE_ASSETS_DIR;
// Built from kAssets, so it must stay below it: constants in one source file are initialised in
// the order they are written.
const fs::path kPictures = kAssets / "pictures";
const fs::path kBaked = CRUMBLE_BUILD_ASSETS_DIR;

// The suffix test is case-sensitive: "iconSprite" passes by its ending, while plain "sprite" and
// the two plural keys need their own comparisons.
bool IsPictureField(const std::string& key) {
    auto endsWith = [&](std::string_view tail) {
        // The length is compared first, since for a key shorter than the tail the subtraction
        // would wrap around.
        return key.size() >= tail.size() && key.compare(key.size() - tail.size(), tail.size(), tail) == 0;
    };
    return endsWith("Sprite") || key == "sprite" || key == "images" || key == "sprites";
}

// Files each name under the template that uses it, so one picture can list several users. Arrays
// are walked to any depth; empty strings, numbers and objects add nothing.
void AddNames(const json& value, const std::string& where, std::map<std::string, std::set<std::string>>& names) {
    if (value.is_string() && !value.get<std::string>().empty()) names[value.get<std::string>()].insert(where);
    if (value.is_array())
        for (const json& v : value) AddNames(v, where, names);
}

// Picture names in one template: sprite images, UI images, and component fields that hold
// picture names (…Sprite, "images"). Nested templates are walked through their children.
void Collect(const json& node, const std::string& where, std::map<std::string, std::set<std::string>>& names) {
    // This also drops the discarded value that Read returns for a file that does not parse.
    if (!node.is_object()) return;
    // The two kinds of picture nest the opposite way round: a sprite holds its name in "image", a
    // UI image holds it in "sprite".
    if (auto s = node.find("sprite"); s != node.end() && s->is_object())
        if (auto i = s->find("image"); i != s->end()) AddNames(*i, where, names);
    if (auto s = node.find("image"); s != node.end() && s->is_object())
        if (auto i = s->find("sprite"); i != s->end()) AddNames(*i, where, names);
    if (auto cs = node.find("components"); cs != node.end() && cs->is_array())
        for (const json& c : *cs)
            if (c.is_object())
                if (auto f = c.find("fields"); f != c.end() && f->is_object())
                    for (auto& [key, v] : f->items())
                        if (IsPictureField(key)) AddNames(v, where, names);
    // Children pass on the same `where`, so a name found deep down is still reported against the
    // template file.
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
        for (const json& c : *ch) Collect(c, where, names);
}

json Read(const fs::path& file) {
    std::ifstream in(file);
    // With exceptions turned off, a missing or malformed file gives a discarded value instead of
    // ending the test with a throw.
    return json::parse(in, nullptr, false);
}

// Every template under assets/ (levels and settings are data, not templates).
std::map<std::string, std::set<std::string>> TemplatePictures() {
    std::map<std::string, std::set<std::string>> names;
    for (auto& entry : fs::recursive_directory_iterator(kAssets)) {
        const fs::path rel = fs::relative(entry.path(), kAssets);
        // The first part of the relative path, such as "levels" for levels/a.json; it decides
        // whether a whole top folder is left out.
        const std::string top = rel.begin()->string();
        if (!entry.is_regular_file() || entry.path().extension() != ".json" || top == "levels" || top == "config")
            continue;
        Collect(Read(entry.path()), rel.generic_string(), names);
    }
    return names;
}

// The cake pictures the top bar, the level popup and the win popup pick by the level's cake
// number, in its four stages; cake 1 stands in for levels without one.
std::map<std::string, std::set<std::string>> CakePictures() {
    std::map<std::string, std::set<std::string>> names;
    for (auto& entry : fs::recursive_directory_iterator(kAssets / "levels")) {
        if (entry.path().extension() != ".json") continue;
        std::string cake = "1";
        // Overwrites the cake found so far, so the last match in a file wins. A number becomes its
        // whole part as text: 3 gives "3".
        auto take = [&cake](const json& v) {
            if (v.is_string() || v.is_number())
                cake = v.is_string() ? v.get<std::string>() : std::to_string(v.get<int>());
        };
        // A std::function, because the lambda has to call itself by name to go down through nested
        // objects and arrays.
        std::function<void(const json&)> find = [&](const json& j) {
            // A source as Tiled saves it lists its properties as {"name", "type", "value"}.
            if (j.is_object() && j.contains("name") && j["name"] == "cake" && j.contains("value"))
                return take(j["value"]);
            if (j.is_object())
                for (auto& [k, v] : j.items()) {
                    // A "cake" key that holds an object or an array is not a number to take, so it
                    // is searched like any other value.
                    if (k == "cake" && (v.is_string() || v.is_number()))
                        take(v);
                    else
                        find(v);
                }
            if (j.is_array())
                for (const json& v : j) find(v);
        };
        find(Read(entry.path()));
        // An empty, negative or zero cake counts as no cake and falls back to 1.
        if (cake.empty() || cake[0] == '-' || cake == "0") cake = "1";
        // A level with cake 3 asks for Cakes/cake_3_1 to Cakes/cake_3_4.
        for (const char* stage : {"_1", "_2", "_3", "_4"})
            names["Cakes/cake_" + cake + stage].insert(fs::relative(entry.path(), kAssets).generic_string());
    }
    return names;
}

// Returns an empty string when every source exists. Otherwise it has one line per missing picture,
// so a single failed comparison shows them all with their users.
std::string Missing(const std::map<std::string, std::set<std::string>>& names) {
    std::ostringstream out;
    for (auto& [name, users] : names)
        if (!fs::exists(kPictures / (name + ".svg"))) {
            out << "\n  assets/pictures/" << name << ".svg (named by";
            for (auto& u : users) out << ' ' << u;
            out << ')';
        }
    return out.str();
}

// Width and height from a PNG's header; zero when the file is not a PNG.
std::array<std::uint32_t, 2> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A PNG opens with an 8-byte signature, then the header chunk's 4-byte length and 4-byte type,
    // so the width starts at byte 16 and the height at byte 20. A file shorter than 24 bytes fails
    // the read and gives zeros.
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    // PNG stores numbers with the high byte first: 0, 0, 1, 104 is 256 + 104 = 360. Each shifted
    // byte is widened to unsigned first, so a high top byte cannot overflow a signed int.
    auto be = [&](int at) {
        return std::uint32_t(h[at]) << 24 | std::uint32_t(h[at + 1]) << 16 | std::uint32_t(h[at + 2]) << 8 | h[at + 3];
    };
    return {be(16), be(20)};
}

}  // namespace

TEST(Pictures, EveryPictureATemplateNamesHasASource) {
    auto names = TemplatePictures();
    // Without this check an empty walk would pass, since no names means none missing.
    ASSERT_FALSE(names.empty()) << "no template names a picture: the walk over assets/ found nothing";
    EXPECT_EQ(Missing(names), "") << "pictures without an SVG source";
}

TEST(Pictures, EveryLevelsCakeHasItsFourStages) {
    auto names = CakePictures();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(Missing(names), "") << "cake pictures without an SVG source";
}

TEST(Pictures, EverySourceIsBakedAtFullAndHalfSize) {
    std::ostringstream faults;
    int sources = 0;
    for (auto& entry : fs::recursive_directory_iterator(kPictures)) {
        if (entry.path().extension() != ".svg") continue;
        ++sources;
        // The path below pictures/ is kept and only the extension changes: tiles/a.svg is looked
        // for as tiles/a.png in both baked folders.
        fs::path name = fs::relative(entry.path(), kPictures).replace_extension(".png");
        auto full = PngSize(kBaked / "Pictures" / name);
        auto small = PngSize(kBaked / "360p" / "Pictures" / name);
        // A picture lying directly in pictures/ gives its own file name here, so it never counts
        // as a board piece.
        const std::string folder = name.begin()->string();
        const bool boardPiece = folder == "cookies" || folder == "items" || folder == "tiles";
        // A width of zero stands for a missing or unreadable PNG; testing it first keeps the size
        // comparisons to files that were really read.
        if (full[0] == 0 || small[0] == 0)
            faults << "\n  " << name.generic_string() << ": not baked";
        else if (small[0] != (full[0] + 1) / 2 || small[1] != (full[1] + 1) / 2)
            faults << "\n  " << name.generic_string() << ": 360p is " << small[0] << 'x' << small[1] << " for "
                   << full[0] << 'x' << full[1];
        else if (boardPiece && (full[0] != 128 || full[1] != 128))
            faults << "\n  " << name.generic_string() << ": a board piece is " << full[0] << 'x' << full[1]
                   << ", not 128x128";
    }
    EXPECT_GT(sources, 0);
    EXPECT_EQ(faults.str(), "");
}

// A gradient, clip or mask named but not defined draws nothing, silently: the picture bakes
// fine and comes out blank where it should be coloured.
TEST(Pictures, EverySourceDefinesWhatItRefersTo) {
    // The second pattern contains a closing bracket followed by a quote, which would end a plain
    // raw string early, hence its "re" delimiter.
    const std::regex ref(R"(url\(#([^)]+)\))"), id(R"re(id="([^"]+)")re");
    std::ostringstream faults;
    for (auto& entry : fs::recursive_directory_iterator(kPictures)) {
        if (entry.path().extension() != ".svg") continue;
        std::ifstream in(entry.path());
        // The extra brackets round the first iterator keep this line from being read as a function
        // declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::set<std::string> ids;
        // All ids are gathered before any reference is checked, because an SVG may use a gradient
        // above the place where it defines it.
        for (std::sregex_iterator i(text.begin(), text.end(), id), end; i != end; ++i) ids.insert((*i)[1]);
        for (std::sregex_iterator i(text.begin(), text.end(), ref), end; i != end; ++i)
            if (!ids.contains((*i)[1]))
                faults << "\n  " << fs::relative(entry.path(), kPictures).generic_string() << ": url(#" << (*i)[1]
                       << ") is not defined";
    }
    EXPECT_EQ(faults.str(), "");
}
