// `crumble-level simulate`: plays a level many times with a simulated player on the headless
// backend and reports how hard it is: win rate with its interval, attempts per success, the
// spread of moves, targets, stars and scores, and the games that failed to finish (with replays).
#include <fstream>
#include <iostream>

#include "Command.h"
#include "SimulateRun.h"
#include "platform/Log.h"

namespace crumble::leveltool {
namespace {

// Turns the command line into a run, plays its games and prints one report. The option loop fills
// local settings and checks them; the level is loaded after that, and stock and budget are put
// into the run's setup before the first game. Then either one game is replayed from its exact seed
// or a range of game numbers is played on several threads. The records go to the optional CSV
// file, to stdout in one of three forms, and last to the failure report, which gives the exit
// code. Loading and CSV errors return 1.
int RunSimulate(const Args& args);

// The defaults named in this text are written by hand, so they have to be changed together with
// the initial values in RunSimulate. A new option likewise needs both a mention here and a branch
// in the loop.
const Command kSimulate{
    "simulate",
    "simulate LEVEL.json [--games N] [--seed S | --game-seed G] [--player random|greedy|lookahead|search] "
    "[--budget N] [--stock N] "
    "[--level N] "
    "[--threads N] [--rules core|engine] "
    "[--shard K/N] [--games-out FILE.csv] [--json]",
    "play N games (default 200) with a simulated player (default greedy) and report the win rate with its 95 % "
    "interval and the spread of moves, targets, stars and scores; --shard writes one slice of the games for "
    "`merge`; --rules core (the default) plays the rules core (no frames), engine the play screen headless; "
    "--budget sets the search player's rollouts per move (default 100); --stock gives the "
    "lookahead player N of each in-play booster; exits 3 (timeouts, stuck games) or 4 (a "
    "broken board) with their replays",
    &RunSimulate};
CRUMBLE_LEVEL_COMMAND(kSimulate);

int RunSimulate(const Args& args) {
    std::string path, gamesOut;
    // shards stays 0 unless --shard is given, and the code below uses that as the test for a
    // sharded run.
    int games = 200, threads = sim::DefaultThreads(), shard = 0, shards = 0;
    std::uint64_t seed = 1;
    std::optional<int> level;
    std::optional<std::uint64_t> gameSeed;  // one game with exactly this seed (a replay)
    sim::PLAYER player = sim::PLAYER::GREEDY;
    bool json = false;
    // 0 means that no --budget was given, since the option itself refuses values below 1.
    int stock = 0, budget = 0;
    sim::RULES rules = sim::kDefaultRules;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        // True when another argument follows to serve as the value. An option at the very end
        // without its value, such as a last "--games", matches no branch and ends in the usage
        // error.
        const bool more = k + 1 < args.size();
        try {
            if (a == "--json") {
                json = true;
            } else if (a == "--games" && more) {
                games = std::stoi(args[++k]);
            } else if (a == "--seed" && more) {
                seed = std::stoull(args[++k]);
            } else if (a == "--game-seed" && more) {
                gameSeed = std::stoull(args[++k]);
            } else if (a == "--level" && more) {
                level = std::stoi(args[++k]);
                if (*level < 1) return UsageError(kSimulate);
            } else if (a == "--threads" && more) {
                threads = std::stoi(args[++k]);
                if (threads < 1) return UsageError(kSimulate);
            } else if (a == "--player" && more) {
                auto p = sim::ParsePlayer(args[++k]);
                // k has already moved on to the value, so args[k] in the message is the word the
                // user typed.
                if (!p) {
                    std::cerr << "crumble-level simulate: unknown player \"" << args[k]
                              << "\" (random, greedy, lookahead or search)\n";
                    return 2;
                }
                player = *p;
            } else if (a == "--rules" && more) {
                auto r = sim::ParseRules(args[++k]);
                if (!r) return UsageError(kSimulate);
                rules = *r;
            } else if (a == "--shard" && more) {
                if (!sim::ParseShard(args[++k], shard, shards)) {
                    std::cerr << "crumble-level simulate: bad shard \"" << args[k] << "\" (want K/N, 1 <= K <= N)\n";
                    return 2;
                }
            } else if (a == "--budget" && more) {
                budget = std::stoi(args[++k]);
                if (budget < 1) return UsageError(kSimulate);
            } else if (a == "--stock" && more) {
                stock = std::stoi(args[++k]);
                if (stock < 0) return UsageError(kSimulate);
            } else if (a == "--games-out" && more) {
                gamesOut = args[++k];
            } else if (path.empty() && a.rfind("--", 0) != 0) {
                // rfind with position 0 tests just the start of the word. The first argument
                // without a leading "--" is the level path; a second one finds path already filled
                // and is a usage error.
                path = a;
            } else {
                return UsageError(kSimulate);
            }
        } catch (...) {
            // std::stoi and std::stoull throw on text that is not a number and on values out of
            // range, so "--games abc" ends here.
            return UsageError(kSimulate);
        }
    }
    // Checked after the loop so that the order of the options does not matter. A replay is a
    // single exact game, which leaves nothing to split into shards.
    if (path.empty() || games < 1 || (gameSeed && shards)) return UsageError(kSimulate);
    Log::SetEcho(false);
    std::string error;
    auto run = sim::LoadRun(path, level, player, seed, games, error, rules);
    if (!run) {
        std::cerr << "crumble-level simulate: " << error << "\n";
        return 1;
    }
    // LoadRun does not take these two, so they must be set before either way of playing reads the
    // setup.
    run->setup.stock = stock;
    run->setup.budget = budget;
    std::vector<sim::GameRecord> records;
    if (gameSeed) {
        // The run is rewritten to describe the single replayed game, because the CSV and the
        // reports below read it too. Any --games or --seed value is overridden.
        run->games = 1;
        run->seed = *gameSeed;
        records.push_back(sim::PlayGame(run->setup, 0, *gameSeed));
    } else {
        // The range is half open: 200 games without shards give 0 to 200, and last - first is the
        // number played. For a shard the progress bar counts just its own slice.
        const auto [first, last] = shards ? sim::ShardRange(games, shard, shards) : std::pair{0, games};
        sim::ProgressBar bar("simulate " + path, last - first);
        records = sim::PlayGames(*run, first, last, threads, [&](int done) { bar.Update(done); });
    }
    if (!gamesOut.empty()) {
        std::ofstream csv(gamesOut, std::ios::binary);
        csv << sim::GamesCsvHeader();
        for (const auto& g : records) csv << sim::GamesCsvRow(*run, g);
        // A stream that failed to open stays failed and ignores later writes, so this one test
        // covers the opening as well as the rows. On failure the command ends without printing a
        // report.
        if (!csv) {
            std::cerr << "crumble-level simulate: cannot write " << gamesOut << "\n";
            return 1;
        }
    }
    // A shard document takes precedence over --json, so giving both still prints one document.
    if (shards)
        std::cout << sim::ShardDocument(*run, shard, shards, records).dump() << "\n";
    else if (json)
        std::cout << sim::Summarize(*run, records).dump() << "\n";
    else
        std::cout << sim::ReadableReport(sim::Summarize(*run, records));
    // Comes after the report, so the results are printed even when failed games make the exit code
    // non-zero.
    return sim::ReportFailures("simulate", *run, records);
}

}  // namespace
}  // namespace crumble::leveltool
