// `crumble-level check`: content checks over a set of levels, from simulated games. Errors (exit 1)
// are levels that cannot work: a tutorial swap that is refused or does not do what its step says,
// an empty or unwinnable board, two levels alike, games that fail to finish. Warnings are design
// concerns: 0-star wins, star scores that no longer fit the winning scores, a new mechanic between
// hard levels.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>

#include "Command.h"
#include "PlayDriver.h"
#include "SimulateFacts.h"
#include "SimulateRun.h"
#include "platform/Log.h"

namespace crumble::leveltool {
namespace {

int RunCheck(const Args& args);

const Command kCheck{
    "check", "check LEVEL.json... [--games N] [--seed S] [--player P] [--threads N] [--easy RATE] [--strict] [--json]",
    "content checks per level over N simulated games (default 40, lookahead player): tutorial swaps, empty or "
    "unwinnable boards, duplicates, failed games (errors); 0-star wins over 2 %, star scores that miss the winning "
    "scores, a first mechanic beside levels below RATE (default 0.7) (warnings; errors with --strict)",
    &RunCheck};
CRUMBLE_LEVEL_COMMAND(kCheck);

// A tutorial step that asks for one swap, and what its words promise that swap makes.
struct TutorialSwap {
    int level;
    const char* step;
    int from, to;  // node orders: the piece at `from` is dragged onto `to`
    enum class PROMISE { MATCH, STRIPED, FIRES, CHAIN } promise;
    const char* words;
};
using P = TutorialSwap::PROMISE;
// The steps' cells are the swaps the tutorial allows (see the help swap rules); the promise is
// what the step's words say.
constexpr TutorialSwap kTutorialSwaps[] = {
    {1, "Level1Step2", 5, 14, P::MATCH, "a line of three"},
    {2, "Level2Step1", 10, 17, P::MATCH, "a match"},
    {2, "Level2Step2", 19, 26, P::MATCH, "a match"},
    {3, "Level3Step1", 14, 22, P::STRIPED, "a striped cookie"},
    {3, "Level3Step2", 38, 46, P::FIRES, "the striped cookie set off"},
    {3, "Level3Step3", 18, 26, P::STRIPED, "another striped cookie"},
    {3, "Level3Step4", 26, 34, P::FIRES, "that one set off too"},
    {4, "Level4Step1", 36, 37, P::STRIPED, "four in a line (a striped cookie)"},
    {4, "Level4Step2", 52, 53, P::MATCH, "a match"},
    {5, "Level5Step1", 42, 43, P::CHAIN, "a chain of matches"},
    {6, "Level6Step1", 45, 46, P::MATCH, "a match"},
};

struct Finding {
    bool error;
    std::string text;
};

bool IsLineBreaker(ITEM_TYPE t) { return IsColumnBreaker(t) || IsRowBreaker(t); }

// Plays the tutorial's scripted swaps in order on `games` seeds; a finding per step that fails.
void CheckTutorial(const sim::RunInfo& run, int games, std::vector<Finding>& out) {
    std::vector<const TutorialSwap*> steps;
    for (const TutorialSwap& s : kTutorialSwaps)
        if (s.level == run.setup.level) steps.push_back(&s);
    if (steps.empty()) return;
    std::map<const TutorialSwap*, int> failed;
    std::map<const TutorialSwap*, std::uint64_t> firstSeed;
    for (int g = 0; g < games; ++g) {
        const std::uint64_t seed = sim::GameSeed(run.seed, g);
        play::PlaySession session(run.setup.json, seed, run.setup.path);
        session.loader->level = run.setup.level;
        if (!session.WaitReady()) {
            out.push_back({true, "the board was never ready (seed " + std::to_string(seed) + ")"});
            return;
        }
        const int cols = session.loader->column;
        for (const TutorialSwap* s : steps) {
            const int r = s->from / cols, c = s->from % cols;
            const int di = s->to / cols - r, dj = s->to % cols - c;
            const play::MoveResult move = session.Swap(r, c, di, dj);
            int lines = 0, made = 0, firedLines = 0;
            for (const play::Created& k : move.created) lines += IsLineBreaker(k.kind);
            for (const auto& [name, count] : move.destroyed) {
                made += count;
                // Destroyed pieces go by their level-file names ("purple_column_breaker").
                if (IsLineBreaker(ItemTypeFromName(name))) firedLines += count;
            }
            bool kept = move.accepted && !move.timedOut;
            if (kept && s->promise == P::STRIPED) kept = lines > 0;
            if (kept && s->promise == P::FIRES) kept = firedLines > 0;
            if (kept && s->promise == P::CHAIN) kept = made >= 6;
            if (!kept && failed[s]++ == 0) firstSeed[s] = seed;
            if (!move.accepted || move.timedOut) break;  // the script cannot go on
            session.engine->RunUntil(
                [&] { return session.Ready() || session.board->state == GAME_STATE::OPENING_POPUP; },
                play::PlaySession::kRestLimit);
        }
    }
    for (const TutorialSwap* s : steps)
        if (failed[s])
            out.push_back({true, std::string("tutorial step ") + s->step + " (swap of cells " +
                                     std::to_string(s->from) + " and " + std::to_string(s->to) + ") did not make " +
                                     s->words + " in " + std::to_string(failed[s]) + " of " + std::to_string(games) +
                                     " games (first: --seed " + std::to_string(firstSeed[s]) + ")"});
}

struct Checked {
    sim::RunInfo run;
    sim::LevelFacts facts;
    nlohmann::ordered_json summary;
    std::vector<Finding> findings;
};

int RunCheck(const Args& args) {
    std::vector<std::string> paths;
    int games = 40, threads = sim::DefaultThreads();
    std::uint64_t seed = 1;
    double easy = 0.7;
    bool strict = false, json = false;
    sim::PLAYER player = sim::PLAYER::LOOKAHEAD;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        const bool more = k + 1 < args.size();
        try {
            if (a == "--games" && more)
                games = std::stoi(args[++k]);
            else if (a == "--seed" && more)
                seed = std::stoull(args[++k]);
            else if (a == "--threads" && more)
                threads = std::max(1, std::stoi(args[++k]));
            else if (a == "--easy" && more)
                easy = std::stod(args[++k]);
            else if (a == "--player" && more) {
                auto p = sim::ParsePlayer(args[++k]);
                if (!p) return UsageError(kCheck);
                player = *p;
            } else if (a == "--strict")
                strict = true;
            else if (a == "--json")
                json = true;
            else if (a.rfind("--", 0) != 0)
                paths.push_back(a);
            else
                return UsageError(kCheck);
        } catch (...) {
            return UsageError(kCheck);
        }
    }
    if (paths.empty() || games < 1) return UsageError(kCheck);
    Log::SetEcho(false);
    std::vector<Checked> levels;
    sim::ProgressBar bar("check", static_cast<int>(paths.size()));
    int unreadable = 0;
    for (const std::string& path : paths) {
        std::string error;
        auto run = sim::LoadRun(path, std::nullopt, player, seed, games, error);
        if (!run) {
            std::cerr << "crumble-level check: " << error << "\n";
            ++unreadable;
            continue;
        }
        Checked c{*run, sim::ReadFacts(run->setup), {}, {}};
        const auto records = sim::PlayGames(c.run, 0, games, threads);
        c.summary = sim::Summarize(c.run, records);
        for (const auto& g : records)
            if (g.Failed())
                c.findings.push_back({true, std::string("game ") + std::to_string(g.index) + " " +
                                                sim::OutcomeName(g.outcome) + ": " +
                                                sim::ReplayCommand(c.run.setup, g)});
        if (c.facts.nodes == 0 || c.facts.movablePieces == 0)
            c.findings.push_back({true, "the board is empty (no cells or no piece to swap)"});
        else if (c.summary["wins"].get<int>() == 0)
            c.findings.push_back({true, "no win in " + std::to_string(games) + " games of the " +
                                            sim::PlayerName(player) + " player: the targets look out of reach"});
        // A file not named by its number plays as level 1 without being level 1: no tutorial to check.
        if (sim::LevelNumberFor(path, std::nullopt, 0) != 0) CheckTutorial(c.run, std::min(games, 20), c.findings);
        levels.push_back(std::move(c));
        bar.Update(static_cast<int>(levels.size()) + unreadable);
    }
    std::sort(levels.begin(), levels.end(),
              [](const Checked& a, const Checked& b) { return a.run.setup.level < b.run.setup.level; });
    // Design concerns that need the numbers of a level, its neighbours or the whole set.
    std::map<std::string, std::string> firstWith;
    std::map<std::string, const Checked*> signatures;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        Checked& c = levels[k];
        const auto& s = c.summary;
        const int wins = s["wins"].get<int>();
        char text[256];
        if (wins > 0 && s["zeroStarWinShare"].get<double>() > 0.02) {
            std::snprintf(text, sizeof text, "%d of %d wins (%.0f %%) earn no star: the 1-star score is too high",
                          s["zeroStarWins"].get<int>(), wins, 100 * s["zeroStarWinShare"].get<double>());
            c.findings.push_back({false, text});
        }
        if (wins >= 10) {
            const int three = c.run.starScores[2], one = c.run.starScores[0];
            const double p10 = s["winScoreP10"].get<double>(), p50 = s["winScoreP50"].get<double>();
            const double p95 = s["score"]["p95"].get<double>();
            if (three > 0 && three < p50) {
                std::snprintf(text, sizeof text,
                              "the 3-star score %d is below the median winning score %.0f: most wins earn 3 stars",
                              three, p50);
                c.findings.push_back({false, text});
            } else if (three > 0 && three > 2 * p95) {
                std::snprintf(text, sizeof text,
                              "the 3-star score %d is over twice the 95th percentile of scores (%.0f): 3 stars are "
                              "out of reach",
                              three, p95);
                c.findings.push_back({false, text});
            }
            if (one > 0 && one > p10) {
                std::snprintf(text, sizeof text,
                              "the 1-star score %d is above the 10th percentile of winning scores (%.0f)", one, p10);
                c.findings.push_back({false, text});
            }
        }
        if (auto [it, fresh] = signatures.emplace(c.facts.signature, &c); !fresh)
            c.findings.push_back({true, "the same board and targets as " + it->second->run.setup.path});
        for (const std::string& m : c.facts.mechanics) {
            if (firstWith.count(m)) continue;
            firstWith[m] = c.run.setup.path;
            if (k == 0) continue;  // the first level checked has nothing before it to compare
            for (std::size_t near : {k - 1, k + 1}) {
                if (near >= levels.size()) continue;
                // Only the levels just before and after in the game's order are its neighbours.
                if (std::abs(levels[near].run.setup.level - c.run.setup.level) != 1) continue;
                const double rate = levels[near].summary["winRate"].get<double>();
                if (rate < easy) {
                    std::snprintf(text, sizeof text,
                                  "\"%s\" first appears here, but its neighbour level %d wins only %.0f %% (below "
                                  "%.0f %%)",
                                  m.c_str(), levels[near].run.setup.level, 100 * rate, 100 * easy);
                    c.findings.push_back({false, text});
                }
            }
        }
    }
    int errors = unreadable, warnings = 0;
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const Checked& c : levels) {
        nlohmann::ordered_json row;
        row["level"] = c.run.setup.path;
        row["levelNumber"] = c.run.setup.level;
        row["winRate"] = c.summary["winRate"];
        row["mechanics"] = c.facts.mechanics;
        nlohmann::ordered_json e = nlohmann::ordered_json::array(), w = nlohmann::ordered_json::array();
        for (const Finding& f : c.findings) {
            const bool isError = f.error || strict;
            (isError ? e : w).push_back(f.text);
            (isError ? errors : warnings) += 1;
            if (!json) std::cout << c.run.setup.path << ": " << (isError ? "error: " : "warning: ") << f.text << "\n";
        }
        row["errors"] = e;
        row["warnings"] = w;
        all.push_back(row);
    }
    if (json)
        std::cout << all.dump() << "\n";
    else
        std::cout << levels.size() << " levels checked (" << games << " games each, " << sim::PlayerName(player)
                  << " player, seed " << seed << "): " << errors << " errors, " << warnings << " warnings\n";
    return errors > 0 ? 1 : 0;
}

}  // namespace
}  // namespace crumble::leveltool
