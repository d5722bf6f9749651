// `crumble-level merge`: combines the shard files of `simulate --shard K/N` (played anywhere, in any
// order) into the report that one whole run gives.
#include <fstream>
#include <iostream>

#include "Command.h"
#include "SimulateRun.h"

namespace crumble::leveltool {
namespace {

// Joins shards of one simulation into a single game list and reports on it as if it had been
// played in one go. Every non-blank input line is one shard; the first sets the run that the
// others are compared with. Each shard is checked for its run, its number, its size and the index
// of each game before its games are moved into their slots. Only when every shard number has been
// seen are the CSV and the report written, so bad input ends with code 1 and no output but the
// message.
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
    // A shard is one line: a file holds one shard or many (the gathered output of a batch).
    std::vector<std::pair<std::string, std::string>> docs;
    std::string error;
    if (!sim::ReadShardLines(files, docs, error)) {
        std::cerr << "crumble-level merge: " << error << "\n";
        return 1;
    }
    auto runs = sim::MergeShards(docs, error, true);
    if (!runs) {
        std::cerr << "crumble-level merge: " << error << "\n";
        return 1;
    }
    const sim::Shard* whole = &runs->front();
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
