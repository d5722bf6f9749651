// Sums a run's games up into the simulator's report, and writes and reads its per-game forms.
#include "SimulateStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace crumble::leveltool::sim {

// Turns game records into a summary with win rates, percentiles and means, and that summary into
// text. The same records also go out as CSV rows, JSON rows and shard documents, and the JSON
// forms can be read back. Merging takes labelled shard texts, groups them by run, checks each
// against its slice and puts the games into one list by index, failing at the first fault. The
// JSON keys are the contract between writers and readers, so a key changed on one side must change
// on the other. Failed games are listed on standard error with a replay command.
Interval Wilson(int k, int n, double z) {
    // With no games nothing is known of the rate, so the interval is the whole range, and the
    // divisions by n are avoided.
    if (n <= 0) return {0, 1};
    // This is the Wilson score interval, which pulls the centre towards one half when games are
    // few. For 5 wins in 10 games and z = 1.96, z2n is 0.384, the centre 0.5 and the half width
    // 0.263, so the result is about 0.237 to 0.763.
    const double p = static_cast<double>(k) / n, z2n = z * z / n;
    const double centre = (p + z2n / 2) / (1 + z2n);
    const double half = z * std::sqrt(p * (1 - p) / n + z2n / (4.0 * n)) / (1 + z2n);
    Interval out{std::max(0.0, centre - half), std::min(1.0, centre + half)};
    // In exact arithmetic these ends are 0 and 1 already; setting them removes what rounding may
    // leave.
    if (k == 0) out.low = 0;
    if (k == n) out.high = 1;
    return out;
}

double Percentile(std::vector<int> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // The rank may fall between two sorted values and is then interpolated. For 10, 20, 40 and p =
    // 0.75 the rank is 1.5, which gives 20 + 0.5 * 20 = 30. p must lie between 0 and 1 to stay
    // inside the list.
    const double at = p * static_cast<double>(values.size() - 1);
    const auto lo = static_cast<std::size_t>(std::floor(at));
    const auto hi = static_cast<std::size_t>(std::ceil(at));
    return values[lo] + (at - static_cast<double>(lo)) * (values[hi] - values[lo]);
}

namespace {

// Rounded to a number of decimals, so the report reads cleanly and compares byte for byte.
double Round(double x, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(x * scale) / scale;
}

nlohmann::ordered_json Spread(const std::vector<int>& values) {
    nlohmann::ordered_json out;
    // The ordered JSON type keeps the percentiles in this order. An empty list gives zeros, as
    // Percentile does.
    for (auto [name, p] : {std::pair{"p5", 0.05}, std::pair{"p25", 0.25}, std::pair{"p50", 0.5}, std::pair{"p75", 0.75},
                           std::pair{"p95", 0.95}})
        out[name] = Round(Percentile(values, p), 2);
    return out;
}

double Mean(const std::vector<int>& values) {
    if (values.empty()) return 0;
    // Adding in double keeps a long list of large scores from overflowing an int.
    double sum = 0;
    for (int v : values) sum += v;
    return sum / static_cast<double>(values.size());
}

}  // namespace

