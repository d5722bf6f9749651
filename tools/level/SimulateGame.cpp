// Plays one simulated game, on the rules core or with the real engine, and records its outcome and
// its replay.
#include "SimulateGame.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "PlayDriver.h"
#include "SimulatePlayers.h"
#include "core/BoardCheck.h"
#include "goals/Booster.h"
#include "goals/LevelEnd.h"
#include "rules/Rules.h"

namespace crumble::leveltool::sim {

const char* PlayerName(PLAYER p) {
    switch (p) {
        case PLAYER::RANDOM:
            return "random";
        case PLAYER::LOOKAHEAD:
            return "lookahead";
        case PLAYER::SEARCH:
            return "search";
        default:
            return "greedy";
    }
}

std::optional<PLAYER> ParsePlayer(const std::string& name) {
    for (PLAYER p : {PLAYER::RANDOM, PLAYER::GREEDY, PLAYER::LOOKAHEAD, PLAYER::SEARCH})
        if (name == PlayerName(p)) return p;
    return std::nullopt;
}

const char* OutcomeName(OUTCOME o) {
    switch (o) {
        case OUTCOME::WON:
            return "won";
        case OUTCOME::LOST:
            return "lost";
        case OUTCOME::TIMEOUT:
            return "timeout";
        case OUTCOME::STUCK:
            return "stuck";
        default:
            return "broken";
    }
}

std::optional<OUTCOME> ParseOutcome(const std::string& name) {
    for (OUTCOME o : {OUTCOME::WON, OUTCOME::LOST, OUTCOME::TIMEOUT, OUTCOME::STUCK, OUTCOME::BROKEN})
        if (name == OutcomeName(o)) return o;
    return std::nullopt;
}

bool ParsePlayers(const std::string& text, std::vector<PLAYER>& players) {
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        auto p = ParsePlayer(text.substr(from, comma - from));
        if (!p) return false;
        players.push_back(*p);
        from = comma + 1;
    }
    return !players.empty();
}

