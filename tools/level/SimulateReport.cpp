// `crumble-level report`: simulates a set of levels and writes the difficulty curve: a table
// (levels.csv, levels.json) and its picture (curve.png, curve.svg, drawn by
// tools/levels/plot_curve.py with matplotlib).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

#include "Command.h"
#include "SimulateAims.h"
#include "SimulateFacts.h"
#include "SimulateRun.h"
#include "platform/Log.h"

#ifndef CRUMBLE_SOURCE_DIR
// Fallback for a build that doesn't define the source directory: the plot script is then looked
// for relative to the current directory.
#define CRUMBLE_SOURCE_DIR "."
#endif

namespace crumble::leveltool {
namespace {

// Declared ahead of its body because kReport stores its address, while the body in turn passes
// kReport to UsageError.
int RunReport(const Args& args);

const Command kReport{
    "report",
    "report LEVEL.json... --out DIR [--games N] [--seed S] [--player P] [--players P,P...] [--compare P] "
    "[--budget N] [--aims FILE] [--threads N] [--rules core|engine] [--shard K/N | --from SHARDS...] [--no-plot]",
    "simulate every level (default 200 games, the player the aims are written for; --players draws several side by "
    "side with the gap, strongest less weakest; --budget for search) and write DIR/levels.csv, DIR/levels.json and "
    "the curve DIR/curve.png and .svg, with each level's aim from aims.json beside the levels (or FILE); --shard "
    "K/N prints slice K of every level's games for another machine (no DIR), --from reads them back into the report",
    &RunReport};
CRUMBLE_LEVEL_COMMAND(kReport);

// Runs the plotting script without a shell, so no path is ever read as a command. Debian's own
// Python comes first: its matplotlib is the one the project installs.
int RunPlot(const std::string& script, const std::string& table, const std::string& outStem) {
    // The bare name is the fallback: execlp searches PATH for a name without a slash and takes one
    // with a slash as it stands.
    const char* python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // On success this call doesn't return, as the child becomes Python. The arguments are
        // variadic, so the terminating null needs the cast to be passed as a pointer.
        execlp(python, python, script.c_str(), table.c_str(), outStem.c_str(), static_cast<char*>(nullptr));
        // Reached only when Python could not be started. _exit skips the exit handlers and stream
        // flushing inherited from the parent, which would otherwise print buffered output twice;
        // 127 is the shell's code for a command not found.
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    // A script ended by a signal has no exit status and gives -1, so the caller sees a failure
    // there as well.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Turns one JSON value into one CSV cell: null becomes an empty cell, a boolean 1 or 0, a number
// its JSON text, and an array a single joined cell.
std::string CsvField(const nlohmann::ordered_json& v) {
    if (v.is_null()) return "";
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        // Quotes are added only where the text needs them, with inner quotes doubled: a,b stays
        // one cell as "a,b", and 5" becomes "5""".
        if (s.find_first_of(",\"\n") == std::string::npos) return s;
        std::string out = "\"";
        for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
        return out + "\"";
    }
    if (v.is_array()) {
        // Elements are joined with "; " and the result goes through CsvField again as a string, so
        // quoting happens once for the whole cell. [0.4,0.6] gives 0.4; 0.6, which needs no
        // quotes.
        std::string joined;
        for (const auto& e : v)
            joined += (joined.empty() ? "" : "; ") + (e.is_string() ? e.get<std::string>() : e.dump());
        return CsvField(joined);
    }
    if (v.is_boolean()) return v.get<bool>() ? "1" : "0";
    return v.dump();
}

// Runs in stages: read the options, load aims and levels, play the games or take them from shards,
// then summarize, write the table and draw it. Bad player or shard arguments return 2 and failures
// to load or write return 1; games that report failures raise the final code but still get their
// table.
int RunReport(const Args& args) {
    std::vector<std::string> paths, fromShards;
    std::string out, aimsPath, plotScript = std::string(CRUMBLE_SOURCE_DIR) + "/tools/levels/plot_curve.py";
    // shards stays 0 unless --shard is given, and the code below uses that as the test for a shard
    // run.
    int games = 200, threads = sim::DefaultThreads(), budget = sim::kDefaultBudget, shard = 0, shards = 0;
    std::uint64_t seed = 1;
    std::optional<sim::PLAYER> player;
    std::vector<sim::PLAYER> players;
    bool plot = true;
    sim::RULES rules = sim::kDefaultRules;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        // An option that needs a value but stands last on the line matches none of the branches
        // that ask for `more`, so it drops to the final else and gets the usage error.
        const bool more = k + 1 < args.size();
        // std::stoi and std::stoull throw on text that isn't a number or is out of range; the
        // catch below turns that into the usage error.
        try {
            if (a == "--out" && more) {
                out = args[++k];
            } else if (a == "--games" && more) {
                games = std::stoi(args[++k]);
            } else if (a == "--seed" && more) {
                seed = std::stoull(args[++k]);
            } else if (a == "--threads" && more) {
                threads = std::max(1, std::stoi(args[++k]));
            } else if ((a == "--player" || a == "--compare") && more) {
                auto p = sim::ParsePlayer(args[++k]);
                if (!p) {
                    std::cerr << "crumble-level report: unknown player \"" << args[k] << "\"\n";
                    return 2;
                }
                // --player sets the player of the main columns, and a later one replaces an
                // earlier one. --compare only adds to the players drawn, so it can be repeated.
                if (a == "--player")
                    player = *p;
                else
                    players.push_back(*p);
            } else if (a == "--players" && more) {
                if (!sim::ParsePlayers(args[++k], players)) {
                    std::cerr << "crumble-level report: unknown player in \"" << args[k]
                              << "\" (random, greedy, lookahead, search)\n";
                    return 2;
                }
            } else if (a == "--budget" && more) {
                budget = std::stoi(args[++k]);
                if (budget < 1) return UsageError(kReport);
            } else if (a == "--shard" && more) {
                if (!sim::ParseShard(args[++k], shard, shards)) {
                    std::cerr << "crumble-level report: bad shard \"" << args[k] << "\" (want K/N, 1 <= K <= N)\n";
                    return 2;
                }
            } else if (a == "--from" && more) {
                fromShards.push_back(args[++k]);
            } else if (a == "--rules" && more) {
                auto r = sim::ParseRules(args[++k]);
                if (!r) return UsageError(kReport);
                rules = *r;
            } else if (a == "--aims" && more) {
                aimsPath = args[++k];
            } else if (a == "--plot-script" && more) {
                plotScript = args[++k];
            } else if (a == "--no-plot") {
                plot = false;
            } else if (a.rfind("--", 0) != 0) {
                paths.push_back(a);
            } else {
                return UsageError(kReport);
            }
        } catch (...) {
            return UsageError(kReport);
        }
    }
    // A shard run prints to standard output, so it alone may go without --out. It can't be
    // combined with --from, since one plays games and the other reads games already played.
    if (paths.empty() || (out.empty() && !shards) || games < 1 || (shards && !fromShards.empty()))
        return UsageError(kReport);
    // The aims the rows carry for the table and the picture: one file for all, or the one beside
    // each level's folder. The first names the player they are written for.
    std::map<std::string, sim::Aims> aimsFiles;
    // Stays empty when no aims file is loaded; kAimsPlayer then stands in below.
    std::optional<sim::PLAYER> aimsPlayer;
    // Gives null when the level has no aims file or the file has no entry for its number. The
    // pointer leads into aimsFiles, which must not be changed while a caller holds it.
    auto aimFor = [&](const std::string& path, int level) -> const sim::Aim* {
        const std::string file = aimsPath.empty() ? sim::AimsFileBeside(path) : aimsPath;
        if (file.empty() || !aimsFiles.count(file)) return nullptr;
        const sim::Aims& aims = aimsFiles.at(file);
        auto it = aims.find(level);
        return it == aims.end() ? nullptr : &it->second;
    };
    for (const std::string& path : paths) {
        const std::string file = aimsPath.empty() ? sim::AimsFileBeside(path) : aimsPath;
        // Levels that share an aims file load it once, and a level without one is simply reported
        // without an aim.
        if (file.empty() || aimsFiles.count(file)) continue;
        std::string error;
        sim::PLAYER named = sim::kAimsPlayer;
        auto aims = sim::LoadAims(file, error, &named);
        if (!aims) {
            std::cerr << "crumble-level report: " << error << "\n";
            return 1;
        }
        aimsFiles[file] = *aims;
        if (!aimsPlayer) aimsPlayer = named;
    }
    // The player of the main columns: as asked, else the aims' player when it is drawn (or nothing
    // else is), else the strongest drawn. Every player is drawn weakest first, so the gap is the
    // strongest's rate less the weakest's.
    const sim::PLAYER aimed = aimsPlayer.value_or(sim::kAimsPlayer);
    // Picks the main player when --player is absent. With random and greedy drawn and aims written
    // for lookahead, the aimed player isn't among them, so the larger enum value, greedy, is used.
    if (!player)
        player = players.empty() || std::count(players.begin(), players.end(), aimed)
                     ? aimed
                     : *std::max_element(players.begin(), players.end());
    // The main player is added even if already listed, then duplicates are dropped. std::unique
    // removes only neighbouring equals, so the sort has to come first; it also fixes the order of
    // runs, results and columns.
    players.push_back(*player);
    std::sort(players.begin(), players.end());
    players.erase(std::unique(players.begin(), players.end()), players.end());
    Log::SetEcho(false);
    if (!out.empty()) {
        std::error_code ec;
        // Made before any game is played, so an unusable path fails at once and not after a long
        // simulation. A directory that already exists is not an error.
        std::filesystem::create_directories(out, ec);
        if (ec) {
            std::cerr << "crumble-level report: cannot make " << out << ": " << ec.message() << "\n";
            return 1;
        }
    }
    // One row of the report in the making: the loaded run and its facts, then one run and one
    // summary per player under the same index. `main` is a copy of the summary that belongs to the
    // main player.
    struct Level {
        sim::RunInfo run;  // the main player's
        sim::LevelFacts facts;
        std::vector<sim::RunInfo> runs;  // one for each player, in the order of `players`
        std::vector<nlohmann::ordered_json> results;
        nlohmann::ordered_json main;
    };
    std::vector<Level> levels;
    for (const std::string& path : paths) {
        std::string error;
        // Each level is loaded once, for the main player; the other players' runs are copies of
        // it, so they share its seed, game count and setup.
        auto run = sim::LoadRun(path, std::nullopt, *player, seed, games, error, rules);
        if (!run) {
            std::cerr << "crumble-level report: " << error << "\n";
            return 1;
        }
        Level level{*run, sim::ReadFacts(run->setup), {}, {}, {}};
        for (sim::PLAYER p : players) {
            sim::RunInfo each = *run;
            each.setup.player = p;
            // Kept at 0 for the other players, so that --budget doesn't tell their runs apart when
            // shards are matched by budget below.
            each.setup.budget = p == sim::PLAYER::SEARCH ? budget : 0;
            level.runs.push_back(each);
        }
        levels.push_back(std::move(level));
    }
    // Rows follow the level number, and levels with equal numbers keep their command-line order.
    // This must happen before the parts are built, because they point into these elements.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const Level& a, const Level& b) { return a.run.setup.level < b.run.setup.level; });
    // Every level and player in one batch of games on one pool of workers; a shard plays its slice of
    // each run, so the machines of a spread report share every level alike.
    std::vector<sim::BatchPart> parts;
    // Each part points at a RunInfo inside `levels`, so that vector must not grow or be reordered
    // from here on. With --from the parts aren't played; they serve as the list of runs to look
    // for.
    for (const Level& level : levels)
        for (const sim::RunInfo& r : level.runs) {
            const auto [first, last] = shards ? sim::ShardRange(games, shard, shards) : std::pair{0, games};
            parts.push_back({&r, first, last});
        }
    // records[k] holds the games of parts[k] in both branches below; the failure check, the shard
    // output and the summaries rely on that pairing.
    std::vector<std::vector<sim::GameRecord>> records;
    const auto started = std::chrono::steady_clock::now();
    if (fromShards.empty()) {
        int total = 0;
        for (const auto& p : parts) total += p.last - p.first;
        sim::ProgressBar bar("report", total);
        records = sim::PlayBatch(
            parts, threads, [&](int n) { bar.Update(n); }, false);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // In a shard run this line goes to standard error, because standard output carries the
        // shard documents. The worker count shown is capped by the number of games: 8 threads for
        // 3 games reads as 3.
        char text[160];
        std::snprintf(text, sizeof text, "played %d games (%zu levels, %zu players) in %.1f s on %d workers\n", total,
                      levels.size(), players.size(), seconds, std::min(threads, std::max(1, total)));
        (shards ? std::cerr : std::cout) << text;
    } else {
        // The games of the shards, run by run as this command line would play them.
        std::vector<std::pair<std::string, std::string>> docs;
        std::string error;
        std::optional<std::vector<sim::Shard>> merged;
        // Merging is tried only if the lines could be read; either step leaves its message in
        // `error` and `merged` empty.
        if (sim::ReadShardLines(fromShards, docs, error)) merged = sim::MergeShards(docs, error);
        if (!merged) {
            std::cerr << "crumble-level report: " << error << "\n";
            return 1;
        }
        for (const sim::BatchPart& p : parts) {
            const sim::RunInfo& want = *p.run;
            // Seed and game count are left out of this search and checked after it, so the message
            // can tell a missing run from one played with other settings.
            const auto it = std::find_if(merged->begin(), merged->end(), [&](const sim::Shard& s) {
                return s.run.setup.path == want.setup.path && s.run.setup.level == want.setup.level &&
                       s.run.setup.player == want.setup.player && s.run.setup.budget == want.setup.budget &&
                       s.run.setup.stock == want.setup.stock && s.run.setup.onCore == want.setup.onCore;
            });
            if (it == merged->end() || it->run.seed != want.seed || it->run.games != want.games) {
                std::cerr << "crumble-level report: the shards hold " << (it == merged->end() ? "no" : "another")
                          << " run of " << want.setup.path << " with the " << sim::PlayerName(want.setup.player)
                          << " player, " << want.games << " games of seed " << want.seed
                          << " (make the shards with the same levels, --games, --seed, --players and --budget)\n";
                return 1;
            }
            // Added in the order of `parts`, whatever order the shards came in.
            records.push_back(it->games);
        }
    }
    int exitCode = 0;
    // The highest code of all the runs is kept. A run with failures doesn't stop the others or the
    // report.
    for (std::size_t k = 0; k < parts.size(); ++k)
        exitCode = std::max(exitCode, sim::ReportFailures("report", *parts[k].run, records[k]));
    if (shards) {
        // One JSON document per line for each level and player. The run ends here, as a slice of
        // the games isn't summarized.
        for (std::size_t k = 0; k < parts.size(); ++k)
            std::cout << sim::ShardDocument(*parts[k].run, shard, shards, records[k]).dump() << "\n";
        return exitCode;
    }
    // Walks the records in the order the parts were built, levels outside and players inside. With
    // two players, the second level's results are records 2 and 3.
    std::size_t at = 0;
    for (Level& level : levels)
        for (std::size_t p = 0; p < players.size(); ++p, ++at) {
            level.results.push_back(sim::Summarize(level.runs[p], records[at]));
            if (players[p] == *player) level.main = level.results.back();
        }
    // First appearances follow the order of the levels reported.
    std::set<std::string> seen;
    // ordered_json keeps keys in the order they are added, so the assignments below also decide
    // the order of the CSV columns.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const Level& level : levels) {
        const auto& s = level.main;
        nlohmann::ordered_json r;
        r["levelNumber"] = level.run.setup.level;
        r["level"] = level.run.setup.path;
        r["moves"] = level.run.moves;
        r["player"] = s["player"];
        r["winRate"] = s["winRate"];
        r["winRateLow"] = s["winRateLow"];
        r["winRateHigh"] = s["winRateHigh"];
        r["attemptsPerSuccess"] = s["attemptsPerSuccess"];
        r["best5MovesUsed"] = s["best5MovesUsed"];
        r["movesUsedP50"] = s["movesUsed"]["p50"];
        r["meanMovesLeft"] = s["meanMovesLeft"];
        r["meanStars"] = s["meanStars"];
        r["zeroStarWinShare"] = s["zeroStarWinShare"];
        r["stars"] = s["stars"];  // wins by 0, 1, 2 and 3 stars
        r["luck"] = s["luck"];
        r["timeouts"] = s["timeouts"];
        r["stuck"] = s["stuck"];
        r["inconsistent"] = s["inconsistent"];
        // Each player side by side, and how much the strongest gains over the weakest: large for a
        // level that rewards skill, small for one that luck decides whatever the play.
        for (std::size_t p = 0; p < players.size(); ++p) {
            const std::string name = sim::PlayerName(players[p]);
            r[name + "WinRate"] = level.results[p]["winRate"];
            r[name + "WinRateLow"] = level.results[p]["winRateLow"];
            r[name + "WinRateHigh"] = level.results[p]["winRateHigh"];
        }
        // Present in all rows or in none, as the players are the same for each level. Rounded to
        // four decimals: rates of 0.81236 and 0.31 differ by 0.50236, which becomes 0.5024.
        if (players.size() > 1)
            r["gap"] = std::round(10000 * (level.results.back()["winRate"].get<double>() -
                                           level.results.front()["winRate"].get<double>())) /
                       10000;
        nlohmann::ordered_json colours = nlohmann::ordered_json::array();
        for (int c : level.facts.colours) colours.push_back(std::string(ColorName(c)));
        r["colours"] = colours;
        r["starScores"] = level.run.starScores;
        // Named by its number, a level may have an aim; every row has the fields, so the CSV's
        // columns line up.
        const sim::Aim* aim = sim::LevelNumberFor(level.run.setup.path, std::nullopt, 0) != 0
                                  ? aimFor(level.run.setup.path, level.run.setup.level)
                                  : nullptr;
        // A typed null, so that both arms of the conditionals below are JSON values; it ends up as
        // an empty CSV cell.
        const nlohmann::ordered_json none(nullptr);
        r["aimWin"] = aim ? nlohmann::ordered_json{aim->win.low, aim->win.high} : none;
        r["aimBest5MovesUsed"] = aim && aim->best5 ? nlohmann::ordered_json{aim->best5->low, aim->best5->high} : none;
        r["role"] = aim && !aim->role.empty() ? nlohmann::ordered_json(aim->role) : none;
        r["tutorial"] = level.facts.tutorial;
        // Created as an array so that a level with nothing new shows [] and not null.
        nlohmann::ordered_json first = nlohmann::ordered_json::array();
        // insert reports true only for a name not met in an earlier row. If the first level has A
        // and the second A and B, the second row lists just B here but both under mechanics.
        for (const std::string& m : level.facts.mechanics)
            if (seen.insert(m).second) first.push_back(m);
        r["firstAppearance"] = first;
        r["mechanics"] = level.facts.mechanics;
        rows.push_back(r);
    }
    nlohmann::ordered_json doc;
    doc["games"] = games;
    doc["seed"] = seed;
    doc["player"] = sim::PlayerName(*player);
    nlohmann::ordered_json drawn = nlohmann::ordered_json::array();
    for (sim::PLAYER p : players) drawn.push_back(sim::PlayerName(p));
    doc["players"] = drawn;
    // Recorded only when the search player is drawn, since the other players' runs don't use it.
    if (std::count(players.begin(), players.end(), sim::PLAYER::SEARCH)) doc["budget"] = budget;
    doc["rules"] = rules == sim::RULES::CORE ? "core" : "engine";
    doc["levels"] = rows;
    const std::string tablePath = (std::filesystem::path(out) / "levels.json").string();
    const std::string csvPath = (std::filesystem::path(out) / "levels.csv").string();
    {
        // The streams live in this inner block so that both files are flushed and closed before
        // the plot script opens levels.json.
        std::ofstream json(tablePath, std::ios::binary);
        json << doc.dump(1) << "\n";
        std::ofstream csv(csvPath, std::ios::binary);
        bool header = true;
        // The header comes from the first row's keys, so each row must hold the same keys in the
        // same order; optional values are therefore written as null and not left out.
        for (const auto& r : rows) {
            std::string line;
            if (header) {
                for (auto it = r.begin(); it != r.end(); ++it) line += (line.empty() ? "" : ",") + it.key();
                csv << line << "\n";
                line.clear();
                header = false;
            }
            // The separator depends on the position and not on whether `line` is empty, as in the
            // header, because a first cell that is itself empty would otherwise lose its comma.
            for (auto it = r.begin(); it != r.end(); ++it) line += (it == r.begin() ? "" : ",") + CsvField(it.value());
            csv << line << "\n";
        }
        if (!json || !csv) {
            std::cerr << "crumble-level report: cannot write the table in " << out << "\n";
            return 1;
        }
    }
    std::cout << "table: " << csvPath << ", " << tablePath << "\n";
    if (plot) {
        const std::string stem = (std::filesystem::path(out) / "curve").string();
        const int code = RunPlot(plotScript, tablePath, stem);
        // 127 here can mean that Python wasn't found, and -1 that the process couldn't be started
        // or was killed. The table stays on disk, but the command still returns at least 1.
        if (code != 0) {
            std::cerr << "crumble-level report: the plot script " << plotScript << " failed (" << code
                      << "); the table is written (install python3-matplotlib, or use --no-plot)\n";
            return std::max(exitCode, 1);
        }
        std::cout << "curve: " << stem << ".png, " << stem << ".svg\n";
    }
    return exitCode;
}

}  // namespace
}  // namespace crumble::leveltool