// One pass splits the games by Won(): whatever is not a win counts as a loss, whether it timed
// out, got stuck or broke. The move lists and winScores hold wins, targetsLeft and lossProgress
// hold losses, and scores holds both.
nlohmann::ordered_json Summarize(const RunInfo& run, const std::vector<GameRecord>& games) {
    const int n = static_cast<int>(games.size());
    int wins = 0, timeouts = 0, stuck = 0, broken = 0, starSum = 0;
    std::array<int, 4> starCounts{};
    std::vector<int> scores, winScores, movesUsed, movesLeft, targetsLeft, lossProgress;
    for (const GameRecord& g : games) {
        timeouts += g.outcome == OUTCOME::TIMEOUT;
        stuck += g.outcome == OUTCOME::STUCK;
        broken += g.outcome == OUTCOME::BROKEN;
        scores.push_back(g.score);
        if (g.Won()) {
            ++wins;
            starSum += g.stars;
            // The clamp keeps the index within the four counters, while starSum adds the stars as
            // recorded.
            starCounts[static_cast<std::size_t>(std::clamp(g.stars, 0, 3))] += 1;
            winScores.push_back(g.score);
            movesUsed.push_back(g.movesUsed);
            movesLeft.push_back(g.movesLeft);
        } else {
            // A loss with 3 of 10 targets left has done 70 per cent. Capping the targets left at
            // the total keeps the share from going below 0, and a game without targets adds no
            // progress because there is nothing to divide by.
            targetsLeft.push_back(g.targetsLeft);
            // Per cent of the targets done when the game was lost.
            if (g.targetsTotal > 0)
                lossProgress.push_back(static_cast<int>(
                    std::lround(100.0 * (g.targetsTotal - std::min(g.targetsLeft, g.targetsTotal)) / g.targetsTotal)));
        }
    }
    const int losses = n - wins;
    const Interval rate = Wilson(wins, n);
    nlohmann::ordered_json out;
    out["level"] = run.setup.path;
    out["levelNumber"] = run.setup.level;
    out["player"] = PlayerName(run.setup.player);
    // A budget of zero or less stands for the default, so the report shows the number in force.
    // ShardDocument follows the same rule.
    if (run.setup.player == PLAYER::SEARCH) out["budget"] = run.setup.budget > 0 ? run.setup.budget : kDefaultBudget;
    out["rules"] = run.setup.onCore ? "core" : "engine";
    out["games"] = n;
    out["seed"] = run.seed;
    out["moves"] = run.moves;
    out["wins"] = wins;
    out["winRate"] = Round(n ? static_cast<double>(wins) / n : 0.0, 4);
    out["winRateLow"] = Round(rate.low, 4);
    out["winRateHigh"] = Round(rate.high, 4);
    // Tries a player needs for one win, with the interval carried over from the win rate.
    if (wins > 0) {
        out["attemptsPerSuccess"] = Round(static_cast<double>(n) / wins, 2);
        // Taking the reciprocal swaps the ends: a win rate between 0.25 and 0.8 means 1.25 to 4
        // attempts, so the low end comes from rate.high.
        out["attemptsPerSuccessLow"] = Round(1.0 / rate.high, 2);
        out["attemptsPerSuccessHigh"] = rate.low > 0 ? nlohmann::ordered_json(Round(1.0 / rate.low, 2)) : nullptr;
    } else {
        out["attemptsPerSuccess"] = nullptr;
        // Without a win there is no upper limit to give, but the highest plausible rate still sets
        // a lower one: at 0.2 it takes at least 5 attempts.
        out["attemptsPerSuccessLow"] = rate.high > 0 ? nlohmann::ordered_json(Round(1.0 / rate.high, 2)) : nullptr;
        out["attemptsPerSuccessHigh"] = nullptr;
    }
    // Losses count as 0 stars here because the sum is divided by all games; starsPerWin divides
    // the same sum by the wins.
    out["meanStars"] = Round(n ? static_cast<double>(starSum) / n : 0.0, 2);
    out["stars"] = starCounts;
    out["starsPerWin"] = Round(wins ? static_cast<double>(starSum) / wins : 0.0, 2);
    out["zeroStarWins"] = starCounts[0];
    out["zeroStarWinShare"] = Round(wins ? static_cast<double>(starCounts[0]) / wins : 0.0, 4);
    out["movesUsed"] = Spread(movesUsed);
    // The mean of the fewest moves among the best 5 % of all games (the runs the field reads human
    // completion from); empty when fewer games than that were won.
    const int best = std::max(1, static_cast<int>(std::ceil(0.05 * n)));
    // For 150 games best is 8, from 7.5 rounded up, so at least 8 wins are needed and the 8
    // shortest are averaged.
    if (wins >= best) {
        std::vector<int> sorted = movesUsed;
        std::sort(sorted.begin(), sorted.end());
        // movesUsed has one entry per win and wins is at least best, so this can only shorten the
        // list, not pad it with zeros.
        sorted.resize(static_cast<std::size_t>(best));
        out["best5MovesUsed"] = Round(Mean(sorted), 2);
    } else {
        out["best5MovesUsed"] = nullptr;
    }
    out["meanMovesLeft"] = Round(Mean(movesLeft), 2);
    out["movesLeft"] = Spread(movesLeft);
    out["meanTargetsLeft"] = Round(losses ? Mean(targetsLeft) : 0.0, 2);
    out["targetsLeft"] = Spread(targetsLeft);
    out["lossProgress"] = Spread(lossProgress);
    // Luck: how far apart the wins lie, as a share of the level's moves (p95 - p5 of moves used).
    out["luck"] = Round(run.moves > 0 && !movesUsed.empty()
                            ? (Percentile(movesUsed, 0.95) - Percentile(movesUsed, 0.05)) / run.moves
                            : 0.0,
                        3);
    out["medianScore"] = Percentile(scores, 0.5);
    out["score"] = Spread(scores);
    out["winScoreP10"] = Percentile(winScores, 0.1);
    out["winScoreP50"] = Percentile(winScores, 0.5);
    out["winScoreP90"] = Percentile(winScores, 0.9);
    out["timeouts"] = timeouts;
    out["stuck"] = stuck;
    out["inconsistent"] = broken;
    return out;
}

