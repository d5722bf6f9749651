// Plays a level's tutorial swaps and booster lessons and notes each promise not kept.
#include "SimulateLessons.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "PlayDriver.h"
#include "core/Cage.h"
#include "goals/BoosterKinds.h"
#include "goals/LevelEnd.h"

namespace crumble::leveltool::sim {

namespace {

// A tutorial step that asks for one swap, and what its words promise that swap makes.
struct TutorialSwap {
    int level;
    const char* step;
    int from, to;  // node orders: the piece at `from` is dragged onto `to`
    enum class PROMISE { MATCH, STRIPED, FIRES, CHAIN } promise;
    const char* words;
};
using P = TutorialSwap::PROMISE;
// The steps' cells are the swaps the tutorial allows (see the help swap rules); the promise is
// what the step's words say.
constexpr TutorialSwap kTutorialSwaps[] = {
    {1, "Level1Step2", 5, 14, P::MATCH, "a line of three"},
    {2, "Level2Step1", 10, 17, P::MATCH, "a match"},
    {2, "Level2Step2", 19, 26, P::MATCH, "a match"},
    {3, "Level3Step1", 14, 22, P::STRIPED, "a striped cookie"},
    {3, "Level3Step2", 38, 46, P::FIRES, "the striped cookie set off"},
    {3, "Level3Step3", 18, 26, P::STRIPED, "another striped cookie"},
    {3, "Level3Step4", 26, 34, P::FIRES, "that one set off too"},
    {4, "Level4Step1", 36, 37, P::STRIPED, "four in a line (a striped cookie)"},
    {4, "Level4Step2", 52, 53, P::MATCH, "a match"},
    {5, "Level5Step1", 42, 43, P::CHAIN, "a chain of matches"},
    {6, "Level6Step1", 45, 46, P::MATCH, "a match"},
};

bool IsLineBreaker(ITEM_TYPE t) { return IsColumnBreaker(t) || IsRowBreaker(t); }

// What a booster's lesson promises when the player taps a piece after pressing its button
// (Level7Step2 and the like: "Now tap a piece: its whole row goes away"). The lesson lets the
// player tap any piece, so the check taps the one nearest the board's middle that the booster
// takes, on each seed, and sees the promise kept on this level's board.
const char* BoosterPromise(BOOSTER_TYPE type) {
    switch (type) {
        case BOOSTER_TYPE::SINGLE_BREAKER:
            return "break the tapped piece";
        case BOOSTER_TYPE::ROW_BREAKER:
            return "clear the tapped piece's row";
        case BOOSTER_TYPE::COLUMN_BREAKER:
            return "clear the tapped piece's column";
        case BOOSTER_TYPE::RAINBOW_BREAKER:
            return "clear every cookie of the tapped cookie's colour";
        case BOOSTER_TYPE::OVEN_BREAKER:
            return "swap the two tapped pieces";
        default:
            return "work";
    }
}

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
    std::vector<const TutorialSwap*> steps;
    for (const TutorialSwap& s : kTutorialSwaps)
        if (s.level == run.setup.level) steps.push_back(&s), lessons.emplace_back(s.step);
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
            if (kept && s->promise == P::STRIPED) kept = lines > 0;
            if (kept && s->promise == P::FIRES) kept = firedLines > 0;
            if (kept && s->promise == P::CHAIN) kept = made >= 6;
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
                                     s->words + " in " + std::to_string(failed[s]) + " of " + std::to_string(games) +
                                     " games (first: --seed " + std::to_string(firstSeed[s]) + ")"});
}

// Plays each booster lesson of the level on `games` seeds; a finding when the board offers no
// piece to tap or the booster does not do what its words say.
void CheckBoosterLessons(const RunInfo& run, int games, std::vector<Finding>& out, std::vector<std::string>& lessons) {
    for (const BoosterKind& kind : BoosterKinds()) {
        if (kind.tutorialLevel != run.setup.level || kind.panelSlot < 0) continue;
        lessons.emplace_back(kind.lessonStep);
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
                if (kind.type == BOOSTER_TYPE::SINGLE_BREAKER) gone.emplace_back(tapped);
                if (kind.type == BOOSTER_TYPE::ROW_BREAKER)
                    for (Item* it : board.RowItems(at->i))
                        if (clears(it)) gone.emplace_back(it);
                if (kind.type == BOOSTER_TYPE::COLUMN_BREAKER)
                    for (Item* it : board.ColumnItems(at->j))
                        if (clears(it)) gone.emplace_back(it);
                if (kind.type == BOOSTER_TYPE::RAINBOW_BREAKER)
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
                else if (oven) {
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
                                     BoosterPromise(kind.type) + " in " + std::to_string(failed) + " of " +
                                     std::to_string(games) + " games (first: --seed " + std::to_string(first) + ": " +
                                     why + ")"});
    }
}

}  // namespace crumble::leveltool::sim
