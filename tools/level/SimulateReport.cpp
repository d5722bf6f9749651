// `crumble-level report`: simulates a set of levels and writes the difficulty curve: a table
// (levels.csv, levels.json) and its picture (curve.png, curve.svg, drawn by
// tools/levels/plot_curve.py with matplotlib).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
#define CRUMBLE_SOURCE_DIR "."
#endif

namespace crumble::leveltool {
namespace {

int RunReport(const Args& args);

const Command kReport{
    "report",
    "report LEVEL.json... --out DIR [--games N] [--seed S] [--player P] [--compare P] [--aims FILE] [--threads N] "
    "[--rules core|engine] "
    "[--no-plot]",
    "simulate every level (default 200 games, greedy player; --compare adds a second player and the gap) and "
    "write DIR/levels.csv, DIR/levels.json and the curve DIR/curve.png and .svg, with each level's aim from "
    "aims.json beside the levels (or FILE)",
    &RunReport};
CRUMBLE_LEVEL_COMMAND(kReport);

// Runs the plotting script without a shell, so no path is ever read as a command. Debian's own
// Python comes first: its matplotlib is the one the project installs.
int RunPlot(const std::string& script, const std::string& table, const std::string& outStem) {
    const char* python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        execlp(python, python, script.c_str(), table.c_str(), outStem.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string CsvField(const nlohmann::ordered_json& v) {
    if (v.is_null()) return "";
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.find_first_of(",\"\n") == std::string::npos) return s;
        std::string out = "\"";
        for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
        return out + "\"";
    }
    if (v.is_array()) {
        std::string joined;
        for (const auto& e : v)
            joined += (joined.empty() ? "" : "; ") + (e.is_string() ? e.get<std::string>() : e.dump());
        return CsvField(joined);
    }
    if (v.is_boolean()) return v.get<bool>() ? "1" : "0";
    return v.dump();
}

int RunReport(const Args& args) {
    std::vector<std::string> paths;
    std::string out, aimsPath, plotScript = std::string(CRUMBLE_SOURCE_DIR) + "/tools/levels/plot_curve.py";
    int games = 200, threads = sim::DefaultThreads();
    std::uint64_t seed = 1;
    sim::PLAYER player = sim::PLAYER::GREEDY;
    std::optional<sim::PLAYER> compare;
    bool plot = true;
    sim::RULES rules = sim::kDefaultRules;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        const bool more = k + 1 < args.size();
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
                (a == "--player" ? player : compare.emplace()) = *p;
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
    if (paths.empty() || out.empty() || games < 1) return UsageError(kReport);
    // The aims the rows carry for the table and the picture: one file for all, or the one beside
    // each level's folder.
    std::map<std::string, sim::Aims> aimsFiles;
    auto aimFor = [&](const std::string& path, int level) -> const sim::Aim* {
        const std::string file = aimsPath.empty() ? sim::AimsFileBeside(path) : aimsPath;
        if (file.empty() || !aimsFiles.count(file)) return nullptr;
        const sim::Aims& aims = aimsFiles.at(file);
        auto it = aims.find(level);
        return it == aims.end() ? nullptr : &it->second;
    };
    for (const std::string& path : paths) {
        const std::string file = aimsPath.empty() ? sim::AimsFileBeside(path) : aimsPath;
        if (file.empty() || aimsFiles.count(file)) continue;
        std::string error;
        auto aims = sim::LoadAims(file, error);
        if (!aims) {
            std::cerr << "crumble-level report: " << error << "\n";
            return 1;
        }
        aimsFiles[file] = *aims;
    }
    Log::SetEcho(false);
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::cerr << "crumble-level report: cannot make " << out << ": " << ec.message() << "\n";
        return 1;
    }
    struct Level {
        sim::RunInfo run;
        sim::LevelFacts facts;
        nlohmann::ordered_json main, other;
    };
    std::vector<Level> levels;
    for (const std::string& path : paths) {
        std::string error;
        auto run = sim::LoadRun(path, std::nullopt, player, seed, games, error, rules);
        if (!run) {
            std::cerr << "crumble-level report: " << error << "\n";
            return 1;
        }
        levels.push_back({*run, sim::ReadFacts(run->setup), {}, {}});
    }
    std::stable_sort(levels.begin(), levels.end(),
                     [](const Level& a, const Level& b) { return a.run.setup.level < b.run.setup.level; });
    const int perLevel = games * (compare ? 2 : 1);
    sim::ProgressBar bar("report", static_cast<int>(levels.size()) * perLevel);
    int done = 0, exitCode = 0;
    for (Level& level : levels) {
        const auto records = sim::PlayGames(level.run, 0, games, threads, [&](int n) { bar.Update(done + n); });
        done += games;
        level.main = sim::Summarize(level.run, records);
        exitCode = std::max(exitCode, sim::ReportFailures("report", level.run, records));
        if (compare) {
            sim::RunInfo other = level.run;
            other.setup.player = *compare;
            const auto second = sim::PlayGames(other, 0, games, threads, [&](int n) { bar.Update(done + n); });
            done += games;
            level.other = sim::Summarize(other, second);
            exitCode = std::max(exitCode, sim::ReportFailures("report", other, second));
        }
    }
    // First appearances follow the order of the levels reported.
    std::set<std::string> seen;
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
        if (compare) {
            r["comparePlayer"] = level.other["player"];
            r["compareWinRate"] = level.other["winRate"];
            r["compareWinRateLow"] = level.other["winRateLow"];
            r["compareWinRateHigh"] = level.other["winRateHigh"];
            // How much the stronger play gains: large for a level that rewards skill, small for luck.
            r["gap"] = std::round(10000 * (level.other["winRate"].get<double>() - s["winRate"].get<double>())) / 10000;
        }
        nlohmann::ordered_json colours = nlohmann::ordered_json::array();
        for (int c : level.facts.colours) colours.push_back(std::string(ColorName(c)));
        r["colours"] = colours;
        r["starScores"] = level.run.starScores;
        // Named by its number, a level may have an aim; every row has the fields, so the CSV's
        // columns line up.
        const sim::Aim* aim = sim::LevelNumberFor(level.run.setup.path, std::nullopt, 0) != 0
                                  ? aimFor(level.run.setup.path, level.run.setup.level)
                                  : nullptr;
        const nlohmann::ordered_json none(nullptr);
        r["aimWin"] = aim ? nlohmann::ordered_json{aim->win.low, aim->win.high} : none;
        r["aimBest5MovesUsed"] = aim && aim->best5 ? nlohmann::ordered_json{aim->best5->low, aim->best5->high} : none;
        r["role"] = aim && !aim->role.empty() ? nlohmann::ordered_json(aim->role) : none;
        r["tutorial"] = level.facts.tutorial;
        nlohmann::ordered_json first = nlohmann::ordered_json::array();
        for (const std::string& m : level.facts.mechanics)
            if (seen.insert(m).second) first.push_back(m);
        r["firstAppearance"] = first;
        r["mechanics"] = level.facts.mechanics;
        rows.push_back(r);
    }
    nlohmann::ordered_json doc;
    doc["games"] = games;
    doc["seed"] = seed;
    doc["player"] = sim::PlayerName(player);
    doc["rules"] = rules == sim::RULES::CORE ? "core" : "engine";
    if (compare) doc["comparePlayer"] = sim::PlayerName(*compare);
    doc["levels"] = rows;
    const std::string tablePath = (std::filesystem::path(out) / "levels.json").string();
    const std::string csvPath = (std::filesystem::path(out) / "levels.csv").string();
    {
        std::ofstream json(tablePath, std::ios::binary);
        json << doc.dump(1) << "\n";
        std::ofstream csv(csvPath, std::ios::binary);
        bool header = true;
        for (const auto& r : rows) {
            std::string line;
            if (header) {
                for (auto it = r.begin(); it != r.end(); ++it) line += (line.empty() ? "" : ",") + it.key();
                csv << line << "\n";
                line.clear();
                header = false;
            }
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
