// The event player: the level's rules state, the inputs handed to the core, and the routine that
// plays each input's events in beats while the board takes no input.
#include "play/EventPlayer.h"

#include <utility>

#include "config/Configure.h"
#include "config/RulesConfig.h"
#include "goals/Booster.h"
#include "goals/HelpHooks.h"
#include "level/LevelLoader.h"
#include "level/RulesLevel.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "play/BoardEvents.h"
#include "play/GoalEvents.h"
#include "rules/Rules.h"

namespace crumble {

namespace {

// The game stream as it stands, handed to the core: it draws the level's pieces from here, as
// the screen's own start did.
rules::Rng GameStream() {
    rules::Rng rng;
    const auto state = Random::GetState();
    for (std::size_t k = 0; k < 4; ++k) rng.s[k] = state[k];
    return rng;
}

// The input's events, copied (the buffer is the next input's), played by a routine of the board.
void Play(Board& board) {
    board.rulesBoardChanged = false;
    for (const rules::Event& e : board.rulesEvents)
        if (e.type == rules::EVENT::MOVE_SPENT || e.type == rules::EVENT::BOOSTER_USED ||
            e.type == rules::EVENT::MOVES_ADDED || e.type == rules::EVENT::RESHUFFLED)
            board.rulesBoardChanged = true;
    board.playingEvents += 1;
    board.lockSwap = true;
    board.swapsStarted += 1;
    board.StartCoroutine(play::PlayEvents(&board, play::EventList(board.rulesEvents.begin(), board.rulesEvents.end())));
}

}  // namespace

void Board::StartRules() {
    LevelLoader* loader = LevelLoader::instance.get();
    Configure* config = Configure::instance.get();
    if (!loader) {
        GenerateBoard();
        return;
    }
    rulesState = std::make_unique<rules::State>(
        RulesStateFor(*loader, loader->level, config ? RulesConfigFrom(*config) : rules::Config{}));
    rules::BeginBoosters begin;
    if (config) {
        begin = {config->beginFiveMoves, config->beginRainbow, config->beginBombBreaker};
        config->beginRainbow = false;
        config->beginBombBreaker = false;
    }
    rules::Start(*rulesState, GameStream(), begin, rulesEvents);
    // The stock pays for the begin boosters the core could place.
    for (const rules::Event& e : rulesEvents) {
        if (e.type == rules::EVENT::MOVES_ADDED) TakeBeginBooster(BOOSTER_TYPE::BEGIN_FIVE_MOVES);
        if (e.type == rules::EVENT::CHANGED && e.why == rules::WHY::BEGIN)
            TakeBeginBooster(e.kind == ITEM_TYPE::COOKIE_RAINBOW ? BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER
                                                                 : BOOSTER_TYPE::BEGIN_BOMB_BREAKER);
    }
    GenerateBoard();
    moveLeft = rulesState->moveLeft;
    score = rulesState->score;
    target1Left = rulesState->targets[0].left;
    target2Left = rulesState->targets[1].left;
    target3Left = rulesState->targets[2].left;
    target4Left = rulesState->targets[3].left;
}

void Board::ShowRulesStart() {
    bool more = false;
    for (const rules::Event& e : rulesEvents)
        more = more || e.type == rules::EVENT::NO_MOVES || e.type == rules::EVENT::LOST;
    if (more)
        Play(*this);
    else
        ShowRulesHint();
}

bool Board::RulesSwap(int row, int col, int di, int dj) {
    if (!rulesState) return false;
    const bool spent = rules::Swap(*rulesState, row, col, di, dj, rulesEvents);
    Play(*this);
    return spent;
}

bool Board::RulesBooster(BOOSTER_TYPE type, int row, int col, int row2, int col2) {
    if (!rulesState) return false;
    const bool acted = rules::UseBooster(*rulesState, type, row, col, rulesEvents, row2, col2);
    Play(*this);
    return acted;
}

bool Board::RulesKeepPlaying() {
    if (!rulesState) return false;
    const bool acted = rules::KeepPlaying(*rulesState, rulesEvents);
    Play(*this);
    return acted;
}

bool Board::RulesSkipLevel() {
    if (!rulesState) return false;
    const bool acted = rules::SkipLevel(*rulesState, rulesEvents);
    Play(*this);
    return acted;
}

namespace play {

Node* NodeAt(const Board& board, int cell) {
    if (cell < 0 || static_cast<std::size_t>(cell) >= board.nodes.size()) return nullptr;
    return board.nodes[static_cast<std::size_t>(cell)].get();
}

Vector3 CellLocal(Board& board, int cell) {
    const Node* n = NodeAt(board, cell);
    return n ? board.NodeLocalPosition(n->i, n->j) : Vector3::zero();
}

Vector3 CellWorld(Board& board, int cell) {
    Node* n = NodeAt(board, cell);
    return n ? n->transform().TransformPoint(CellLocal(board, cell)) : Vector3::zero();
}

Routine PlayEvents(Board* board, EventList events) {
    Board& b = *board;  // the routine is the board's: it stops when the board goes
    std::size_t i = 0;
    SweepFrom sweepFrom;  // a row or column booster's line starts at its cell
    bool bonus = false;   // the bonus play keeps its pace: its waves go at once
    while (i < events.size()) {
        const rules::Event& e = events[i];
        // A tap skipped the bonus play: the rest of it lands at once, and the win plays as usual.
        if (b.skippingPreWin && b.bonusPlaying && e.type != rules::EVENT::WON) {
            i = ApplySkippedBonus(b, events, i);
            continue;
        }
        if (InDestroyWave(e)) {
            const std::size_t end = DestroyWaveEnd(events, i);
            DestroyWave wave;
            StaggerDestroyWave(b, events, i, end, sweepFrom, bonus, wave);
            sweepFrom = {};
            bool anyGoing = false;
            for (int step = 0; step <= wave.lastStep; ++step) {
                if (step > 0) co_await WaitSeconds(SweepStep());
                anyGoing = StartDestroyStep(b, events, i, end, step, wave) || anyGoing;
            }
            if (anyGoing) co_await WaitSeconds(DestroySeconds());
            FinishDestroyWave(b, events, i, end, wave);
            // What the wave left shows for a frame before anything falls into it.
            if (end < events.size()) co_await WaitNextFrame{};
            i = end;
            continue;
        }
        if (InDrop(e)) {
            const std::size_t end = DropEnd(events, i);
            const double seconds = StartDrop(b, events, i, end);
            if (seconds > 0) co_await WaitSeconds(seconds);
            i = end;
            continue;
        }
        ++i;
        if (e.type == rules::EVENT::BOOSTER_USED) sweepFrom = {e.cell, static_cast<BOOSTER_TYPE>(e.value)};
        if (e.type == rules::EVENT::BONUS_BEGAN) bonus = true;
        switch (e.type) {
            case rules::EVENT::SWAPPED:
            case rules::EVENT::SWAPPED_BACK:
            case rules::EVENT::GINGERBREAD_MOVED:
                if (const double seconds = PlayExchange(b, e); seconds > 0) co_await WaitSeconds(seconds);
                break;
            case rules::EVENT::CHANGED:
                PlayChanged(b, e);
                break;
            default:
                co_await PlayGoalEvent(b, e);
                break;
        }
    }
    // Copies still flying to their counters belong to this input.
    co_await WaitWhile(1.0 / 60.0, [&b] { return b.flyingItems > 0; });
    b.playingEvents -= 1;
    if (b.playingEvents > 0) co_return;
    if (const int rebuilt = MatchCoreBoard(b); rebuilt > 0) {
        b.outOfStep += rebuilt;
        Log::Warning("game", "the screen rebuilt " + std::to_string(rebuilt) + " cells from the rules core");
    }
    AfterEvents(b);
}

}  // namespace play
}  // namespace crumble
