// Fuzz target: board play. The bytes make a small level (size, colours, tiles, blockers, waffles,
// cages, targets, moves, seed) and a list of swaps, played headless as a player would; after every
// move the board must be back at rest (or the game over) and consistent.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "core/BoardCheck.h"
#include "level/PlayDriver.h"
#include "level/Tileset.h"

namespace {

using crumble::fuzz::Require;

// Layer values of the item kinds a level may place, from the canonical tileset.
const std::vector<int>& ItemValues() {
    static const std::vector<int> values = [] {
        std::vector<int> v;
        // A layer value is the tile id plus one, which leaves 0 for an empty cell. The random item
        // is left out because MakeLevel places it by itself.
        for (const auto& t : crumble::CanonicalTileset())
            if (t.image.rfind("items/", 0) == 0 && t.name != "random_item") v.push_back(t.id + 1);
        return v;
    }();
    return values;
}

// A name the tileset does not know gives 0, the value MakeLevel also writes for a cell without a
// waffle or cage.
int Value(const char* name) { return crumble::CanonicalValue(name).value_or(0); }

// Builds the level document from the input in a fixed order of reads; reordering them changes what
// saved inputs mean. When the bytes run out each read returns its lowest value, so the remaining
// cells become light tiles with random items and no waffle or cage.
std::string MakeLevel(FuzzedDataProvider& in) {
    const int width = in.ConsumeIntegralInRange(3, 9), height = in.ConsumeIntegralInRange(3, 9);
    const int colours = in.ConsumeIntegralInRange(3, 6);
    std::vector<int> tiles, items, waffles, cages;
    const int light = Value("light_tile"), random = Value("random_item");
    const int otherTiles[] = {Value("none_tile"), Value("dark_tile"), Value("pass_through_tile")};
    for (int k = 0; k < width * height; ++k) {
        const std::uint8_t shape = in.ConsumeIntegral<std::uint8_t>();
        // Values 225 to 255 pick a special tile by remainder: 225 gives none_tile, 226 dark_tile
        // and 227 pass_through_tile. Most cells stay light so that there is a board to play on.
        tiles.push_back(shape < 225 ? light : otherTiles[shape % 3]);
        const std::uint8_t item = in.ConsumeIntegral<std::uint8_t>();
        items.push_back(item < 200 ? random : ItemValues()[item % ItemValues().size()]);
        const std::uint8_t under = in.ConsumeIntegral<std::uint8_t>();
        waffles.push_back(under < 220 ? 0 : Value(("waffle_" + std::to_string(under % 3 + 1)).c_str()));
        // One byte decides both layers, so they can overlap: 17 gives a cage alone, while 225
        // gives waffle_1 and a cage on the same cell.
        cages.push_back(under % 16 == 1 ? Value("cage_1") : 0);
    }
    nlohmann::json props;
    std::string cookies, weights;
    for (int c = 0; c < 6; ++c) {
        // Both lists have six places whatever the number of colours. With four colours they read
        // "1,1,1,1,0,0" and "10,10,10,10,0,0".
        cookies += std::string(c ? "," : "") + (c < colours ? "1" : "0");
        weights += std::string(c ? "," : "") + (c < colours ? "10" : "0");
    }
    props["cookies"] = cookies;
    props["cookies_weight"] = weights;
    props["moves"] = std::to_string(in.ConsumeIntegralInRange(1, 25));
    // Targets: the kinds that count what the board destroys.
    const int kinds[] = {1, 2, 3, 4, 9, 12, 13, 6, 7, 10};
    for (int n = 1; n <= 4; ++n) {
        // The first target always has a kind, and the others may be 0 for no target. ConsumeBool
        // stands first, so it takes its byte for n = 1 too.
        const int kind = in.ConsumeBool() || n == 1 ? kinds[in.ConsumeIntegralInRange(0, 9)] : 0;
        const int amount = in.ConsumeIntegralInRange(1, 30);
        // The text is kind, then amount. An amount of 7 gives "1,700" for kind 1, "3,7" for kind 3
        // and "0,0" for no target.
        std::string target =
            std::to_string(kind) + "," + (kind ? std::to_string(kind == 1 ? amount * 100 : amount) : "0");
        // Kind 2 takes a third field, kept within the colours switched on above, as in "2,7,3".
        if (kind == 2) target += "," + std::to_string(in.ConsumeIntegralInRange(1, colours));
        props["target_" + std::to_string(n)] = target;
    }
    props["score_1_star"] = "1000";
    props["score_2_star"] = "2000";
    props["score_3_star"] = "3000";
    props["cake"] = "1";
    props["target_text"] = "fuzz";
    nlohmann::json doc = {{"width", width}, {"height", height}, {"tilesets", crumble::CanonicalTilesetJson()}};
    doc["layers"] = nlohmann::json::array({{{"name", "tile_layer"}, {"data", tiles}},
                                           {{"name", "item_layer"}, {"data", items}},
                                           {{"name", "waffle_layer"}, {"data", waffles}},
                                           {{"name", "cage_layer"}, {"data", cages}}});
    doc["properties"] = props;
    return doc.dump();
}

void CheckAfterMove(const crumble::play::PlaySession& session, int move) {
    const crumble::Board& board = *session.board;
    const std::string at = "after move " + std::to_string(move) + ": ";
    for (int left : {board.target1Left, board.target2Left, board.target3Left, board.target4Left})
        Require(left >= 0, at + "a target count is negative");
    Require(board.moveLeft >= 0, at + "moves left is negative");
    const auto faults = crumble::CheckBoardConsistency(board);
    // The message is built even when the check passes, so front() must be guarded against an empty
    // list. Only the first fault is reported.
    Require(faults.empty(), at + (faults.empty() ? "" : faults.front()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    crumble::fuzz::SetUpOnce();
    FuzzedDataProvider in(data, size);
    const std::string level = MakeLevel(in);
    const std::uint32_t seed = in.ConsumeIntegral<std::uint32_t>();
    // CRUMBLE_FUZZ_TRACE=1 prints the level and the swaps, to replay a finding with crumble-level play.
    const bool trace = std::getenv("CRUMBLE_FUZZ_TRACE") != nullptr;
    if (trace) std::fprintf(stderr, "level %s\nseed %u\n", level.c_str(), seed);
    crumble::play::PlaySession session(level, seed, "fuzz level");
    if (!session.loaded) return 0;
    // A board that can never be ready (no cell to stand on, no move at all) ends here.
    if (!session.WaitReady()) return 0;
    for (int move = 1; move <= 12 && in.remaining_bytes() >= 2; ++move) {
        const auto candidates = session.CandidateSwaps();
        if (candidates.empty() || !session.Ready()) break;
        const auto& s = candidates[in.ConsumeIntegral<std::uint16_t>() % candidates.size()];
        const bool flip = in.ConsumeBool();  // drag from either end
        if (trace) std::fprintf(stderr, "swap %d,%d,%d,%d flip %d\n", s[0], s[1], s[2], s[3], flip ? 1 : 0);
        auto result =
            flip ? session.Swap(s[0] + s[2], s[1] + s[3], -s[2], -s[3]) : session.Swap(s[0], s[1], s[2], s[3]);
        // A cascade may run to the calm bound (Configure::calmCascadeAfter, 40 passes) before its
        // refills stop making runs, and on a board of long slides a pass takes up to 2 s: it gets
        // a minute more. The bonus play is the player's to watch or skip: with few colours and many
        // moves left it can fire specials for minutes (bounded by its rounds, each cascade by the
        // calm bound); a player who has waited taps, the rest plays unseen, and the board rests.
        if (result.timedOut)
            result.timedOut =
                !session.RunUntil([&] { return session.AtRest(); }, crumble::play::PlaySession::kRestLimit);
        if (result.timedOut && session.board->SkipPreWinAutoPlay())
            result.timedOut =
                !session.RunUntil([&] { return session.AtRest(); }, crumble::play::PlaySession::kRestLimit);
        Require(!result.timedOut, "move " + std::to_string(move) + " did not come to rest (" +
                                      crumble::play::GameStateName(session.board->state) +
                                      (session.board->IsIdle() ? ", idle)" : ", busy)"));
        CheckAfterMove(session, move);
    }
    return 0;
}
