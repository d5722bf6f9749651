// The differential harness: one recorded game through the rules core and the headless play
// screen, compared after every step (from the seed, and step by step from the screen's board).
#include "rules/Differential.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>

#include "config/Configure.h"
#include "core/BoardRules.h"
#include "goals/Booster.h"
#include "goals/LevelEnd.h"
#include "goals/LevelEndPopups.h"
#include "level/PlayDriver.h"
#include "level/RulesLevel.h"
#include "platform/DataFolder.h"
#include "platform/Random.h"
#include "platform/TextFile.h"
#include "progress/GameData.h"
#include "rules/Rules.h"

namespace crumble::testing {

namespace {
// Plays one game on two engines side by side, the rules core and the headless screen, and reports
// where they part. ReadRecordedGame turns a line of arguments into steps; CompareGame replays them
// and CompareRandomGame picks its own swaps, both through CompareSteps. That loop keeps two core
// states: one runs on from the seed alone, the other is reloaded from the screen before each step,
// so a step that is wrong in itself can be told from drift that began earlier. Each side is
// reduced to a Picture, and the pictures are compared.
std::vector<int> Numbers(const std::string& text) {
    std::vector<int> out;
    std::istringstream in(text);
    std::string piece;
    while (std::getline(in, piece, ',')) out.push_back(std::stoi(piece));
    return out;
}

// What both sides are compared on.
struct Picture {
    std::vector<std::string> cells;  // kind, waffle layers and cage of each cell
    int moveLeft = 0, score = 0;
    std::vector<int> targets;
    std::string result;