// Works from the summary's JSON alone, so the keys read here must be those Summarize sets; the
// rules key has a fallback.
std::string ReadableReport(const nlohmann::ordered_json& s) {
    auto num = [](const nlohmann::ordered_json& v, int digits) {
        // Null marks a figure that does not exist, such as attempts per success without a win, and
        // prints as a dash.
        if (v.is_null()) return std::string("-");
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.*f", digits, v.get<double>());
        return std::string(buf);
    };
    auto spread = [&](const nlohmann::ordered_json& v) {
        return num(v["p5"], 0) + " / " + num(v["p25"], 0) + " / " + num(v["p50"], 0) + " / " + num(v["p75"], 0) +
               " / " + num(v["p95"], 0);
    };
    std::ostringstream o;
    o << s["level"].get<std::string>() << " (level " << s["levelNumber"] << ", " << s["moves"]
      << " moves): " << s["games"] << " games, player " << s["player"].get<std::string>() << ", rules "
      << s.value("rules", std::string("engine")) << ", seed " << s["seed"] << "\n";
    // The summary stores rates as shares of 1, so 0.4567 is printed as 45.7 %.
    o << "  won " << s["wins"] << " (" << num(100 * s["winRate"].get<double>(), 1) << " %, 95 % interval "
      << num(100 * s["winRateLow"].get<double>(), 1) << " to " << num(100 * s["winRateHigh"].get<double>(), 1)
      << " %), attempts per success " << num(s["attemptsPerSuccess"], 2) << "\n";
    o << "  moves used on a win (p5 / p25 / median / p75 / p95): " << spread(s["movesUsed"])
      << ", best 5 % of games: " << num(s["best5MovesUsed"], 1) << ", luck " << num(s["luck"], 2) << "\n";
    o << "  moves left on a win: mean " << num(s["meanMovesLeft"], 1) << " (" << spread(s["movesLeft"]) << ")\n";
    o << "  targets left on a loss: mean " << num(s["meanTargetsLeft"], 1) << " (" << spread(s["targetsLeft"])
      << "), per cent done " << spread(s["lossProgress"]) << "\n";
    const auto& st = s["stars"];
    o << "  stars: mean " << num(s["meanStars"], 2) << " (a loss counts 0), per win " << num(s["starsPerWin"], 2)
      << ", wins by stars 0/1/2/3: " << st[0] << " " << st[1] << " " << st[2] << " " << st[3] << " (0-star share "
      << num(100 * s["zeroStarWinShare"].get<double>(), 1) << " %)\n";
    o << "  scores (p5 / p25 / median / p75 / p95): " << spread(s["score"]) << "; winning p10 "
      << num(s["winScoreP10"], 0) << ", p50 " << num(s["winScoreP50"], 0) << ", p90 " << num(s["winScoreP90"], 0)
      << "\n";
    o << "  timeouts " << s["timeouts"] << ", stuck " << s["stuck"] << ", inconsistent boards " << s["inconsistent"]
      << "\n";
    return o.str();
}

std::string GamesCsvHeader() {
    // The column order must match the order in which GamesCsvRow joins its fields.
    return "level,levelNumber,player,game,seed,outcome,stars,movesUsed,movesLeft,targetsLeft,targetsTotal,score,"
           "swaps\n";
}

