// Plays a level's tutorial swaps and booster lessons and notes each promise not kept.
#include "SimulateLessons.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "PlayDriver.h"
#include "SimulateLessonWords.h"
#include "core/Cage.h"
#include "goals/BoosterKinds.h"
#include "goals/LevelEnd.h"

namespace crumble::leveltool::sim {

namespace {

// A tutorial step that asks for one swap: its cells and its words, both from its own template.
struct TutorialSwap {
    std::string step;
    int from, to;  // node orders: the piece at `from` is dragged onto `to`
    SWAP_PROMISE promise;
    std::string words;
};

// The level's swap steps in order: its templates "Level<n>Step<k>" that allow one swap.
std::vector<TutorialSwap> TutorialSwaps(int level) {
    std::vector<TutorialSwap> steps;
    for (int k = 1; k <= 9; ++k) {
        const std::string name = "Level" + std::to_string(level) + "Step" + std::to_string(k);
        auto step = ReadStep(name);
        if (!step || step->cells.size() != 2) continue;
        steps.push_back({name, step->cells[0], step->cells[1], SwapPromise(step->words), step->words});
    }
    return steps;
}

bool IsLineBreaker(ITEM_TYPE t) { return IsColumnBreaker(t) || IsRowBreaker(t); }

// A booster lesson lets the player tap any piece, so the check taps the one nearest the board's
// middle that the booster takes, on each seed, and sees the promise of the lesson's words
// ("Now tap a piece: its whole row goes away") kept on this level's board.
constexpr double kBonusLimit = 600;  // simulated seconds

bool Caged(const Node& n) { return n.cage && n.cage->type != CAGE_TYPE::NONE; }

// The piece nearest the middle of the board that the booster takes (a cookie for the rainbow,
// a movable piece for the oven, any destroyable piece otherwise), outside cages; for the oven's
// second piece, a neighbour of the first. None when the board has none.
Item* LessonPiece(const play::PlaySession& session, BOOSTER_TYPE type, const Item* besides = nullptr) {
    const Board& board = *session.board;
    Item* best = nullptr;
    double bestDistance = 0;
    const double middleRow = (session.loader->row - 1) / 2.0, middleCol = (session.loader->column - 1) / 2.0;
    for (const Ref<Node>& n : board.nodes) {
        Item* item = n ? n->item.get() : nullptr;
        if (!item || item == besides || Caged(*n)) continue;
        const bool takes = type == BOOSTER_TYPE::OVEN_BREAKER      ? item->Movable()
                           : type == BOOSTER_TYPE::RAINBOW_BREAKER ? item->IsCookie()
                                                                   : item->Destroyable();
        if (!takes) continue;
        if (besides && besides->node && std::abs(besides->node->i - n->i) + std::abs(besides->node->j - n->j) != 1)
            continue;
        const double d = std::hypot(n->i - middleRow, n->j - middleCol);
        if (!best || d < bestDistance) best = item, bestDistance = d;
    }
    return best;
}

}  // namespace

// Plays the tutorial's scripted swaps in order on `games` seeds; a finding per step that fails.
void CheckTutorial(const RunInfo& run, int games, std::vector<Finding>& out, std::vector<std::string>& lessons) {
    const std::vector<TutorialSwap> swaps = TutorialSwaps(run.setup.level);
    std::vector<const TutorialSwap*> steps;
    for (const TutorialSwap& s : swaps) steps.push_back(&s), lessons.push_back(s.step);
    if (steps.empty()) return;
    std::map<const TutorialSwap*, int> failed;
    std::map<const TutorialSwap*, std::uint64_t> firstSeed;
    for (int g = 0; g < games; ++g) {
        const std::uint64_t seed = GameSeed(run.seed, g);
        play::PlaySession session(run.setup.json, seed, run.setup.path);
        session.loader->level = run.setup.level;
        if (!session.WaitReady()) {
            out.push_back({true, "the board was never ready (seed " + std::to_string(seed) + ")"});
            return;
        }
        const int cols = session.loader->column;
        for (const TutorialSwap* s : steps) {
            const int r = s->from / cols, c = s->from % cols;
            const int di = s->to / cols - r, dj = s->to % cols - c;
            const play::MoveResult move = session.Swap(r, c, di, dj);
            int lines = 0, made = 0, firedLines = 0;
            for (const play::Created& k : move.created) lines += IsLineBreaker(k.kind);
            for (const auto& [name, count] : move.destroyed) {
                made += count;
                // Destroyed pieces go by their level-file names ("purple_column_breaker").
                if (IsLineBreaker(ItemTypeFromName(name))) firedLines += count;
            }
            bool kept = move.accepted && !move.timedOut;
            if (kept && s->promise == SWAP_PROMISE::STRIPED) kept = lines > 0;
            if (kept && s->promise == SWAP_PROMISE::FIRES) kept = firedLines > 0;
            if (kept && s->promise == SWAP_PROMISE::CHAIN) kept = made >= 6;
            if (!kept && failed[s]++ == 0) firstSeed[s] = seed;
            if (!move.accepted || move.timedOut) break;  // the script cannot go on
            session.engine->RunUntil(
                [&] { return session.Ready() || session.board->state == GAME_STATE::OPENING_POPUP; },
                play::PlaySession::kRestLimit);
        }
    }
    for (const TutorialSwap* s : steps)
        if (failed[s])
            out.push_back({true, std::string("tutorial step ") + s->step + " (swap of cells " +
                                     std::to_string(s->from) + " and " + std::to_string(s->to) + ") did not make " +
                                     SwapPromiseName(s->promise) + " (its words: \"" + s->words + "\") in " +
                                     std::to_string(failed[s]) + " of " + std::to_string(games) +
                                     " games (first: --seed " + std::to_string(firstSeed[s]) + ")"});
}

// Plays each booster lesson of the level on `games` seeds; a finding when the board offers no
// piece to tap or the booster does not do what its words say.
void CheckBoosterLessons(const RunInfo& run, int games, std::vector<Finding>& out, std::vector<std::string>& lessons) {
    for (const BoosterKind& kind : BoosterKinds()) {
        if (kind.tutorialLevel != run.setup.level || kind.panelSlot < 0) continue;
        lessons.emplace_back(kind.lessonStep);
        const auto step = ReadStep(std::string(kind.lessonStep));
        const auto promise = step ? TapPromise(step->words) : std::nullopt;
        if (!promise) {
            out.push_back({true, std::string("booster lesson ") + std::string(kind.lessonStep) +
                                     (step ? " promises nothing the check can test: \"" + step->words + "\""
                                           : std::string(" has no step template with words"))});
            continue;
        }
        const bool oven = kind.type == BOOSTER_TYPE::OVEN_BREAKER;
        int failed = 0;
        std::uint64_t first = 0;
        std::string why;
        for (int g = 0; g < games; ++g) {
            const std::uint64_t seed = GameSeed(run.seed, g);
            play::PlaySession session(run.setup.json, seed, run.setup.path);
            session.loader->level = run.setup.level;
            Board& board = *session.board;
            std::string fault;
            if (!session.WaitReady()) fault = "the board was never ready";
            Item* tapped = fault.empty() ? LessonPiece(session, kind.type) : nullptr;
            Item* other = tapped && oven ? LessonPiece(session, kind.type, tapped) : nullptr;
            Node* tappedAt = tapped ? tapped->node.get() : nullptr;
            Node* otherAt = other ? other->node.get() : nullptr;
            if (fault.empty() && (!tapped || (oven && !other))) fault = "the board has no piece the booster takes";
            if (fault.empty()) {
                // What must be gone (or, for the oven, where the two must end up) once the board rests.
                std::vector<Ref<Item>> gone;
                Node* at = tappedAt;
                const Ref<Item> one(tapped), two(other);
                auto clears = [](Item* it) {
                    Node* n = it ? it->node.get() : nullptr;
                    return n && it->Destroyable() && !Caged(*n);
                };
                auto rainbows = [&] {
                    return std::count_if(board.nodes.begin(), board.nodes.end(), [](const Ref<Node>& n) {
                        return n && n->item && n->item->type == ITEM_TYPE::COOKIE_RAINBOW;
                    });
                };
                const auto rainbowsBefore = rainbows();
                if (*promise == TAP_PROMISE::BREAK_PIECE) gone.emplace_back(tapped);
                if (*promise == TAP_PROMISE::CLEAR_ROW)
                    for (Item* it : board.RowItems(at->i))
                        if (clears(it)) gone.emplace_back(it);
                if (*promise == TAP_PROMISE::CLEAR_COLUMN)
                    for (Item* it : board.ColumnItems(at->j))
                        if (clears(it)) gone.emplace_back(it);
                if (*promise == TAP_PROMISE::CLEAR_COLOUR)
                    for (const Ref<Node>& n : board.nodes)
                        if (Item* it = n ? n->item.get() : nullptr;
                            it && it->IsCookie() && it->color == tapped->color && clears(it))
                            gone.emplace_back(it);
                board.dropTime = 1;  // the panel's press starts the cascade count afresh
                board.booster = kind.type;
                board.DestroyBoosterItems(tapped);
                if (other) {
                    session.engine->RunFor(0.05);
                    board.DestroyBoosterItems(other);
                }
                session.engine->RunFor(0.05);
                // A lesson's booster may win the level at once: the bonus play of the moves left then
                // runs cascade after cascade, as long as the simulator allows a game's bonus.
                if (!session.engine->RunUntil([&] { return !goals::PreWinRunning(board) && session.AtRest(); },
                                              kBonusLimit))
                    fault = "the board did not come to rest";
                else if (*promise == TAP_PROMISE::MAKE_RAINBOW) {
                    if (rainbows() <= rainbowsBefore) fault = "no rainbow cookie was made";
                } else if (*promise == TAP_PROMISE::SWAP_TWO) {
                    // Swapped, or gone at once in a match the swap made.
                    if ((one && one->node.get() != otherAt) || (two && two->node.get() != at))
                        fault = "the two pieces did not change places";
                } else {
                    const auto left =
                        std::count_if(gone.begin(), gone.end(), [](const Ref<Item>& r) { return bool(r); });
                    if (left > 0)
                        fault = std::to_string(left) + " of " + std::to_string(gone.size()) + " pieces stayed";
                }
            }
            if (!fault.empty() && failed++ == 0) {
                first = seed;
                why = fault;
                // The play line that replays the lesson: the booster's name and the tapped cells.
                if (tapped && tappedAt) {
                    why += "; replay: crumble-level play " + run.setup.path + " --seed " + std::to_string(seed) +
                           " --stock 1 --booster " + std::string(kind.fieldPrefix) + "," + std::to_string(tappedAt->i) +
                           "," + std::to_string(tappedAt->j);
                    if (otherAt) why += "," + std::to_string(otherAt->i) + "," + std::to_string(otherAt->j);
                }
            }
        }
        if (failed)
            out.push_back({true, std::string("booster lesson ") + std::string(kind.lessonStep) + " did not " +
                                     TapPromiseName(*promise) + " (its words: \"" + step->words + "\") in " +
                                     std::to_string(failed) + " of " + std::to_string(games) +
                                     " games (first: --seed " + std::to_string(first) + ": " + why + ")"});
    }
}

}  // namespace crumble::leveltool::sim