    // Called on the screen's picture with the core's as argument, so every "a vs b" reads screen
    // first. An empty result means no difference was found, and callers rely on that.
    std::string Differs(const Picture& core, int columns) const {
        std::ostringstream why;
        if (moveLeft != core.moveLeft) why << "moves " << moveLeft << " vs " << core.moveLeft << "; ";
        if (score != core.score) why << "score " << score << " vs " << core.score << "; ";
        if (targets != core.targets) why << "targets differ; ";
        if (result != core.result) why << "result " << result << " vs " << core.result << "; ";
        int shown = 0;
        // Cells lie row by row, so with 9 columns index 20 is printed as (2,2). The counter rises
        // only for cells that differ, which limits the list to the first three.
        for (std::size_t k = 0; k < cells.size() && k < core.cells.size(); ++k)
            if (cells[k] != core.cells[k] && shown++ < 3)
                why << "(" << k / static_cast<std::size_t>(columns) << "," << k % static_cast<std::size_t>(columns)
                    << ") " << cells[k] << " vs " << core.cells[k] << "; ";
        return why.str();
    }
};

// Packs a cell into one comparable text: kind K with two waffle layers inside a cage becomes
// "[K~2]". Without waffle or cage nothing is added, and an empty cell gives an empty string.
std::string CellText(std::string_view kind, int waffle, bool cage) {
    std::string t(kind);
    if (waffle) t += "~" + std::to_string(waffle);
    if (cage) t = "[" + t + "]";
    return t;
}

// An open popup state alone does not end the game: while the pre-win sequence runs the answer is
// still "playing". Once that is over, completed targets decide between won and lost.
const char* ScreenResult(const Board& board) {
    const bool ended = board.state == GAME_STATE::OPENING_POPUP && !goals::PreWinRunning(board);
    if (ended && board.IsLevelCompleted()) return "won";
    if (ended) return "lost";
    return "playing";
}

// Walks the rows in the order the core numbers its cells, since the two lists are compared index
// by index. A missing node, item or waffle counts as empty.
Picture OfScreen(const Board& board, const LevelLoader& loader) {
    Picture p;
    for (int i = 0; i < loader.row; ++i)
        for (int j = 0; j < loader.column; ++j) {
            Node* n = board.GetNode(i, j);
            p.cells.push_back(CellText(n && n->item ? ItemName(n->item->type) : std::string_view(),
                                       n && n->waffle ? ToInt(n->waffle->type) : 0, n && n->cage));
        }
    p.moveLeft = board.moveLeft;
    p.score = board.score;
    p.targets = {board.target1Left, board.target2Left, board.target3Left, board.target4Left};
    p.result = ScreenResult(board);
    return p;
}

// The counterpart of OfScreen. Both must use the same texts and the same order of targets, or
// equal games would be reported as different. A phase other than PLAYING or WON is read as lost.
Picture OfCore(const rules::State& s) {
    Picture p;
    for (int k = 0; k < s.Cells(); ++k) {
        const rules::Cell& c = s.at(k);
        p.cells.push_back(CellText(ItemName(c.type), ToInt(c.waffle), c.cage));
    }
    p.moveLeft = s.moveLeft;
    p.score = s.score;
    for (const rules::Target& t : s.targets) p.targets.push_back(t.left);
    p.result = s.phase == rules::PHASE::PLAYING ? "playing" : s.phase == rules::PHASE::WON ? "won" : "lost";
    return p;
}

// The screen's board and random state as the core's: the step is then judged alone. A screen
// that shows the core's events hands over its own core's state: the step then checks that what
// the screen shows after playing the events is what its core holds.
void TakeScreen(rules::State& s, const Board& board) {
    if (board.rulesState) {
        s = *board.rulesState;
        return;
    }
    CopyBoardInto(board, s);
    // Held as std::string so that the comparisons below look at the text. On the returned const
    // char* the == operator would compare addresses.
    const std::string result = ScreenResult(board);
    s.phase = result == "won" ? rules::PHASE::WON : result == "lost" ? rules::PHASE::LOST : rules::PHASE::PLAYING;
    // With the generator's four state words copied, the core draws the same numbers in this step
    // as the screen is about to. The draw counter is not set here, so callers must work with
    // differences of it.
    const auto state = Random::GetState();
    for (std::size_t w = 0; w < 4; ++w) s.rng.s[w] = state[w];
}

// The step on the core, as the screen could play it (boosters with stock, buttons with coins).
void CoreStep(rules::State& s, const RecordedStep& step, bool hadStock, bool hadCoins, bool show = false) {
    rules::Events ev;
    // Prints from its destructor, so the events come out after whichever case of the switch has
    // run. It is declared after ev and therefore destroyed before it, while the events still
    // exist.
    struct Dump {
        rules::Events& ev;
        bool show;
        ~Dump() {
            if (!show || !std::getenv("CRUMBLE_DIFF_EVENTS")) return;
            for (const rules::Event& e : ev)
                std::cerr << "  ev " << static_cast<int>(e.type) << " why " << static_cast<int>(e.why) << " kind "
                          << ItemName(e.kind) << " cell " << e.cell << " other " << e.other << " value " << e.value
                          << "\n";
        }
    } dump{ev, show};
    // A step the player could not pay for leaves the core untouched, just as the screen refuses
    // it. The cells of a swap are row, column, row step and column step.
    switch (step.kind) {
        case RecordedStep::KIND::SWAP:
            rules::Swap(s, step.cells[0], step.cells[1], step.cells[2], step.cells[3], ev);
            break;
        case RecordedStep::KIND::BOOSTER:
            // Boosters carry one cell or two. With four numbers the last two name the second cell;
            // otherwise -1, -1 is passed in its place.
            if (hadStock)
                rules::UseBooster(s, static_cast<BOOSTER_TYPE>(step.booster), step.cells[0], step.cells[1], ev,
                                  step.cells.size() > 2 ? step.cells[2] : -1,
                                  step.cells.size() > 2 ? step.cells[3] : -1);
            break;
        case RecordedStep::KIND::KEEP:
            if (hadCoins) rules::KeepPlaying(s, ev);
            break;
        case RecordedStep::KIND::SKIP:
            if (hadCoins) rules::SkipLevel(s, ev);
            break;
    }
}

// Numbers the screen's rules have drawn: its core's when it shows the core's events (the game
// stream then only picks looks), the game stream's otherwise.
std::uint64_t ScreenDraws(const Board& board) {
    return board.rulesState ? board.rulesState->rng.draws : Random::Draws();
}

// The step on the screen, as `crumble-level play` plays it.
void ScreenStep(play::PlaySession& session, Booster& panel, const RecordedStep& step) {
    Board& board = *session.board;
    if (step.kind == RecordedStep::KIND::SWAP) {
        session.Swap(step.cells[0], step.cells[1], step.cells[2], step.cells[3]);
    } else if (step.kind == RecordedStep::KIND::BOOSTER) {
        // A refused booster may leave the board in its popup state. ScreenResult would read that
        // as the end of the game, so the board is put back to waiting for a swap.
        if (!session.UseBooster(panel, static_cast<BOOSTER_TYPE>(step.booster), step.cells) &&
            board.state == GAME_STATE::OPENING_POPUP) {
            board.state = GAME_STATE::WAITING_USER_SWAP;
        }
        // A short run comes first because the board can still count as at rest right after the
        // call, before the effect has begun. Waiting for rest alone could then return at once and
        // compare too early.
        session.RunFor(0.05);
        session.RunUntil([&] { return session.AtRest(); }, play::PlaySession::kRestLimit);
    } else {
        // The popup is created by hand and its button method called directly, so the step does not
        // depend on a popup having opened on the screen. It is destroyed again before the board
        // runs on.
        GameObject* popup = GameObject::Create("LosePopup(Clone)");
        auto* lose = popup->AddComponent<UILosePopup>();
        if (step.kind == RecordedStep::KIND::KEEP)
            lose->KeepButtonClick();
        else
            lose->SkipButtonClick();
        GameObject::Destroy(popup);
        session.RunFor(0.05);
        session.RunUntil([&] { return session.AtRest(); }, play::PlaySession::kRestLimit);
    }
    // The pre-win sequence has to finish as well, since ScreenResult keeps reporting "playing"
    // while it runs. The limit stops a board that never settles from hanging the harness.
    session.RunUntil([&] { return !goals::PreWinRunning(board) && session.AtRest(); }, play::PlaySession::kRestLimit);
}

}  // namespace

// The first word is the level file, taken relative to levelFolder, and the rest are options. For
// example "7.json --seed 42 --swap 3,4,right 2,2,down --keep" gives level 7, seed 42 and three
// steps: two swaps and a keep. Empty arguments return a game with only its name set.
RecordedGame ReadRecordedGame(const std::string& name, const std::string& args, const std::string& levelFolder) {
    RecordedGame game;
    game.name = name;
    std::istringstream in(args);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) return game;
    const std::filesystem::path level = std::filesystem::path(levelFolder) / words[0];
    game.levelJson = ReadWholeFile(level.string());
    try {
        // The level number comes from the file name. A name that does not start with a number
        // makes stoi throw, and the game then counts as level 1.
        game.levelNumber = std::stoi(level.stem().string());
    } catch (...) {
        game.levelNumber = 1;
    }
    // Remembers the last list option, so that one --swap or --booster can be followed by several
    // steps. Plain words outside such a list are skipped.
    std::string mode;
    for (std::size_t k = 1; k < words.size(); ++k) {
        const std::string& w = words[k];
        if (w == "--seed") {
            // Moving the index here consumes the value, so the loop does not see it as a word of
            // its own. The options for stock and coins work the same way, and each needs a value
            // behind it.
            game.seed = std::stoull(words[++k]);
        } else if (w == "--stock") {
            game.stock = std::stoi(words[++k]);
        } else if (w == "--coins") {
            game.coins = std::stoi(words[++k]);
        } else if (w == "--keep" || w == "--skip") {
            RecordedStep step;
            step.kind = w == "--keep" ? RecordedStep::KIND::KEEP : RecordedStep::KIND::SKIP;
            game.steps.push_back(step);
            mode.clear();
        } else if (w == "--swap" || w == "--booster") {
            mode = w;
        } else if (mode == "--swap") {
            // The direction stands behind the last comma, the cell before it: "3,4,right" becomes
            // {3, 4, 0, 1} and "3,4,up" becomes {3, 4, -1, 0}.
            const auto comma = w.rfind(',');
            RecordedStep step;
            step.cells = Numbers(w.substr(0, comma));
            const std::string dir = w.substr(comma + 1);
            step.cells.push_back(dir == "down" ? 1 : dir == "up" ? -1 : 0);
            step.cells.push_back(dir == "right" ? 1 : dir == "left" ? -1 : 0);
            game.steps.push_back(step);
        } else if (mode == "--booster") {
            // Here the first comma is the one that counts, because the name leads and two or four
            // numbers may follow it.
            const auto comma = w.find(',');
            const std::string kind = w.substr(0, comma);
            RecordedStep step;
            step.kind = RecordedStep::KIND::BOOSTER;
            step.booster = ToInt(play::InPlayBoosterNamed(kind));
            step.cells = Numbers(w.substr(comma + 1));
            game.steps.push_back(step);
        }
    }
    return game;
}