std::string GamesCsvRow(const RunInfo& run, const GameRecord& g) {
    std::string swaps;
    // The swaps share one quoted column, parted by spaces, so their number does not change the
    // number of columns.
    for (const auto& s : g.steps) swaps += (swaps.empty() ? "" : " ") + s;
    std::string path = run.setup.path;
    // A comma or quote in the path would break the columns, so such a path is put in quotes and
    // its own quotes are doubled: a"b becomes "a""b".
    if (path.find_first_of(",\"") != std::string::npos) {
        std::string quoted = "\"";
        for (char c : path) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        path = quoted + "\"";
    }
    return path + "," + std::to_string(run.setup.level) + "," + PlayerName(run.setup.player) + "," +
           std::to_string(g.index) + "," + std::to_string(g.seed) + "," + OutcomeName(g.outcome) + "," +
           std::to_string(g.stars) + "," + std::to_string(g.movesUsed) + "," + std::to_string(g.movesLeft) + "," +
           std::to_string(g.targetsLeft) + "," + std::to_string(g.targetsTotal) + "," + std::to_string(g.score) +
           ",\"" + swaps + "\"\n";
}

// Serves the workers' pipe lines as well as the shard rows; GameFromJson reads these keys back.
// The fault is left out when empty, and the reader then fills in an empty string.
nlohmann::ordered_json GameJson(const GameRecord& g) {
    nlohmann::ordered_json r;
    r["game"] = g.index;
    r["seed"] = g.seed;
    r["outcome"] = OutcomeName(g.outcome);
    r["stars"] = g.stars;
    r["movesUsed"] = g.movesUsed;
    r["movesLeft"] = g.movesLeft;
    r["targetsLeft"] = g.targetsLeft;
    r["targetsTotal"] = g.targetsTotal;
    r["score"] = g.score;
    r["swaps"] = g.steps;
    if (!g.fault.empty()) r["fault"] = g.fault;
    return r;
}

// A missing key or wrong type throws inside and comes back as an empty result with a message.
// Extra keys, such as the part a worker adds, are ignored.
std::optional<GameRecord> GameFromJson(const nlohmann::json& r, std::string& error) {
    try {
        GameRecord g;
        g.index = r.at("game").get<int>();
        g.seed = r.at("seed").get<std::uint64_t>();
        auto outcome = ParseOutcome(r.at("outcome").get<std::string>());
        if (!outcome) {
            error = "game " + std::to_string(g.index) + ": unknown outcome";
            return std::nullopt;
        }
        g.outcome = *outcome;
        g.stars = r.at("stars").get<int>();
        g.movesUsed = r.at("movesUsed").get<int>();
        g.movesLeft = r.at("movesLeft").get<int>();
        g.targetsLeft = r.at("targetsLeft").get<int>();
        g.targetsTotal = r.at("targetsTotal").get<int>();
        g.score = r.at("score").get<int>();
        g.steps = r.at("swaps").get<std::vector<std::string>>();
        g.fault = r.value("fault", std::string());
        return g;
    } catch (const std::exception& e) {
        error = std::string("a game's field is missing or of the wrong kind (") + e.what() + ")";
        return std::nullopt;
    }
}

// Besides its rows, a shard carries the settings MergeShards compares to tell whether shards
// belong together. The games key is the size of the whole run, not of this slice.
nlohmann::ordered_json ShardDocument(const RunInfo& run, int shard, int shards, const std::vector<GameRecord>& games) {
    nlohmann::ordered_json doc;
    doc["crumbleSimulateShard"] = 1;
    doc["level"] = run.setup.path;
    doc["levelNumber"] = run.setup.level;
    doc["player"] = PlayerName(run.setup.player);
    doc["rules"] = run.setup.onCore ? "core" : "engine";
    doc["stock"] = run.setup.stock;
    // The default budget is written out as a number, so a shard run with the default matches one
    // given the same budget explicitly. For other players the key is absent and ReadShard takes 0.
    if (run.setup.player == PLAYER::SEARCH) doc["budget"] = run.setup.budget > 0 ? run.setup.budget : kDefaultBudget;
    doc["seed"] = run.seed;
    doc["games"] = run.games;
    doc["moves"] = run.moves;
    doc["shard"] = shard;
    doc["shards"] = shards;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const GameRecord& g : games) rows.push_back(GameJson(g));
    doc["rows"] = rows;
    return doc;
}

