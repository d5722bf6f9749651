// A tutorial step's own words (its template's bubble text) and what they promise a swap or a
// booster tap makes, so the lesson checks test what the player is told.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace crumble::leveltool::sim {

// A step template "Prefabs/PlayScene/Help/<step>": its bubble's words and, for a swap step, the
// node orders of the one swap it allows (the piece at cells[0] goes onto cells[1]).
struct StepTemplate {
    std::string words;
    std::vector<int> cells;
};
// None when the template is missing or has no bubble text.
std::optional<StepTemplate> ReadStep(const std::string& step);

// What a swap step's words promise the swap makes. Every swap step promises at least a match (a
// swap that makes none is refused).
enum class SWAP_PROMISE { MATCH, STRIPED, FIRES, CHAIN };
SWAP_PROMISE SwapPromise(const std::string& words);
const char* SwapPromiseName(SWAP_PROMISE promise);

// What a booster lesson's words promise the tap does; none when they promise nothing the check
// knows how to test.
enum class TAP_PROMISE { BREAK_PIECE, CLEAR_ROW, CLEAR_COLUMN, CLEAR_COLOUR, MAKE_RAINBOW, SWAP_TWO };
std::optional<TAP_PROMISE> TapPromise(const std::string& words);
const char* TapPromiseName(TAP_PROMISE promise);

}  // namespace crumble::leveltool::sim
