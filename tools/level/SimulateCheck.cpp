// `crumble-level check`: content checks over a set of levels, from simulated games on seeds that
// neither the tuner nor the report plays. Errors (exit 1) are levels that cannot work or miss their
// design: a tutorial swap that is refused or does not do what its step says, an empty or unwinnable
// board, two levels alike or near-copies, games that fail to finish, a win rate outside its aim, a cliff in the
// aims, stale star scores, a colour not met by level 10. Warnings are design concerns: a level
// without an aim, a new mechanic between hard levels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <set>

#include "Command.h"
#include "SimulateAims.h"
#include "SimulateFacts.h"
#include "SimulateLessons.h"
#include "SimulateRun.h"
#include "platform/Log.h"

namespace crumble::leveltool {
namespace {

using sim::Finding;

int RunCheck(const Args& args);

const Command kCheck{
    "check",
    "check LEVEL.json... [--aims FILE] [--games N] [--max-games M] [--lesson-games N] [--seed S] [--player P] "
    "[--rank P,P... | --no-rank] [--budget N] "
    "[--threads N] [--rules "
    "core|engine] [--easy "
    "RATE] [--strict] "
    "[--json]",
    "content checks per level over N simulated games (default 40, the aims' player, held-out seed 7), doubled "
    "while a verdict is unsettled up to M (default 4 N; an error needs the 99.9 % interval outside its band): "
    "tutorial "
    "swaps and booster lessons (on N seeds, at most 20, or --lesson-games N), empty or unwinnable boards, duplicates, "
    "players out of rank (a weaker player's interval wholly above a stronger one's; --rank lists them, weakest "
    "first, default every player up to the check's own), "
    "failed games, win rate and best-5 % moves against the aims "
    "(aims.json beside the levels, or FILE), cliffs in the aims, stale star scores, 0-star wins over 2 %, colours "
    "by level 10 (errors); a level without an aim, a stretch of ten aims that is flat or has no boss among its last "
    "three levels, a first "
    "mechanic beside levels below RATE (default 0.7) "
    "(warnings; errors with --strict)",
    &RunCheck};

// The tuner plays the games of seed 1000 and the report those of seed 1; the check plays its own,
// so a level is never judged on the sample it was fitted to.
constexpr std::uint64_t kCheckSeed = 7;
constexpr std::uint64_t kTuneSeed = 1000, kReportSeed = 1;
CRUMBLE_LEVEL_COMMAND(kCheck);

struct Checked {
    sim::RunInfo run;
    sim::LevelFacts facts;
    nlohmann::ordered_json summary;
    std::vector<Finding> findings;
    std::vector<std::string> lessons;  // the tutorial steps and booster lessons played
    std::vector<sim::GameRecord> records;
    std::optional<sim::Aim> aim;
    bool aimsFile = false;  // an aims file covers this level's folder
    // The ranked players' games, weakest first (the check's own player among them).
    struct Ranked {
        sim::RunInfo run;
        std::vector<sim::GameRecord> records;
        int Wins() const {
            return static_cast<int>(
                std::count_if(records.begin(), records.end(), [](const auto& g) { return g.Won(); }));
        }
        int Games() const { return static_cast<int>(records.size()); }
    };
    std::vector<Ranked> ranked;
};

std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", 100 * share);
    return text;
}

std::string BandText(const sim::Band& b, bool percent) {
    char text[64];
    if (percent)
        std::snprintf(text, sizeof text, "%.0f-%.0f %%", 100 * b.low, 100 * b.high);
    else
        std::snprintf(text, sizeof text, "%g-%g", b.low, b.high);
    return text;
}

// How a measured share stands against the band it should lie in. It FITS while its 95 % interval
// meets the band, is OUTSIDE once even its 99.9 % interval misses the band, and is NEAR between
// the two. Condemning on the 95 % interval alone failed a level on a band's edge on one seed in
// forty, and over a hundred levels some always sit on an edge: the check flipped with the seed.
enum class STANDING { FITS, NEAR, OUTSIDE };
constexpr double kSureZ = 3.2905267314919255;  // the 99.9 % interval

STANDING Stand(int k, int n, const sim::Band& band) {
    const sim::Interval likely = sim::Wilson(k, n);
    if (likely.high >= band.low && likely.low <= band.high) return STANDING::FITS;
    const sim::Interval sure = sim::Wilson(k, n, kSureZ);
    return sure.high < band.low || sure.low > band.high ? STANDING::OUTSIDE : STANDING::NEAR;
}

// A share the check judges: k of n against the band it should lie in.
struct Share {
    int k, n;
    sim::Band band;
};

// The best-5 % band read as shares of all games: at least 5 % of the games are won within the
// band's top, and at most 5 % below its bottom.
std::pair<Share, Share> Best5Shares(const Checked& c) {
    const int games = c.summary["games"].get<int>();
    int within = 0, quicker = 0;
    for (const auto& g : c.records) {
        if (!g.Won()) continue;
        within += g.movesUsed <= c.aim->best5->high;
        quicker += g.movesUsed < c.aim->best5->low;
    }
    return {{within, games, {0.05, 1}}, {quicker, games, {0, 0.05}}};
}

// Star scores against the rule they are set by (one star at 80 % of the 10th percentile of winning
// scores, two at the median, three at the 90th percentile): about half the wins reach two stars and
// a tenth three, in a tolerant band around that.
std::pair<Share, Share> StarShares(const Checked& c) {
    const int wins = c.summary["wins"].get<int>();
    int two = 0, three = 0;
    for (const auto& g : c.records) {
        if (!g.Won()) continue;
        two += g.stars >= 2;
        three += g.stars >= 3;
    }
    return {{two, wins, {0.35, 0.65}}, {three, wins, {0.03, 0.20}}};
}

// Whether more games could still change a verdict: some share of the level lies outside its band
// but not yet surely so. The check plays on (up to its cap) while one does, so a level a little off
// its aim is told apart from one on its edge whatever the first games were.
bool Unsettled(const Checked& c) {
    std::vector<Share> shares;
    if (c.aim) {
        shares.push_back({c.summary["wins"].get<int>(), c.summary["games"].get<int>(), c.aim->win});
        if (c.aim->best5) {
            auto [within, quicker] = Best5Shares(c);
            shares.push_back(within), shares.push_back(quicker);
        }
    }
    if (c.summary["wins"].get<int>() > 0) {
        auto [two, three] = StarShares(c);
        shares.push_back(two), shares.push_back(three);
    }
    return std::any_of(shares.begin(), shares.end(), [](const Share& s) {
        const double share = s.n > 0 ? static_cast<double>(s.k) / s.n : 0;
        return !s.band.Holds(share) && Stand(s.k, s.n, s.band) != STANDING::OUTSIDE;
    });
}

std::string NotSettled(int games) {
    return " (not settled after " + std::to_string(games) +
           " games, the cap: the 99.9 % interval still meets the band)";
}

// The win rate against its aim: an error only when the 99.9 % interval of the measured rate lies
// wholly outside the band, a warning when only the 95 % one does at the cap.
void CheckAim(Checked& c) {
    const sim::Aim& aim = *c.aim;
    const auto& s = c.summary;
    const int games = s["games"].get<int>(), wins = s["wins"].get<int>();
    const sim::Interval rate{s["winRateLow"].get<double>(), s["winRateHigh"].get<double>()};
    if (const STANDING at = Stand(wins, games, aim.win); at != STANDING::FITS)
        c.findings.push_back(
            {at == STANDING::OUTSIDE, std::string(at == STANDING::OUTSIDE ? "win rate outside its aim: "
                                                                          : "win rate near the edge of its aim: ") +
                                          std::to_string(wins) + " wins in " + std::to_string(games) + " games (" +
                                          Percent(s["winRate"].get<double>()) + " %, 95 % interval " +
                                          Percent(rate.low) + "-" + Percent(rate.high) +
                                          " %): " + (rate.high < aim.win.low ? "below" : "above") + " its aim " +
                                          BandText(aim.win, true) + (at == STANDING::NEAR ? NotSettled(games) : "")});
    if (!aim.best5) return;
    // Each share has its interval, so the test speaks only when the games are enough to tell.
    const auto [within, quicker] = Best5Shares(c);
    const STANDING slow = Stand(within.k, within.n, within.band), quick = Stand(quicker.k, quicker.n, quicker.band);
    if (slow != STANDING::FITS || quick != STANDING::FITS) {
        const bool isSlow = slow != STANDING::FITS;
        const bool sure = (isSlow ? slow : quick) == STANDING::OUTSIDE;
        char text[256];
        std::snprintf(text, sizeof text,
                      "best-5 %% moves used %s its aim %s: %d of %d games won in %s %g moves (best-5 %% moves "
                      "measured: %s)",
                      isSlow ? "above" : "below", BandText(*aim.best5, false).c_str(), isSlow ? within.k : quicker.k,
                      games, isSlow ? "at most" : "fewer than", isSlow ? aim.best5->high : aim.best5->low,
                      s["best5MovesUsed"].is_null() ? "none" : s["best5MovesUsed"].dump().c_str());
        c.findings.push_back({sure, text + (sure ? std::string() : NotSettled(games))});
    }
}

// Star scores are stale when the measured share of wins reaching two or three stars stands
// outside its band (StarShares).
void CheckStars(Checked& c) {
    const auto& s = c.summary;
    const int wins = s["wins"].get<int>();
    if (wins == 0) return;
    char text[320];
    const int zero = s["zeroStarWins"].get<int>();
    const double zeroShare = s["zeroStarWinShare"].get<double>();
    if (zeroShare > 0.02) {
        // Sure only when even the low end of the interval is above 2 %.
        const bool sure = Stand(zero, wins, {0, 0.02}) == STANDING::OUTSIDE;
        std::snprintf(text, sizeof text,
                      "0-star wins: %d of %d wins (%.0f %%) earn no star: the 1-star score %d is too high", zero, wins,
                      100 * zeroShare, c.run.starScores[0]);
        c.findings.push_back({sure, text});
    }
    const auto [two, three] = StarShares(c);
    struct Rule {
        const char* name;
        int count, score;
        sim::Band fits;
        const char* rule;
    };
    const Rule rules[] = {
        {"2-star", two.k, c.run.starScores[1], two.band, "half the wins (the median)"},
        {"3-star", three.k, c.run.starScores[2], three.band, "a tenth of the wins (the 90th percentile)"}};
    for (const Rule& r : rules) {
        const STANDING at = Stand(r.count, wins, r.fits);
        if (at == STANDING::FITS) continue;
        std::snprintf(text, sizeof text,
                      "star scores stale: the %s score %d is reached by %d of %d wins (%.0f %%), not by about %s; "
                      "winning scores now: 10th percentile %.0f, median %.0f, 90th percentile %.0f",
                      r.name, r.score, r.count, wins, 100.0 * r.count / wins, r.rule, s["winScoreP10"].get<double>(),
                      s["winScoreP50"].get<double>(), s["winScoreP90"].get<double>());
        c.findings.push_back(
            {at == STANDING::OUTSIDE, text + (at == STANDING::NEAR ? NotSettled(c.summary["games"].get<int>()) : "")});
    }
}

// Two players out of rank: the weaker one's interval lies wholly above the stronger one's. Sure
// (an error) when even the 99.9 % intervals are apart, likely (a warning at the cap, more games
// while under it) when only the 95 % ones are.
enum class INVERSION { NONE, LIKELY, SURE };

INVERSION Inverted(const Checked::Ranked& weaker, const Checked::Ranked& stronger) {
    const int wk = weaker.Wins(), wn = weaker.Games(), sk = stronger.Wins(), sn = stronger.Games();
    if (sim::Wilson(wk, wn).low <= sim::Wilson(sk, sn).high) return INVERSION::NONE;
    return sim::Wilson(wk, wn, kSureZ).low > sim::Wilson(sk, sn, kSureZ).high ? INVERSION::SURE : INVERSION::LIKELY;
}

bool RankUnsettled(const Checked& c) {
    for (std::size_t a = 0; a < c.ranked.size(); ++a)
        for (std::size_t b = a + 1; b < c.ranked.size(); ++b)
            if (Inverted(c.ranked[a], c.ranked[b]) == INVERSION::LIKELY) return true;
    return false;
}

std::string RateText(const Checked::Ranked& r) {
    const sim::Interval i = sim::Wilson(r.Wins(), r.Games());
    return std::string(sim::PlayerName(r.run.setup.player)) + " " +
           Percent(r.Games() ? 1.0 * r.Wins() / r.Games() : 0) + " % (95 % interval " + Percent(i.low) + "-" +
           Percent(i.high) + " %, " + std::to_string(r.Wins()) + " of " + std::to_string(r.Games()) + " games)";
}

// Every pair of ranked players, weaker first: a weaker player that surely wins more than a stronger
// one is an error (the players are not ranked by strength on this level, so neither they nor the
// aims set for one of them can be trusted there).
void CheckRanking(Checked& c) {
    for (std::size_t a = 0; a < c.ranked.size(); ++a)
        for (std::size_t b = a + 1; b < c.ranked.size(); ++b) {
            const INVERSION at = Inverted(c.ranked[a], c.ranked[b]);
            if (at == INVERSION::NONE) continue;
            c.findings.push_back(
                {at == INVERSION::SURE,
                 std::string("players out of rank: ") + RateText(c.ranked[a]) + ", ranked weaker, lies wholly above " +
                     RateText(c.ranked[b]) + ", ranked stronger" +
                     (at == INVERSION::LIKELY ? " (the 99.9 % intervals still meet, at the cap)" : "")});
        }
}

std::string RankText(const std::vector<sim::PLAYER>& rank) {
    if (rank.size() < 2) return "no ranking";
    std::string text = "ranked ";
    for (std::size_t k = 0; k < rank.size(); ++k) text += (k ? " < " : "") + std::string(sim::PlayerName(rank[k]));
    return text;
}

Checked* Find(std::vector<Checked>& levels, int number) {
    for (Checked& c : levels)
        if (c.run.setup.level == number) return &c;
    return nullptr;
}

int RunCheck(const Args& args) {
    std::vector<std::string> paths;
    int games = 40, maxGames = 0, threads = sim::DefaultThreads();
    std::uint64_t seed = kCheckSeed;
    double easy = 0.7;
    bool strict = false, json = false;
    std::string aimsPath;
    int lessonGames = 0;  // 0: as many as the games, at most 20
    std::optional<sim::PLAYER> player;
    std::vector<sim::PLAYER> rank;  // empty: every player up to the check's own
    bool ranking = true;
    int budget = sim::kDefaultBudget;
    sim::RULES rules = sim::kDefaultRules;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        const bool more = k + 1 < args.size();
        try {
            if (a == "--games" && more)
                games = std::stoi(args[++k]);
            else if (a == "--max-games" && more)
                maxGames = std::stoi(args[++k]);
            else if (a == "--seed" && more)
                seed = std::stoull(args[++k]);
            else if (a == "--threads" && more)
                threads = std::max(1, std::stoi(args[++k]));
            else if (a == "--easy" && more)
                easy = std::stod(args[++k]);
            else if (a == "--aims" && more)
                aimsPath = args[++k];
            else if (a == "--lesson-games" && more)
                lessonGames = std::stoi(args[++k]);
            else if (a == "--player" && more) {
                auto p = sim::ParsePlayer(args[++k]);
                if (!p) return UsageError(kCheck);
                player = *p;
            } else if (a == "--rank" && more) {
                rank.clear();
                if (!sim::ParsePlayers(args[++k], rank)) return UsageError(kCheck);
            } else if (a == "--no-rank") {
                ranking = false;
            } else if (a == "--budget" && more) {
                budget = std::stoi(args[++k]);
                if (budget < 1) return UsageError(kCheck);
            } else if (a == "--rules" && more) {
                auto r = sim::ParseRules(args[++k]);
                if (!r) return UsageError(kCheck);
                rules = *r;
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
    if (paths.empty() || games < 1 || lessonGames < 0 || maxGames < 0) return UsageError(kCheck);
    if (maxGames == 0) maxGames = 4 * games;
    maxGames = std::max(maxGames, games);
    if (lessonGames == 0) lessonGames = std::min(games, 20);
    if (seed == kTuneSeed || seed == kReportSeed)
        std::cerr << "crumble-level check: seed " << seed << " plays the " << (seed == kTuneSeed ? "tuner" : "report")
                  << "'s games: the aims are not checked on held-out games\n";
    // The aims first: a malformed file stops the check before any game is played.
    std::map<std::string, std::optional<sim::Aims>> aimsFiles;  // file -> its aims
    std::vector<std::string> aimsOf(paths.size());
    for (std::size_t k = 0; k < paths.size(); ++k) {
        aimsOf[k] = aimsPath.empty() ? sim::AimsFileBeside(paths[k]) : aimsPath;
        if (aimsOf[k].empty() || aimsFiles.count(aimsOf[k])) continue;
        std::string error;
        sim::PLAYER named = sim::kAimsPlayer;
        aimsFiles[aimsOf[k]] = sim::LoadAims(aimsOf[k], error, &named);
        if (!aimsFiles[aimsOf[k]]) {
            std::cerr << "crumble-level check: " << error << "\n";
            return 1;
        }
        if (!player) player = named;  // the levels are judged by the player their aims are written for
    }
    if (!player) player = sim::kAimsPlayer;
    // The ranked players, weakest first, the check's own among them.
    if (!ranking)
        rank = {*player};
    else if (rank.empty())
        for (sim::PLAYER p : {sim::PLAYER::RANDOM, sim::PLAYER::GREEDY, sim::PLAYER::LOOKAHEAD, sim::PLAYER::SEARCH})
            if (p <= *player) rank.push_back(p);
    // A list given keeps its order (weakest first), so a new player's place can be tried.
    if (std::find(rank.begin(), rank.end(), *player) == rank.end()) {
        std::cerr << "crumble-level check: the check's player (" << sim::PlayerName(*player)
                  << ") must be among the ranked players (--rank)\n";
        return 2;
    }
    for (std::size_t a = 0; a < rank.size(); ++a)
        if (std::count(rank.begin(), rank.end(), rank[a]) > 1) {
            std::cerr << "crumble-level check: " << sim::PlayerName(rank[a]) << " is ranked twice (--rank)\n";
            return 2;
        }
    Log::SetEcho(false);
    std::vector<Checked> levels;
    sim::ProgressBar bar("check", static_cast<int>(paths.size()));
    int unreadable = 0, totalGames = 0, fewest = maxGames, most = 0;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const std::string& path = paths[k];
        std::string error;
        auto run = sim::LoadRun(path, std::nullopt, *player, seed, games, error, rules);
        if (!run) {
            std::cerr << "crumble-level check: " << error << "\n";
            ++unreadable;
            continue;
        }
        if (*player == sim::PLAYER::SEARCH) run->setup.budget = budget;
        Checked c{*run, sim::ReadFacts(run->setup), {}, {}, {}, {}, {}, false, {}};
        const bool named = sim::LevelNumberFor(path, std::nullopt, 0) != 0;
        if (!aimsOf[k].empty() && named) {
            c.aimsFile = true;
            const sim::Aims& aims = *aimsFiles[aimsOf[k]];
            if (auto it = aims.find(c.run.setup.level); it != aims.end()) c.aim = it->second;
        }
        // The first games, then twice as many each round while a verdict is not settled.
        c.records = sim::PlayGames(c.run, 0, games, threads);
        c.summary = sim::Summarize(c.run, c.records);
        while (static_cast<int>(c.records.size()) < maxGames && Unsettled(c)) {
            const int played = static_cast<int>(c.records.size());
            auto more = sim::PlayGames(c.run, played, std::min(maxGames, 2 * played), threads);
            c.records.insert(c.records.end(), more.begin(), more.end());
            c.summary = sim::Summarize(c.run, c.records);
        }
        // The weaker and stronger players on the same games, more of them while a pair looks out of
        // rank but not surely so.
        for (sim::PLAYER p : rank) {
            Checked::Ranked r{c.run, {}};
            r.run.setup.player = p;
            r.run.setup.budget = p == sim::PLAYER::SEARCH ? budget : 0;
            r.records = p == *player ? c.records : sim::PlayGames(r.run, 0, games, threads);
            c.ranked.push_back(std::move(r));
        }
        while (RankUnsettled(c) && std::any_of(c.ranked.begin(), c.ranked.end(),
                                               [&](const Checked::Ranked& r) { return r.Games() < maxGames; })) {
            for (Checked::Ranked& r : c.ranked) {
                const int played = r.Games();
                if (played >= maxGames) continue;
                auto more = sim::PlayGames(r.run, played, std::min(maxGames, 2 * played), threads);
                r.records.insert(r.records.end(), more.begin(), more.end());
                if (r.run.setup.player == *player) c.records = r.records;
            }
            c.summary = sim::Summarize(c.run, c.records);
        }
        for (const Checked::Ranked& r : c.ranked)
            if (r.run.setup.player != *player) totalGames += r.Games();
        c.run.games = static_cast<int>(c.records.size());
        totalGames += c.run.games;
        for (const Checked::Ranked& r : c.ranked)
            for (const auto& g : r.records)
                if (g.Failed())
                    c.findings.push_back({true, std::string("game ") + std::to_string(g.index) + " " +
                                                    sim::OutcomeName(g.outcome) + " (" +
                                                    sim::PlayerName(r.run.setup.player) +
                                                    " player): " + sim::ReplayCommand(r.run.setup, g)});
        CheckRanking(c);
        if (c.facts.nodes == 0 || c.facts.movablePieces == 0)
            c.findings.push_back({true, "the board is empty (no cells or no piece to swap)"});
        else if (c.summary["wins"].get<int>() == 0)
            c.findings.push_back({true, "no win in " + std::to_string(c.run.games) + " games of the " +
                                            sim::PlayerName(*player) + " player: the targets look out of reach"});
        // A file not named by its number plays as level 1 without being level 1: no tutorial to
        // check and no aim of its own.
        if (named) {
            CheckTutorial(c.run, lessonGames, c.findings, c.lessons);
            CheckBoosterLessons(c.run, lessonGames, c.findings, c.lessons);
        }
        if (c.aim)
            CheckAim(c);
        else if (c.aimsFile)
            c.findings.push_back({false, "no aim in " + aimsOf[k] + ": its win rate is not checked"});
        CheckStars(c);
        fewest = std::min(fewest, c.run.games), most = std::max(most, c.run.games);
        levels.push_back(std::move(c));
        bar.Update(static_cast<int>(levels.size()) + unreadable);
    }
    std::sort(levels.begin(), levels.end(),
              [](const Checked& a, const Checked& b) { return a.run.setup.level < b.run.setup.level; });
    // The curve the aims draw: a cliff between neighbours belongs to the later level checked.
    for (const auto& [file, aims] : aimsFiles)
        for (const sim::Cliff& cliff : sim::AimCliffs(*aims)) {
            Checked* at = Find(levels, cliff.to);
            if (!at || !at->aimsFile) at = Find(levels, cliff.from);
            if (!at || !at->aimsFile) continue;
            char text[256];
            std::snprintf(text, sizeof text,
                          "a cliff in the aims: level %d aims at %s, level %d at %s (%+.0f points); more than 15 "
                          "points between neighbours only into or out of a \"boss\"",
                          cliff.from, BandText(aims->at(cliff.from).win, true).c_str(), cliff.to,
                          BandText(aims->at(cliff.to).win, true).c_str(), 100 * cliff.step);
            at->findings.push_back({true, text});
        }
    // Each stretch of ten the aims cover whole should rise and fall and end on a boss: a design
    // concern, so a warning, on the stretch's last level checked.
    for (const auto& [file, aims] : aimsFiles) {
        if (aims->empty()) continue;
        for (int start = 1; start <= aims->rbegin()->first; start += 10) {
            Checked* last = nullptr;
            bool whole = true;
            double low = 1, high = 0;
            for (int n = start; n < start + 10; ++n) {
                auto it = aims->find(n);
                whole = whole && it != aims->end();
                if (it != aims->end())
                    low = std::min(low, it->second.win.Middle()), high = std::max(high, it->second.win.Middle());
                if (Checked* c = Find(levels, n); c && c->aimsFile) last = c;
            }
            if (!whole || !last) continue;
            const int end = start + 9;
            // The boss may come a little early, so that a stretch can close on a new mechanic's
            // easy first level (the collectibles at 40).
            bool boss = false;
            for (int n = end - 2; n <= end; ++n) boss = boss || aims->at(n).role == "boss";
            if (!boss)
                last->findings.push_back({false, "levels " + std::to_string(start) + "-" + std::to_string(end) +
                                                     ": the stretch has no \"boss\" among its last three levels"});
            if (high - low < 0.05)
                last->findings.push_back({false, "levels " + std::to_string(start) + "-" + std::to_string(end) +
                                                     ": the aims are flat (middles within " + Percent(high - low) +
                                                     " points): a stretch should rise and fall"});
        }
    }
    // Every colour shows by level 10, when the check covers levels 1 to 10.
    if (Checked* tenth = Find(levels, 10)) {
        std::set<int> seen;
        bool all = true;
        for (int n = 1; n <= 10; ++n) {
            const Checked* c = Find(levels, n);
            all = all && c;
            if (c) seen.insert(c->facts.colours.begin(), c->facts.colours.end());
        }
        std::string missing;
        for (int colour = 1; colour <= kColorCount; ++colour)
            if (!seen.count(colour)) missing += (missing.empty() ? "" : ", ") + std::string(ColorName(colour));
        if (all && !missing.empty())
            tenth->findings.push_back(
                {true, "levels 1-10 never show " + missing + ": every colour should appear by level 10"});
    }
    // Design concerns that need the numbers of a level, its neighbours or the whole set.
    std::map<std::string, std::string> firstWith;
    std::map<std::string, const Checked*> signatures;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        Checked& c = levels[k];
        char text[256];
        if (auto [it, fresh] = signatures.emplace(c.facts.signature, &c); !fresh)
            c.findings.push_back({true, "the same board and targets as " + it->second->run.setup.path});
        else
            // A copy with other colours, moves or a cell or two changed plays as the same level.
            for (std::size_t before = 0; before < k; ++before)
                if (auto apart = sim::CellsApart(levels[before].facts, c.facts); apart && *apart <= 2) {
                    c.findings.push_back({true, "a near-copy of " + levels[before].run.setup.path +
                                                    ": the same board and target types but for colours, moves "
                                                    "and " +
                                                    std::to_string(*apart) + (*apart == 1 ? " cell" : " cells")});
                    break;
                }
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
        row["games"] = c.summary["games"];
        row["seed"] = c.run.seed;
        row["winRate"] = c.summary["winRate"];
        row["winRateLow"] = c.summary["winRateLow"];
        row["winRateHigh"] = c.summary["winRateHigh"];
        row["best5MovesUsed"] = c.summary["best5MovesUsed"];
        if (c.aim) {
            row["aimWin"] = {c.aim->win.low, c.aim->win.high};
            if (c.aim->best5) row["aimBest5MovesUsed"] = {c.aim->best5->low, c.aim->best5->high};
            if (!c.aim->role.empty()) row["role"] = c.aim->role;
        }
        nlohmann::ordered_json ranked = nlohmann::ordered_json::object();
        for (const Checked::Ranked& r : c.ranked) {
            const sim::Interval i = sim::Wilson(r.Wins(), r.Games());
            ranked[sim::PlayerName(r.run.setup.player)] = {
                {"games", r.Games()}, {"wins", r.Wins()}, {"winRateLow", i.low}, {"winRateHigh", i.high}};
        }
        row["players"] = ranked;
        row["mechanics"] = c.facts.mechanics;
        row["lessons"] = c.lessons;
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
        std::cout << levels.size() << " levels checked ("
                  << (fewest == most ? std::to_string(most) : std::to_string(fewest) + "-" + std::to_string(most))
                  << " games each, " << totalGames << " in all, " << sim::PlayerName(*player) << " player, "
                  << RankText(rank) << ", " << (rules == sim::RULES::CORE ? "rules core" : "play screen") << ", seed "
                  << seed << "): " << errors << " errors, " << warnings << " warnings\n";
    return errors > 0 ? 1 : 0;
}

}  // namespace
}  // namespace crumble::leveltool
