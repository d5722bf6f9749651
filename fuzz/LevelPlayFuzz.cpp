// Fuzz target: the shipped levels played as a player could play them: any swap (off the board,
// onto blocked cells and holes too), in-play boosters with stock, begin boosters, keeping on after
// a loss and skipping it, and targets raised far past any level's. After every step the board is
// at rest and consistent, and every count (targets, moves, score, stars, coins, stock, lives,
// opened level) is in range.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "RangeChecks.h"
#include "core/BoardCheck.h"
#include "goals/Booster.h"
#include "goals/LevelEnd.h"
#include "goals/LevelEndPopups.h"
#include "level/PlayDriver.h"
#include "platform/DataFolder.h"
#include "progress/GameData.h"

namespace {

using crumble::fuzz::Require;
using namespace crumble;

// The shipped levels' texts, read once.
const std::vector<std::string>& Levels() {
    static const std::vector<std::string> levels = [] {
        std::vector<std::string> texts;
        for (int n = 1; n <= Configure::kDefaultMaxLevel; ++n)
            if (auto text = LevelLoader::ReadLevelFile(n)) texts.push_back(*text);
        if (auto text = LevelLoader::ReadLevelFile(LevelLoader::kDebugLevel)) texts.push_back(*text);
        if (texts.empty()) fuzz::Broken("no shipped level found");
        return texts;
    }();
    return levels;
}

void SetUpFolder() {
    static const bool done = [] {
        // Every change writes the save: a folder in memory keeps that cheap.
        std::error_code ec;
        const bool shm = std::filesystem::is_directory("/dev/shm", ec);
        std::string pattern = shm ? std::string("/dev/shm/crumble-fuzz-play-XXXXXX")
                                  : (std::filesystem::temp_directory_path() / "crumble-fuzz-play-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        DataFolder::SetPath(pattern);
        return true;
    }();
    (void)done;
}

// CRUMBLE_FUZZ_TRACE=1 prints what each input did, to pick regression cases from a corpus.
void Trace(const std::string& what) {
    static const bool on = std::getenv("CRUMBLE_FUZZ_TRACE") != nullptr;
    if (on) std::fprintf(stderr, "%s", what.c_str());
}

// A bonus play fires every special the board holds, one by one: a board full of them takes
// minutes of game time, as long as the game allows a skipped one to run unseen.
constexpr double kBonusLimit = 600;

bool Lost(const Board& board) {
    return board.state == GAME_STATE::OPENING_POPUP && !goals::PreWinRunning(board) && !board.IsLevelCompleted();
}

void RequireInRange(const play::PlaySession& session, const GameData& data, const std::string& at) {
    const Board& board = *session.board;
    for (int left : {board.target1Left, board.target2Left, board.target3Left, board.target4Left})
        Require(left >= 0, at + "a target count is negative");
    Require(board.moveLeft >= 0, at + "moves left is negative");
    Require(board.score >= 0, at + "the score is negative");
    Require(board.star >= 0 && board.star <= 3, at + "stars out of 0-3");
    const Configure& config = *session.config;
    Require(config.life >= 0 && config.life <= config.maxLife, at + "lives out of range");
    SaveRecord r;
    r.playerCoin = data.playerCoin;
    r.openedLevel = data.openedLevel;
    r.singleBreaker = data.singleBreaker;
    r.rowBreaker = data.rowBreaker;
    r.columnBreaker = data.columnBreaker;
    r.rainbowBreaker = data.rainbowBreaker;
    r.ovenBreaker = data.ovenBreaker;
    r.beginFiveMoves = data.beginFiveMoves;
    r.beginRainbow = data.beginRainbow;
    r.beginBombBreaker = data.beginBombBreaker;
    r.levelStatistics = data.levelStatistics;
    fuzz::RequireSaveInRange(r, Configure::kDefaultMaxLevel + 1);
    const auto faults = CheckBoardConsistency(board);
    Require(faults.empty(), at + (faults.empty() ? "" : faults.front()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz::SetUpOnce();
    SetUpFolder();
    FuzzedDataProvider in(bytes, size);
    const auto& levels = Levels();
    const std::size_t pick = in.ConsumeIntegralInRange<std::size_t>(0, levels.size() - 1);
    const std::string& level = levels[pick];
    Trace("level #" + std::to_string(pick));
    play::PlaySession session(level, in.ConsumeIntegral<std::uint32_t>(), "fuzz level");
    if (!session.loaded) fuzz::Broken("a shipped level does not load: " + session.loader->lastError);
    session.loader->level = 1;

    // Targets raised far past any level's, up to the most the loader lets a level ask for
    // (kMostTargetAmount): the refill and the counting must not grow with them. (Past that no
    // level can go: the core's target events carry what a target still wants in 16 bits.)
    if (in.ConsumeIntegralInRange(0, 3) == 0) {
        int* amounts[] = {&session.loader->target1Amount, &session.loader->target2Amount,
                          &session.loader->target3Amount, &session.loader->target4Amount};
        const TARGET_TYPE types[] = {session.loader->target1Type, session.loader->target2Type,
                                     session.loader->target3Type, session.loader->target4Type};
        const int large = in.ConsumeBool() ? in.ConsumeIntegralInRange(1, kMostTargetAmount) : kMostTargetAmount;
        for (int k = 0; k < 4; ++k)
            if (types[k] != TARGET_TYPE::NONE && types[k] != TARGET_TYPE::SCORE) *amounts[k] = large;
        Trace(" targets " + std::to_string(large));
    }

    // Few moves, so that losing, keeping on and skipping come within the steps of one input.
    if (in.ConsumeBool()) {
        session.loader->moves = in.ConsumeIntegralInRange(1, 4);
        Trace(" moves " + std::to_string(session.loader->moves));
    }

    // The store with stock to spend, and the begin boosters a player may pick before the level.
    GameData* data = GameObject::Create("GameData")->AddComponent<GameData>();
    data->levelStatistics.clear();
    data->openedLevel = 1;
    data->playerCoin = in.ConsumeIntegralInRange(0, 2000);
    const int stock = in.ConsumeIntegralInRange(0, 3);
    for (BOOSTER_TYPE b : {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::ROW_BREAKER, BOOSTER_TYPE::COLUMN_BREAKER,
                           BOOSTER_TYPE::RAINBOW_BREAKER, BOOSTER_TYPE::OVEN_BREAKER})
        Booster::SetStock(b, stock);
    session.config->life = std::clamp(in.ConsumeIntegralInRange(0, 5), 0, session.config->maxLife);
    session.config->beginFiveMoves = in.ConsumeBool();
    session.config->beginRainbow = in.ConsumeBool();
    session.config->beginBombBreaker = in.ConsumeBool();
    Booster* panel = GameObject::Create("Booster")->AddComponent<Booster>();
    panel->board = session.board;

    // A level can end before its first step (a board with no move even after reshuffles).
    if (!session.WaitReady() && !session.AtRest()) fuzz::Broken("the board was never ready");
    Board& board = *session.board;
    const int rows = session.loader->row, columns = session.loader->column;
    auto itemAt = [&](int r, int c) -> Item* {
        Node* n = board.GetNode(r, c);
        return n ? n->item.get() : nullptr;
    };
    for (int step = 1; step <= 16 && in.remaining_bytes() > 0; ++step) {
        const std::string at = "after step " + std::to_string(step) + ": ";
        const int kind = in.ConsumeIntegralInRange(0, 7);
        if (kind <= 4) {
            // Any cell and direction, on the board or one past its edge.
            const int r = in.ConsumeIntegralInRange(-1, rows), c = in.ConsumeIntegralInRange(-1, columns);
            static const int directions[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
            const auto& d = directions[in.ConsumeIntegralInRange(0, 3)];
            const auto result = session.Swap(r, c, d[0], d[1]);
            Trace(result.accepted ? " swap" : " refused");
            Require(!result.timedOut, at + "a swap did not come to rest");
        } else if (kind <= 6) {
            // An in-play booster touched, then a cell (the oven asks for two).
            const BOOSTER_TYPE type = play::InPlayBoosterInSlot(in.ConsumeIntegralInRange(0, 4));
            // The cells are drawn only once the press has armed it, as before.
            panel->Click(type);
            Trace(board.booster != BOOSTER_TYPE::NONE ? " booster" : " no-booster");
            if (board.booster != BOOSTER_TYPE::NONE) {
                const bool oven = board.booster == BOOSTER_TYPE::OVEN_BREAKER;
                board.DestroyBoosterItems(
                    itemAt(in.ConsumeIntegralInRange(-1, rows), in.ConsumeIntegralInRange(-1, columns)));
                if (oven) {
                    session.RunFor(0.05);
                    board.DestroyBoosterItems(
                        itemAt(in.ConsumeIntegralInRange(-1, rows), in.ConsumeIntegralInRange(-1, columns)));
                }
            } else if (board.state == GAME_STATE::OPENING_POPUP && !Lost(board) && !board.IsLevelCompleted()) {
                board.state = GAME_STATE::WAITING_USER_SWAP;  // no stock: the purchase popup is closed unbought
            }
            session.RunFor(0.05);
            Require(session.WaitRest(), at + "a booster did not come to rest");
        } else if (Lost(board)) {
            // The lose popup's buttons: keep playing for coins, or skip the level.
            GameObject* popup = GameObject::Create("LosePopup(Clone)");
            auto* lose = popup->AddComponent<UILosePopup>();
            const bool skip = in.ConsumeBool();
            Trace(skip ? " skip" : " keep");
            if (skip)
                lose->SkipButtonClick();
            else
                lose->KeepButtonClick();
            GameObject::Destroy(popup);
            session.RunFor(0.05);
            Require(session.WaitRest(), at + "the lose popup's button did not come to rest");
            RequireInRange(session, *data, at);
            if (skip) break;  // the game leaves for the map
            continue;
        }
        // A won level plays its bonus to the end.
        Require(session.RunUntil([&] { return !goals::PreWinRunning(board) && session.AtRest(); }, kBonusLimit),
                at + "the bonus play did not end (" + play::GameStateName(board.state) +
                    (goals::PreWinRunning(board) ? ", bonus play running" : "") +
                    (board.IsIdle() ? ", idle)" : ", busy)"));
        RequireInRange(session, *data, at);
    }
    Trace(board.IsLevelCompleted() ? " won\n" : Lost(board) ? " lost\n" : " playing\n");
    return 0;
}
