// Plays many seeded games through the rules core on every shipped level and on plain boards and
// prints one digest a board of every event and every state they pass through: run it before and
// after a change to the core that must not change the game, and the lines must be the same.
//   rules_digest [GAMES] [BOARD]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchBoards.h"
#include "level/LevelLoader.h"
#include "level/RulesLevel.h"
#include "platform/Log.h"
#include "rules/Rules.h"

namespace {

using namespace crumble;

// FNV-1a over the bytes of plain values.
struct Digest {
    // Carries over from one Add to the next, so the result depends on the order of the values as
    // well as on the values.
    std::uint64_t h = 1469598103934665603ull;
    template <class T>
    void Add(const T& v) {
        // Hashes the value's bytes as they lie in memory, so T must be trivially copyable and free
        // of padding. Type widths and byte order enter too: widening an enum or a counter changes
        // the digest even if the game plays the same.
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    }
};

void AddEvents(Digest& d, const rules::Events& events) {
    // The count goes first, so an input that raised no events still moves the digest.
    d.Add(events.size());
    for (const rules::Event& e : events) {
        d.Add(e.type);
        d.Add(e.why);
        d.Add(e.kind);
        d.Add(e.cell);
        d.Add(e.other);
        d.Add(e.value);
        d.Add(e.time);
    }
}

// Field by field, so padding and the work of later inputs never enter.
void AddState(Digest& d, const rules::State& s) {
    for (int k = 0; k < s.Cells(); ++k) {
        const rules::Cell& c = s.at(k);
        d.Add(c.tile);
        d.Add(c.waffle);
        d.Add(c.cage);
        d.Add(c.exit);
        d.Add(c.type);
        d.Add(c.color);
        d.Add(c.next);
        d.Add(c.effect);
        d.Add(c.nextSound);
        d.Add(c.origin);
        d.Add(c.id);
    }
    for (const rules::Target& t : s.targets) {
        d.Add(t.type);
        d.Add(t.color);
        d.Add(t.amount);
        d.Add(t.left);
    }
    d.Add(s.moveLeft);
    d.Add(s.score);
    d.Add(s.star);
    d.Add(s.dropTime);
    d.Add(s.phase);
    // With the generator's words and its draw count in the digest, one extra or missing draw shows
    // at once, even while the board still looks the same.
    for (std::uint64_t w : s.rng.s) d.Add(w);
    d.Add(s.rng.draws);
    d.Add(s.movingGingerbread);
    d.Add(s.generatingGingerbread);
    d.Add(s.skipGenerateGingerbread);
    d.Add(s.skipGingerbreadCount);
    d.Add(s.clock);
    d.Add(s.inspiringUntil);
    d.Add(s.hint);
    d.Add(s.hintCount);
    d.Add(s.selected);
    d.Add(s.swapsPlayed);
    d.Add(s.pieces);
    for (int j = 0; j < s.level.columns; ++j) d.Add(s.level.tutorialRefill[static_cast<std::size_t>(j)].count);
}

// Sums over all games of one board, for the printed line only. Events from Start are hashed but
// not counted here, and moves counts just the swaps that returned true.
struct Totals {
    long inputs = 0, events = 0, moves = 0;
};

// One game: mostly swaps that make something, now and then any swap, a tap, a booster; after a
// loss keep playing once, then skip.
void PlayGame(const rules::State& level, std::uint64_t seed, int maxInputs, Digest& d, Totals& totals) {
    rules::State s = level;
    rules::Events events;
    // The player's choices have their own stream, apart from the game's. The standard fixes what
    // mt19937_64 yields, and plain % is used below because the results of uniform_int_distribution
    // differ between libraries.
    std::mt19937_64 pick(seed * 7919 + 13);
    rules::BeginBoosters begin;
    // The three remainders mix the boosters across seeds: seed 0 begins with bombBreaker alone,
    // seed 6 with fiveMoves and bombBreaker, seed 16 with fiveMoves and rainbow.
    begin.fiveMoves = seed % 5 == 1;
    begin.rainbow = seed % 7 == 2;
    begin.bombBreaker = seed % 3 == 0;
    rules::Start(s, seed, begin, events);
    AddEvents(d, events);
    AddState(d, s);
    bool kept = false;
    std::vector<std::array<int, 4>> making;
    for (int input = 0; input < maxInputs; ++input) {
        // Tested before Playing(), so a lost game gets its KeepPlaying or SkipLevel instead of
        // reaching the break.
        if (s.phase == rules::PHASE::LOST) {
            if (!kept) {
                rules::KeepPlaying(s, events);
                kept = true;
            } else {
                rules::SkipLevel(s, events);
            }
        } else if (!s.Playing()) {
            break;
        } else {
            const int rows = s.level.rows, cols = s.level.columns;
            // Out of 100 rolls, 0-3 use a booster, 4-7 tap, 8-11 try any swap and the other 88
            // pick a swap that makes something. Each draw is a statement of its own, as the order
            // in which call arguments are evaluated is not fixed.
            const unsigned roll = static_cast<unsigned>(pick() % 100);
            const int i = static_cast<int>(pick() % static_cast<unsigned>(rows));
            const int j = static_cast<int>(pick() % static_cast<unsigned>(cols));
            if (roll < 4) {
                static constexpr BOOSTER_TYPE kBoosters[] = {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::COLUMN_BREAKER,
                                                             BOOSTER_TYPE::ROW_BREAKER, BOOSTER_TYPE::RAINBOW_BREAKER,
                                                             BOOSTER_TYPE::OVEN_BREAKER};
                const BOOSTER_TYPE b = kBoosters[pick() % 5];
                const int i2 = static_cast<int>(pick() % static_cast<unsigned>(rows));
                const int j2 = static_cast<int>(pick() % static_cast<unsigned>(cols));
                rules::UseBooster(s, b, i, j, events, i2, j2);
            } else if (roll < 8) {
                rules::Tap(s, i, j, events);
            } else if (roll < 12) {
                // Ways 0 and 1 go to the next and previous row, 2 and 3 to the next and previous
                // column. Nothing is filtered: i = 0 with way 1 asks for row -1.
                const int way = static_cast<int>(pick() % 4);
                const int di = way == 0 ? 1 : way == 1 ? -1 : 0, dj = way == 2 ? 1 : way == 3 ? -1 : 0;
                totals.moves += rules::Swap(s, i, j, di, dj, events);
            } else {
                making.clear();
                for (int r = 0; r < rows; ++r)
                    for (int c = 0; c < cols; ++c) {
                        // Looking only right and down lists each pair of neighbours once. The scan
                        // order matters, since the draw below is an index into this list.
                        if (rules::SwapMakesSomething(s, r, c, 0, 1)) making.push_back({r, c, 0, 1});
                        if (rules::SwapMakesSomething(s, r, c, 1, 0)) making.push_back({r, c, 1, 0});
                    }
                // A tap stands in when no swap makes anything, which also keeps the modulo below
                // from dividing by zero.
                if (making.empty()) {
                    rules::Tap(s, i, j, events);
                } else {
                    const auto& m = making[pick() % making.size()];
                    totals.moves += rules::Swap(s, m[0], m[1], m[2], m[3], events);
                }
            }
        }
        totals.inputs += 1;
        totals.events += static_cast<long>(events.size());
        AddEvents(d, events);
        AddState(d, s);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetEcho(false);
    const int games = argc > 1 ? std::atoi(argv[1]) : 20;
    const std::string only = argc > 2 ? argv[2] : "";  // one board by name (9999, plain12, 7)
    const std::string dir = std::string(CRUMBLE_ASSETS_DIR) + "/levels";
    std::vector<std::pair<std::string, int>> boards;  // name, level number (0: a plain board)
    for (int n = 1; n <= 200; ++n)
        if (std::filesystem::exists(dir + "/" + std::to_string(n) + ".json")) boards.emplace_back(std::to_string(n), n);
    boards.emplace_back("9999", 9999);
    // A plain board carries its size negated, so plain9 is -9; the sign later selects PlainLevel,
    // level number 1 and the longer input limit.
    for (int size : {6, 9, 12}) boards.emplace_back("plain" + std::to_string(size), -size);
    Digest all;
    for (const auto& [name, number] : boards) {
        // With a board named, the final "all" line covers that board alone, so compare only runs
        // given the same arguments.
        if (!only.empty() && name != only) continue;
        const std::string json =
            number < 0 ? bench::PlainLevel(-number) : ReadWholeFile(dir + "/" + std::to_string(number) + ".json");
        auto parsed = LevelLoader::Parse(json, {});
        if (!parsed) {
            std::printf("%s did-not-load\n", name.c_str());
            continue;
        }
        const rules::State level = RulesStateFor(parsed.value().data, number < 0 ? 1 : number);
        Digest d;
        Totals totals;
        const int maxInputs = number < 0 ? 250 : 120;
        // Seeds run from 0 to games - 1 into one digest, so another GAMES value gives other lines.
        for (int g = 0; g < games; ++g) PlayGame(level, static_cast<std::uint64_t>(g), maxInputs, d, totals);
        all.Add(d.h);
        std::printf("%-8s inputs %7ld moves %6ld events %9ld digest %016llx\n", name.c_str(), totals.inputs,
                    totals.moves, totals.events, static_cast<unsigned long long>(d.h));
    }
    std::printf("all %016llx\n", static_cast<unsigned long long>(all.h));
    return 0;
}