// The chooser ignores the board and hands out the recorded steps in order; an empty optional ends
// the game.
Comparison CompareGame(const RecordedGame& game) {
    return CompareSteps(game, [&game](const rules::State&, std::size_t k) -> std::optional<RecordedStep> {
        if (k >= game.steps.size()) return std::nullopt;
        return game.steps[k];
    });
}

// Leaves game.steps unread and chooses from the board before each step. It ends after the given
// number of swaps, when the core takes no more input, or when no swap would make anything.
Comparison CompareRandomGame(const RecordedGame& game, int swaps) {
    // A generator of its own, seeded with the low 32 bits of the game's seed. Choosing a swap
    // therefore never takes a number from the game's stream, which would upset the comparison of
    // draws.
    std::mt19937 pick(static_cast<std::uint32_t>(game.seed));
    return CompareSteps(game, [&](const rules::State& s, std::size_t k) -> std::optional<RecordedStep> {
        if (static_cast<int>(k) >= swaps || !rules::AcceptsInput(s)) return std::nullopt;
        std::vector<RecordedStep> candidates;
        // Trying only right and down visits each pair of neighbours once, since left and up would
        // name the same pairs from the other side.
        for (int i = 0; i < s.level.rows; ++i)
            for (int j = 0; j < s.level.columns; ++j)
                for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}})
                    if (rules::SwapMakesSomething(s, i, j, di, dj)) {
                        RecordedStep step;
                        step.cells = {i, j, di, dj};
                        candidates.push_back(step);
                    }
        if (candidates.empty()) return std::nullopt;
        // The distribution includes its upper bound, hence size - 1, and the list is known not to
        // be empty here.
        return candidates[std::uniform_int_distribution<std::size_t>(0, candidates.size() - 1)(pick)];
    });
}