std::optional<Shard> ReadShard(const nlohmann::json& doc, std::string& error) {
    try {
        // The marker is checked before the other fields, so an unrelated JSON file gets this plain
        // message instead of one about a missing field.
        if (!doc.is_object() || doc.value("crumbleSimulateShard", 0) != 1) {
            error = "not a shard of `crumble-level simulate --shard`";
            return std::nullopt;
        }
        Shard s;
        s.run.setup.path = doc.at("level").get<std::string>();
        s.run.setup.level = doc.at("levelNumber").get<int>();
        auto player = ParsePlayer(doc.at("player").get<std::string>());
        if (!player) {
            error = "unknown player";
            return std::nullopt;
        }
        s.run.setup.player = *player;
        // Shards written before the rules core played them came from the play screen.
        const std::string rulebook = doc.value("rules", std::string("engine"));
        // An unknown rulebook is refused; otherwise the comparison below would quietly take it for
        // the engine.
        if (rulebook != "core" && rulebook != "engine") {
            error = "unknown rules \"" + rulebook + "\"";
            return std::nullopt;
        }
        s.run.setup.onCore = rulebook == "core";
        s.run.setup.stock = doc.at("stock").get<int>();
        s.run.setup.budget = doc.value("budget", 0);
        s.run.seed = doc.at("seed").get<std::uint64_t>();
        s.run.games = doc.at("games").get<int>();
        s.run.moves = doc.at("moves").get<int>();
        s.shard = doc.at("shard").get<int>();
        s.shards = doc.at("shards").get<int>();
        for (const auto& r : doc.at("rows")) {
            auto g = GameFromJson(r, error);
            // One bad row refuses the whole shard, and error already holds GameFromJson's message.
            if (!g) return std::nullopt;
            s.games.push_back(std::move(*g));
        }
        return s;
    } catch (const std::exception& e) {
        error = std::string("a field is missing or of the wrong kind (") + e.what() + ")";
        return std::nullopt;
    }
}

// Takes one document per line and labels it with file and line number, which MergeShards puts in
// front of its messages. Lines are added to docs without clearing it, so after a failure it may
// hold those of earlier files.
bool ReadShardLines(const std::vector<std::string>& files, std::vector<std::pair<std::string, std::string>>& docs,
                    std::string& error) {
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            error = file + ": cannot read the file";
            return false;
        }
        std::string line;
        // Blank lines are skipped but still counted, so the label gives the line's true place in
        // the file.
        for (int number = 1; std::getline(in, line); ++number)
            if (line.find_first_not_of(" \t\r") != std::string::npos)
                docs.emplace_back(file + ":" + std::to_string(number), line);
    }
    if (docs.empty()) {
        error = "no shard in " + (files.empty() ? std::string("the files") : files.front());
        return false;
    }
    return true;
}

