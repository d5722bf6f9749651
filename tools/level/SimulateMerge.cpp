// `crumble-level merge`: combines the shard files of `simulate --shard K/N` (played anywhere, in any
// order) into the report that one whole run gives.
#include <fstream>
#include <iostream>

#include "Command.h"
#include "SimulateRun.h"

namespace crumble::leveltool {
namespace {

int RunMerge(const Args& args);

const Command kMerge{"merge", "merge SHARDS.json... [--games-out FILE.csv] [--json]",
                     "combine the outputs of `simulate --shard K/N` (every slice once) into the report of the "
                     "whole run",
                     &RunMerge};
CRUMBLE_LEVEL_COMMAND(kMerge);

int RunMerge(const Args& args) {
    std::vector<std::string> files;
    std::string gamesOut;
    bool json = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (args[k] == "--json")
            json = true;
        else if (args[k] == "--games-out" && k + 1 < args.size())
            gamesOut = args[++k];
        else if (args[k].rfind("--", 0) != 0)
            files.push_back(args[k]);
        else
            return UsageError(kMerge);
    }
    if (files.empty()) return UsageError(kMerge);
    std::optional<sim::Shard> whole;
    std::vector<int> seen;
    // A shard is one line: a file holds one shard or many (the gathered output of a batch).
    std::vector<std::pair<std::string, std::string>> docs;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << "crumble-level merge: " << file << ": cannot read the file\n";
            return 1;
        }
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (line.find_first_not_of(" \t\r") != std::string::npos)
                docs.emplace_back(file + ":" + std::to_string(number), line);
    }
    if (docs.empty()) {
        std::cerr << "crumble-level merge: no shard in " << files.front() << "\n";
        return 1;
    }
    for (const auto& [path, text] : docs) {
        std::string error;
        std::optional<sim::Shard> shard;
        try {
            shard = sim::ReadShard(nlohmann::json::parse(text), error);
        } catch (const std::exception&) {
            error = "not JSON";
        }
        if (!shard) {
            std::cerr << "crumble-level merge: " << path << ": " << error << "\n";
            return 1;
        }
        if (!whole) {
            whole = sim::Shard{shard->run, 0, shard->shards, {}};
            seen.assign(static_cast<std::size_t>(shard->shards) + 1, 0);
            whole->games.resize(static_cast<std::size_t>(shard->run.games));
        }
        const sim::RunInfo& a = whole->run;
        const sim::RunInfo& b = shard->run;
        if (a.setup.path != b.setup.path || a.setup.level != b.setup.level || a.setup.player != b.setup.player ||
            a.setup.onCore != b.setup.onCore || a.setup.stock != b.setup.stock || a.seed != b.seed ||
            a.games != b.games || a.moves != b.moves || shard->shards != whole->shards) {
            std::cerr << "crumble-level merge: " << path << ": a shard of another run (level, player, rules, seed, "
                      << "games or number of shards differ from " << files.front() << ")\n";
            return 1;
        }
        if (shard->shard < 1 || shard->shard > shard->shards || seen[static_cast<std::size_t>(shard->shard)]++) {
            std::cerr << "crumble-level merge: " << path << ": shard " << shard->shard << "/" << shard->shards
                      << " given twice or out of range\n";
            return 1;
        }
        const auto [first, last] = sim::ShardRange(a.games, shard->shard, shard->shards);
        if (static_cast<int>(shard->games.size()) != last - first) {
            std::cerr << "crumble-level merge: " << path << ": holds " << shard->games.size()
                      << " games, its slice has " << last - first << "\n";
            return 1;
        }
        for (std::size_t k = 0; k < shard->games.size(); ++k) {
            sim::GameRecord& g = shard->games[k];
            if (g.index != first + static_cast<int>(k)) {
                std::cerr << "crumble-level merge: " << path << ": game " << g.index << " is out of its slice\n";
                return 1;
            }
            whole->games[static_cast<std::size_t>(g.index)] = std::move(g);
        }
    }
    for (int k = 1; k <= whole->shards; ++k)
        if (!seen[static_cast<std::size_t>(k)]) {
            std::cerr << "crumble-level merge: shard " << k << "/" << whole->shards << " is missing\n";
            return 1;
        }
    const sim::RunInfo& run = whole->run;
    if (!gamesOut.empty()) {
        std::ofstream csv(gamesOut, std::ios::binary);
        csv << sim::GamesCsvHeader();
        for (const auto& g : whole->games) csv << sim::GamesCsvRow(run, g);
        if (!csv) {
            std::cerr << "crumble-level merge: cannot write " << gamesOut << "\n";
            return 1;
        }
    }
    if (json)
        std::cout << sim::Summarize(run, whole->games).dump() << "\n";
    else
        std::cout << sim::ReadableReport(sim::Summarize(run, whole->games));
    return sim::ReportFailures("merge", run, whole->games);
}

}  // namespace
}  // namespace crumble::leveltool
