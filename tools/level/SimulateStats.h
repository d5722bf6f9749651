// The simulator's figures: one run's games summed up into rates with intervals and distributions,
// the report as text or JSON, the per-game table (CSV) and the shard files that merge reads back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SimulateGame.h"

namespace crumble::leveltool::sim {

// The 95 % Wilson score interval of k successes in n trials (0..1 each).
struct Interval {
    double low = 0, high = 0;
};
// `z` widens it: 3.29 gives the 99.9 % interval.
Interval Wilson(int k, int n, double z = 1.959963984540054);

// Linear interpolation between the closest ranks (p in 0..1); 0 for no values.
double Percentile(std::vector<int> values, double p);

// What a run was: the level, the player, the seed and how many games.
struct RunInfo {
    LevelSetup setup;
    std::uint64_t seed = 1;
    int games = 0;
    int moves = 0;                  // the level's moves
    int starScores[3] = {0, 0, 0};  // the scores for one, two and three stars
};

// The report of a whole run, from every game of it in index order.
nlohmann::ordered_json Summarize(const RunInfo& run, const std::vector<GameRecord>& games);
std::string ReadableReport(const nlohmann::ordered_json& summary);

// One CSV row per game, with its replay steps.
std::string GamesCsvHeader();
std::string GamesCsvRow(const RunInfo& run, const GameRecord& game);

// One game as a JSON object, and back (the error names what is wrong).
nlohmann::ordered_json GameJson(const GameRecord& game);
std::optional<GameRecord> GameFromJson(const nlohmann::json& row, std::string& error);

// A shard file: the run, which slice of its games, and their records.
nlohmann::ordered_json ShardDocument(const RunInfo& run, int shard, int shards, const std::vector<GameRecord>& games);
// Reads a shard file back; the error names what is wrong.
struct Shard {
    RunInfo run;
    int shard = 0, shards = 0;
    std::vector<GameRecord> games;
};
std::optional<Shard> ReadShard(const nlohmann::json& doc, std::string& error);

// Shard lines gathered into whole runs: `docs` holds (where, line) pairs, where naming the file and
// line for messages. Shards of one run (level, player, budget, stock) must agree on the seed, the
// games and the number of shards, and every slice must come once; the error names the fault.
// `oneRun`: shards of a second run are an error too.
std::optional<std::vector<Shard>> MergeShards(const std::vector<std::pair<std::string, std::string>>& docs,
                                              std::string& error, bool oneRun = false);
// Reads shard files (one shard a line, any number a file) into (where, line) pairs for MergeShards.
bool ReadShardLines(const std::vector<std::string>& files, std::vector<std::pair<std::string, std::string>>& docs,
                    std::string& error);

// The game indexes of slice k (1-based) of n over `games` games: [first, last).
std::pair<int, int> ShardRange(int games, int k, int n);

// Prints the failed games (timeouts, stuck, broken) with their replay lines to standard error;
// returns the exit code of the run: 0, 3 for timeouts or stuck games, 4 for a broken board.
int ReportFailures(const char* command, const RunInfo& run, const std::vector<GameRecord>& games);

}  // namespace crumble::leveltool::sim