// The callback gets the core state just taken from the screen and the step's index from 0, and
// returns the step to play or nothing to stop. Steps are reported counting from 1.
Comparison CompareSteps(const RecordedGame& game,
                        const std::function<std::optional<RecordedStep>(const rules::State&, std::size_t)>& next) {
    Comparison result;
    // The process id in the name keeps harness runs in parallel processes apart. The folder has to
    // be set before GameData is created, because the store loads its file at that moment.
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("crumble-differential-" + game.name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    DataFolder::SetPath(data);

    play::PlaySession session(game.levelJson, game.seed, game.name);
    session.loader->level = game.levelNumber;
    GameData* progress = GameObject::Create("GameData")->AddComponent<GameData>();
    // Only ever raises the opened level, so the level under test counts as reachable.
    if (progress->openedLevel < game.levelNumber) progress->SaveOpendedLevel(game.levelNumber);
    if (game.coins) progress->SavePlayerCoin(game.coins);
    for (BOOSTER_TYPE b : {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::ROW_BREAKER, BOOSTER_TYPE::COLUMN_BREAKER,
                           BOOSTER_TYPE::RAINBOW_BREAKER, BOOSTER_TYPE::OVEN_BREAKER})
        Booster::SetStock(b, game.stock);
    Booster* panel = GameObject::Create("Booster")->AddComponent<Booster>();
    panel->board = session.board;
    session.WaitReady();
    Board& board = *session.board;
    const LevelLoader& loader = *session.loader;

    // The core from the seed, built from the same level data.
    rules::State fromSeed = RulesStateFor(loader, game.levelNumber);
    // The screen's setting is copied over before Start, because both sides must play under the
    // same configuration from the first move.
    fromSeed.config.calmCascadeAfter = session.config->calmCascadeAfter;
    rules::Events ev;
    rules::Start(fromSeed, game.seed, {}, ev);
    // True as long as the core that runs from the seed still matches the screen. Once false it
    // stays false, so firstDifference keeps the earliest mismatch.
    bool together = true;
    if (const std::string d = OfScreen(board, loader).Differs(OfCore(fromSeed), loader.column); !d.empty()) {
        together = false;
        result.firstDifference = "at the start: " + d;
    }

    rules::State stepwise = fromSeed;
    for (std::size_t k = 0;; ++k) {
        // Has to come before the choice, since next looks at this state to find its swap. It also
        // wipes out any mismatch left by the previous step, so each step is judged alone.
        TakeScreen(stepwise, board);
        const std::optional<RecordedStep> chosen = next(stepwise, k);
        if (!chosen) break;
        const RecordedStep& step = *chosen;
        const Configure* config = session.config;
        // Stock and coins are looked up before the screen plays, because playing the step spends
        // them. Read afterwards, the last booster would look as if it had never been there.
        bool hadStock = true, hadCoins = true;
        if (step.kind == RecordedStep::KIND::BOOSTER)
            hadStock = Booster::Stock(static_cast<BOOSTER_TYPE>(step.booster)) > 0;
        if (step.kind == RecordedStep::KIND::KEEP) hadCoins = progress->playerCoin >= config->keepPlayingCost;
        if (step.kind == RecordedStep::KIND::SKIP) hadCoins = progress->playerCoin >= config->skipLevelCost;

        const std::uint64_t screenBefore = ScreenDraws(board);
        const int mendedBefore = board.outOfStep;
        if (std::getenv("CRUMBLE_DIFF_EVENTS"))
            std::cerr << "SCREEN " << k + 1 << " from t=" << Engine::Current().time() << "\n";
        ScreenStep(session, *panel, step);
        const auto screenDraws = static_cast<std::uint32_t>(ScreenDraws(board) - screenBefore);
        // Taken after TakeScreen, which may have replaced the whole state including its counter.
        // Only the difference across CoreStep counts.
        const std::uint32_t before = stepwise.rng.draws;
        if (std::getenv("CRUMBLE_DIFF_EVENTS")) std::cerr << "STEP " << k + 1 << "\n";
        CoreStep(stepwise, step, hadStock, hadCoins, true);
        // After the first mismatch this state is no longer advanced, as every later step would
        // differ for the same old reason.
        if (together) CoreStep(fromSeed, step, hadStock, hadCoins);
        result.steps += 1;

        const Picture screen = OfScreen(board, loader);
        // A skip is counted as agreeing without comparing the pictures, and it ends the game even
        // if further steps are recorded.
        if (step.kind == RecordedStep::KIND::SKIP) {
            result.stepsAgreeing += 1;
            if (together) result.agreeingFromStart += 1;
            break;
        }
        std::string alone = screen.Differs(OfCore(stepwise), loader.column);
        // Cells the screen had to put right count as a difference of their own, because the final
        // pictures can match even though the way there did not.
        if (board.outOfStep != mendedBefore)
            alone += "the screen mended " + std::to_string(board.outOfStep - mendedBefore) + " cells; ";
        const std::uint32_t coreDraws = stepwise.rng.draws - before;
        // Equal boards are not enough: one number drawn too many or too few would shift every
        // later draw, so it is reported at the step where it happens.
        if (coreDraws != screenDraws)
            alone += "random numbers drawn " + std::to_string(screenDraws) + " vs " + std::to_string(coreDraws) + "; ";
        if (alone.empty())
            result.stepsAgreeing += 1;
        else
            result.stepDifferences.push_back({static_cast<int>(k) + 1, alone});
        // If the sides part at step 3 of 10, agreeingFromStart stops at 2, while stepsAgreeing can
        // still reach 9 because later steps start again from the screen's board.
        if (together) {
            const std::string d = screen.Differs(OfCore(fromSeed), loader.column);
            if (d.empty()) {
                result.agreeingFromStart += 1;
            } else {
                together = false;
                result.firstDifference = "after step " + std::to_string(k + 1) + ": " + d;
            }
        }
    }
    std::filesystem::remove_all(data);
    return result;
}

}  // namespace crumble::testing
