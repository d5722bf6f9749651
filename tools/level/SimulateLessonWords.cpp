// Reads a tutorial step's words from its template and says what they promise.
#include "SimulateLessonWords.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "platform/Resources.h"

namespace crumble::leveltool::sim {

namespace {

// The text of the object named "Text" inside the one named "Bubble", searched depth first.
std::optional<std::string> BubbleText(const nlohmann::json& object, bool inBubble) {
    // Children may hold any JSON value; one that is not an object ends this branch.
    if (!object.is_object()) return std::nullopt;
    const std::string name = object.value("name", "");
    // The flag comes from an ancestor, so a "Text" outside a "Bubble" is passed over, while one
    // nested several levels below it still counts. A match without a string value falls through to
    // its children.
    if (inBubble && name == "Text" && object.contains("text") && object["text"].is_object() &&
        object["text"].contains("value") && object["text"]["value"].is_string())
        return object["text"]["value"].get<std::string>();
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (const auto& child : *children)
            if (auto text = BubbleText(child, inBubble || name == "Bubble")) return text;
    return std::nullopt;
}

// Phrases are matched in lower case. The unsigned char parameter matters, since std::tolower is
// undefined for negative values such as bytes above 127 in a signed char.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Plain substring search: "break" is also found in "breaker". Phrases must be given in lower case,
// as the words have been lowered.
bool Says(const std::string& words, std::initializer_list<const char*> phrases) {
    return std::any_of(phrases.begin(), phrases.end(),
                       [&](const char* p) { return words.find(p) != std::string::npos; });
}

}  // namespace

std::optional<StepTemplate> ReadStep(const std::string& step) {
    auto text = Resources::LoadText("Prefabs/PlayScene/Help/" + step);
    if (!text) return std::nullopt;
    // With exceptions turned off, malformed JSON comes back as a discarded value, which is treated
    // like a missing template.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return std::nullopt;
    auto words = BubbleText(doc, false);
    // Words are required but cells are not: a template without cells still returns, with an empty
    // list, as booster lessons use only the words.
    if (!words) return std::nullopt;
    StepTemplate out{*words, {}};
    // Cells come from the root object's HelpPopup components. Entries that are not integers are
    // skipped, so [12, "x"] leaves one cell and TutorialSwaps, which needs exactly two, passes the
    // step over.
    if (auto components = doc.find("components"); components != doc.end() && components->is_array())
        for (const auto& c : *components)
            if (c.is_object() && c.value("type", "") == "HelpPopup" && c.contains("fields") &&
                c["fields"].is_object() && c["fields"].contains("cells") && c["fields"]["cells"].is_array())
                for (const auto& cell : c["fields"]["cells"])
                    if (cell.is_number_integer()) out.cells.push_back(cell.get<int>());
    return out;
}

// The first matching group wins, so order decides. "Swap the striped cookie to set it off" fits
// both FIRES and STRIPED and gives FIRES. Words that match nothing give MATCH.
SWAP_PROMISE SwapPromise(const std::string& text) {
    const std::string words = Lower(text);
    // Setting a striped cookie off is asked of a swap with one: checked before the baking of one.
    if (Says(words, {"set it off", "set off", "set that one off"})) return SWAP_PROMISE::FIRES;
    if (Says(words, {"striped cookie", "four in a line", "line up four"})) return SWAP_PROMISE::STRIPED;
    if (Says(words, {"chain"})) return SWAP_PROMISE::CHAIN;
    return SWAP_PROMISE::MATCH;
}

// The text completes "did not make ..." in CheckTutorial's findings.
const char* SwapPromiseName(SWAP_PROMISE promise) {
    switch (promise) {
        case SWAP_PROMISE::STRIPED:
            return "a striped cookie";
        case SWAP_PROMISE::FIRES:
            return "a striped cookie set off";
        case SWAP_PROMISE::CHAIN:
            return "a chain of matches";
        default:
            return "a match";
    }
}

// Tested from the specific to the general: "Break a piece: its whole row goes away" gives
// CLEAR_ROW, because "break" is tried last. No match gives nullopt, which CheckBoosterLessons
// reports as a finding.
std::optional<TAP_PROMISE> TapPromise(const std::string& text) {
    const std::string words = Lower(text);
    if (Says(words, {"every cookie of", "all the cookies of", "all cookies of"})) return TAP_PROMISE::CLEAR_COLOUR;
    if (Says(words, {"rainbow cookie"})) return TAP_PROMISE::MAKE_RAINBOW;
    if (Says(words, {"whole row"})) return TAP_PROMISE::CLEAR_ROW;
    if (Says(words, {"whole column"})) return TAP_PROMISE::CLEAR_COLUMN;
    if (Says(words, {"swap"})) return TAP_PROMISE::SWAP_TWO;
    if (Says(words, {"break"})) return TAP_PROMISE::BREAK_PIECE;
    return std::nullopt;
}

// Starts with a verb, as the text follows "did not" in the booster findings. The default covers
// SWAP_TWO.
const char* TapPromiseName(TAP_PROMISE promise) {
    switch (promise) {
        case TAP_PROMISE::BREAK_PIECE:
            return "break the tapped piece";
        case TAP_PROMISE::CLEAR_ROW:
            return "clear the tapped piece's row";
        case TAP_PROMISE::CLEAR_COLUMN:
            return "clear the tapped piece's column";
        case TAP_PROMISE::CLEAR_COLOUR:
            return "clear every cookie of the tapped cookie's colour";
        case TAP_PROMISE::MAKE_RAINBOW:
            return "make the tapped cookie a rainbow cookie";
        default:
            return "swap the two tapped pieces";
    }
}

}  // namespace crumble::leveltool::sim