int LevelNumberFor(const std::string& path, std::optional<int> given, int fallback) {
    if (given) return *given;
    const std::string stem = std::filesystem::path(path).stem().string();
    if (stem.empty() || stem.size() > 6 ||
        !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return fallback;
    const int number = std::stoi(stem);
    return number > 0 ? number : fallback;
}

namespace {
std::uint64_t Mix(std::uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

const char* DirectionName(int di, int dj) { return di > 0 ? "down" : di < 0 ? "up" : dj > 0 ? "right" : "left"; }

// The bonus play fires every piece the moves left make, cascade after cascade: it may run long.
constexpr double kBonusLimit = 600;

bool Finished(const Board& board) { return board.state == GAME_STATE::OPENING_POPUP; }

// Touches a piece with an armed booster, as the booster panel does once its button is pressed, and
// runs to rest; false when the board does not come to rest.
bool UseBooster(play::PlaySession& session, const BoosterUse& use) {
    Board& board = *session.board;
    Node* node = board.GetNode(use.row, use.col);
    board.dropTime = 1;  // the panel's press starts the cascade count afresh
    board.booster = use.booster == BOOST::SINGLE ? BOOSTER_TYPE::SINGLE_BREAKER
                    : use.booster == BOOST::ROW  ? BOOSTER_TYPE::ROW_BREAKER
                                                 : BOOSTER_TYPE::COLUMN_BREAKER;
    board.DestroyBoosterItems(node ? node->item.get() : nullptr);
    board.booster = BOOSTER_TYPE::NONE;
    session.engine->RunFor(0.05);
    return session.engine->RunUntil([&] { return !goals::PreWinRunning(board) && session.AtRest(); }, kBonusLimit);
}
}  // namespace

// The seed and the game number go in differently: the number is added to the seed's own hash,
// so a run's games are a stretch of Mix's (one-to-one) inputs starting at a random point, and two
// seeds share a game only if their stretches meet, one chance in about 2^64 / games. (The same
// hash on both sides gave seed a's game b to seed b as its game a.)
std::uint64_t GameSeed(std::uint64_t seed, int index) { return Mix(Mix(seed) + static_cast<std::uint64_t>(index)); }

namespace {

BOOSTER_TYPE BoosterType(BOOST b) {
    return b == BOOST::SINGLE ? BOOSTER_TYPE::SINGLE_BREAKER
           : b == BOOST::ROW  ? BOOSTER_TYPE::ROW_BREAKER
                              : BOOSTER_TYPE::COLUMN_BREAKER;
}

std::array<int, 4> StockFor(const LevelSetup& setup) {
    std::array<int, 4> stock{};
    for (BOOST kind : {BOOST::SINGLE, BOOST::ROW, BOOST::COLUMN})
        if (setup.level >= Booster::UnlockLevel(BoosterType(kind))) stock[static_cast<std::size_t>(kind)] = setup.stock;
    return stock;
}

std::string BoosterStep(const BoosterUse& use) {
    static constexpr const char* kNames[] = {"", "single", "row", "column"};
    return std::string(kNames[static_cast<int>(use.booster)]) + "," + std::to_string(use.row) + "," +
           std::to_string(use.col);
}

// The game on the rules core: every input resolves to rest at once, so there is no clock to run,
// no wait and no timeout.
GameRecord PlayCoreGame(const LevelSetup& setup, int index, std::uint64_t seed) {
    GameRecord game;
    game.index = index;
    game.seed = seed;
    rules::State s = *setup.rules;
    for (const rules::Target& t : s.targets) game.targetsTotal += std::max(0, t.amount);
    rules::Events events;
    rules::Start(s, seed, {}, events);
    auto player = MakePlayer(setup.player, seed ^ 0x9e3779b97f4a7c15ULL, setup.budget);
    const Seen seen{&s, nullptr};
    int budget = 4 * s.moveLeft + 40;  // accepted swaps cost a move; this bounds the refused ones
    std::vector<Swap> refused;
    std::array<int, 4> stock = StockFor(setup);
    while (s.Playing() && s.moveLeft > 0 && budget-- > 0) {
        if (std::any_of(stock.begin(), stock.end(), [](int n) { return n > 0; })) {
            const BoosterUse use = player->ChooseBooster(seen, stock);
            if (use.booster != BOOST::NONE &&
                rules::UseBooster(s, BoosterType(use.booster), use.row, use.col, events)) {
                --stock[static_cast<std::size_t>(use.booster)];
                game.steps.push_back(BoosterStep(use));
                refused.clear();
                continue;
            }
        }
        std::optional<Swap> swap = player->Choose(seen, refused);
        // The player sees nothing, yet the rules found a move (they reshuffle a board without one):
        // any swap the rules would play.
        if (!swap)
            for (const Swap& c : seen.CandidateSwaps())
                if (!std::count(refused.begin(), refused.end(), c) &&
                    rules::SwapMakesSomething(s, c[0], c[1], c[2], c[3])) {
                    swap = c;
                    break;
                }
        if (!swap) break;
        const auto [r, c, di, dj] = *swap;
        game.steps.push_back(std::to_string(r) + "," + std::to_string(c) + "," + DirectionName(di, dj));
        if (rules::Swap(s, r, c, di, dj, events)) {
            ++game.movesUsed;
            refused.clear();
        } else {
            refused.push_back(*swap);
        }
    }
    game.outcome = s.phase == rules::PHASE::WON                                     ? OUTCOME::WON
                   : s.phase == rules::PHASE::LOST || s.phase == rules::PHASE::LEFT ? OUTCOME::LOST
                                                                                    : OUTCOME::STUCK;
    game.stars = game.Won() ? s.star : 0;
    game.movesLeft = game.Won() ? std::max(0, s.level.moves - game.movesUsed) : 0;
    game.score = s.score;
    for (const rules::Target& t : s.targets) game.targetsLeft += std::max(0, t.left);
    return game;
}

}  // namespace

GameRecord PlayGame(const LevelSetup& setup, int index, std::uint64_t seed) {
    if (setup.rules) return PlayCoreGame(setup, index, seed);
    GameRecord game;
    game.index = index;
    game.seed = seed;
    play::PlaySession session(setup.json, seed, setup.path);
    session.loader->level = setup.level;
    Board& board = *session.board;
    const LevelLoader& loader = *session.loader;
    for (int amount : {loader.target1Amount, loader.target2Amount, loader.target3Amount, loader.target4Amount})
        game.targetsTotal += std::max(0, amount);
    // A level can end before the first swap, never ready yet done: targets that ask for nothing
    // win, a board with no move even after the reshuffles is lost.
    const bool ready = session.WaitReady();
    const bool endedAtOnce = !ready && Finished(board) && !goals::PreWinRunning(board);
    if (!ready && !endedAtOnce) {
        game.outcome = OUTCOME::TIMEOUT;
        return game;
    }
    auto player = MakePlayer(setup.player, seed ^ 0x9e3779b97f4a7c15ULL, setup.budget);
    // Every accepted swap costs a move; the budget bounds the refused ones and the waits for a reshuffle.
    int budget = 4 * board.moveLeft + 40;
    int idleWaits = 0;
    bool stopped = false;
    std::vector<Swap> refused;  // turned down on the board as it is now
    // In-play boosters in stock (by BOOST), for the levels that have unlocked them.
    std::array<int, 4> stock = StockFor(setup);
    const Seen seen{nullptr, &session};
    while (!endedAtOnce && !Finished(board) && budget-- > 0) {
        // Out of moves yet waiting for a swap: the level failed to end.
        if (board.moveLeft <= 0 && session.Ready()) break;
        if (session.Ready() && std::any_of(stock.begin(), stock.end(), [](int n) { return n > 0; })) {
            const BoosterUse use = player->ChooseBooster(seen, stock);
            if (use.booster != BOOST::NONE) {
                if (!UseBooster(session, use)) {
                    game.outcome = OUTCOME::TIMEOUT;
                    stopped = true;
                    break;
                }
                --stock[static_cast<std::size_t>(use.booster)];
                game.steps.push_back(BoosterStep(use));
                refused.clear();
                continue;
            }
        }
        auto swap = player->Choose(seen, refused);
        if (!swap) {
            // Nothing to swap: the board reshuffles itself once its hint timer runs out.
            if (++idleWaits > 8) break;
            refused.clear();  // the board will change (a reshuffle)
            session.engine->RunFor(8.0);
            if (!session.engine->RunUntil([&] { return Finished(board) || session.Ready(); },
                                          play::PlaySession::kRestLimit)) {
                game.outcome = OUTCOME::TIMEOUT;
                stopped = true;
                break;
            }
            continue;
        }
        const auto [r, c, di, dj] = *swap;
        game.steps.push_back(std::to_string(r) + "," + std::to_string(c) + "," + DirectionName(di, dj));
        const play::MoveResult move = session.Swap(r, c, di, dj);
        if (move.accepted) {
            ++game.movesUsed;
            refused.clear();
        } else {
            refused.push_back(*swap);
        }
        if (move.timedOut) {
            game.outcome = OUTCOME::TIMEOUT;
            stopped = true;
            break;
        }
        // A board whose items and nodes disagree cannot be played on: a fault of the game to report.
        if (auto faults = CheckBoardConsistency(board); !faults.empty()) {
            game.outcome = OUTCOME::BROKEN;
            game.fault = "after move " + std::to_string(game.movesUsed) + ":";
            for (const auto& f : faults) game.fault += " " + f + ";";
            stopped = true;
            break;
        }
        // A won level plays its bonus to the end before the result is read.
        if (!session.engine->RunUntil([&] { return !goals::PreWinRunning(board) && session.AtRest(); }, kBonusLimit)) {
            game.outcome = OUTCOME::TIMEOUT;
            stopped = true;
            break;
        }
    }
    if (!stopped) {
        if (!Finished(board))
            game.outcome = OUTCOME::STUCK;
        else
            game.outcome = board.IsLevelCompleted() ? OUTCOME::WON : OUTCOME::LOST;
    }
    game.stars = game.Won() ? board.star : 0;
    game.movesLeft = game.Won() ? std::max(0, loader.moves - game.movesUsed) : 0;
    game.score = board.score;
    game.targetsLeft = std::max(0, board.target1Left) + std::max(0, board.target2Left) +
                       std::max(0, board.target3Left) + std::max(0, board.target4Left);
    return game;
}

std::string ReplayCommand(const LevelSetup& setup, const GameRecord& game) {
    std::string line = "crumble-level play " + setup.path + " --seed " + std::to_string(game.seed);
    if (LevelNumberFor(setup.path, std::nullopt) != setup.level) line += " --level " + std::to_string(setup.level);
    if (setup.stock > 0) line += " --stock " + std::to_string(setup.stock);
    // Swaps read "R,C,DIR", booster touches "KIND,R,C"; each run of one kind under its option.
    bool swaps = false, first = true;
    for (const auto& s : game.steps) {
        const bool isSwap = !s.empty() && (std::isdigit(static_cast<unsigned char>(s[0])) != 0);
        if (first || isSwap != swaps) line += isSwap ? " --swap" : " --booster";
        swaps = isSwap;
        first = false;
        line += " " + s;
    }
    return line;
}

}  // namespace crumble::leveltool::sim