// Builds one whole run for each distinct group of settings, in the order the groups first appear.
// With oneRun set, a second group is an error.
std::optional<std::vector<Shard>> MergeShards(const std::vector<std::pair<std::string, std::string>>& docs,
                                              std::string& error, bool oneRun) {
    std::vector<Shard> runs;
    std::vector<std::vector<int>> seen;  // per run: how often each slice came
    std::vector<std::string> firstSeen;  // per run: where its first shard was
    for (const auto& [where, text] : docs) {
        std::optional<Shard> shard;
        try {
            shard = ReadShard(nlohmann::json::parse(text), error);
        } catch (const std::exception&) {
            error = "not JSON";
        }
        if (!shard) {
            error = where + ": " + error;
            return std::nullopt;
        }
        const RunInfo& b = shard->run;
        std::size_t r = 0;
        for (; r < runs.size(); ++r) {
            const RunInfo& a = runs[r].run;
            // These settings decide which run a shard belongs to. Seed, games, moves and number of
            // shards are left out on purpose of the match: a difference there is reported below as
            // a clash, not taken for a new run.
            if (a.setup.path == b.setup.path && a.setup.level == b.setup.level && a.setup.player == b.setup.player &&
                a.setup.budget == b.setup.budget && a.setup.stock == b.setup.stock && a.setup.onCore == b.setup.onCore)
                break;
        }
        if (r == runs.size() && oneRun && !runs.empty()) {
            error =
                where + ": a shard of another run (level, player, budget or stock differ from " + firstSeen[0] + ")";
            return std::nullopt;
        }
        if (r == runs.size()) {
            // Shard number 0 stands for the merged whole. Its list is sized for the full run at
            // once, so slices can arrive in any order and be stored by game index.
            runs.push_back(Shard{b, 0, shard->shards, {}});
            runs.back().games.resize(static_cast<std::size_t>(std::max(0, b.games)));
            // Shards are numbered from 1, hence the extra entry; entry 0 stays unused.
            seen.emplace_back(static_cast<std::size_t>(shard->shards) + 1, 0);
            firstSeen.push_back(where);
        }
        // The reference is taken after push_back, which may move the elements of runs.
        Shard& whole = runs[r];
        const RunInfo& a = whole.run;
        if (a.seed != b.seed || a.games != b.games || a.moves != b.moves || shard->shards != whole.shards) {
            error = where + ": a shard of another run (seed, games, moves or number of shards differ from " +
                    firstSeen[r] + ")";
            return std::nullopt;
        }
        // The order of the tests matters: the range checks come before the number is used as an
        // index, and the last test both looks at the counter and marks the slice as given.
        if (shard->shard < 1 || shard->shard > shard->shards || seen[r][static_cast<std::size_t>(shard->shard)]++) {
            error = where + ": shard " + std::to_string(shard->shard) + "/" + std::to_string(shard->shards) +
                    " given twice or out of range";
            return std::nullopt;
        }
        const auto [first, last] = ShardRange(a.games, shard->shard, shard->shards);
        if (static_cast<int>(shard->games.size()) != last - first) {
            error = where + ": holds " + std::to_string(shard->games.size()) + " games, its slice has " +
                    std::to_string(last - first);
            return std::nullopt;
        }
        for (std::size_t k = 0; k < shard->games.size(); ++k) {
            GameRecord& g = shard->games[k];
            // Together with the size check above, this makes the rows exactly the slice's games in
            // index order, so no place in the whole run is skipped or filled twice.
            if (g.index != first + static_cast<int>(k)) {
                error = where + ": game " + std::to_string(g.index) + " is out of its slice";
                return std::nullopt;
            }
            whole.games[static_cast<std::size_t>(g.index)] = std::move(g);
        }
    }
    // With shards 1/3 and 3/3 alone, the counter of 2 is still zero and the merge fails instead of
    // returning blank records.
    for (std::size_t r = 0; r < runs.size(); ++r)
        for (int k = 1; k <= runs[r].shards; ++k)
            if (!seen[r][static_cast<std::size_t>(k)]) {
                error = "shard " + std::to_string(k) + "/" + std::to_string(runs[r].shards) + " of " +
                        runs[r].run.setup.path + " (" + PlayerName(runs[r].run.setup.player) + ") is missing";
                return std::nullopt;
            }
    return runs;
}

std::pair<int, int> ShardRange(int games, int k, int n) {
    // Each slice ends where the next begins: 10 games in 3 shards are cut at 0, 3, 6 and 10,
    // giving slices of 3, 3 and 4. The product is taken in long long because games * s may not fit
    // an int.
    const auto at = [&](int s) { return static_cast<int>(static_cast<long long>(games) * s / n); };
    return {at(k - 1), at(k)};
}

int ReportFailures(const char* command, const RunInfo& run, const std::vector<GameRecord>& games) {
    int code = 0, shown = 0, failed = 0;
    for (const GameRecord& g : games) {
        if (!g.Failed()) continue;
        ++failed;
        // The result is 4 if a game was broken, 3 if games failed in other ways and 0 if none did;
        // the larger code wins whatever the order.
        code = std::max(code, g.outcome == OUTCOME::BROKEN ? 4 : 3);
        // After 20 printed games the loop goes on without printing, so the code and the count
        // still cover the whole run. With 25 failures the closing line speaks of 5 more.
        if (++shown > 20) continue;
        std::cerr << "crumble-level " << command << ": " << run.setup.path << ": game " << g.index << " (seed "
                  << g.seed << ") " << OutcomeName(g.outcome) << " after " << g.movesUsed << " moves"
                  << (g.fault.empty() ? "" : " " + g.fault) << "\n  replay: " << ReplayCommand(run.setup, g) << "\n";
    }
    if (shown > 20)
        std::cerr << "crumble-level " << command << ": " << run.setup.path << ": " << failed - 20
                  << " more failed games (see --games-out)\n";
    return code;
}

}  // namespace crumble::leveltool::sim
