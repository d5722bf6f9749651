// The pieces' beats: swaps, destruction waves, drops and refills, changes in place, as the rules
// core reported them, with the pictures, durations, effects and sounds the screen always had.
#include "play/BoardEvents.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Cage.h"
#include "core/Item.h"
#include "core/Waffle.h"
#include "goals/GoalsCommon.h"
#include "goals/HelpHooks.h"
#include "match/MatchEffects.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "play/GoalEvents.h"
#include "rules/State.h"

namespace crumble::play {

namespace {

// Replays the rules core's event list on the board's nodes and pictures, one group of events at a
// time. A destruction wave is bounded by DestroyWaveEnd, timed by StaggerDestroyWave, played step
// by step by StartDestroyStep and closed by FinishDestroyWave, which share one DestroyWave. Drops
// are bounded by DropEnd and played by StartDrop, while exchanges and changes in place take a
// single event. Nodes are relinked at once and the tweens catch up, so the next event already
// finds the board as the core left it. The durations returned are for the caller to wait out.
constexpr float kCell = 0.88f;

Configure* Config() { return Configure::instance.get(); }
// This and the two durations below fall back to fixed values while there is no Configure instance.
float SwapTime() { return Config() ? Config()->swapTime : 0.2f; }
float DestroyTime() { return Config() ? Config()->destroyTime : 0.2f; }
float DropTime() { return Config() ? Config()->dropTime : 0.1f; }

Item* ItemAt(const Board& board, int cell) {
    Node* n = NodeAt(board, cell);
    return n ? n->item.get() : nullptr;
}

void SetOrder(Item& item, int order) {
    if (auto* r = item.gameObject().GetComponentInChildren<SpriteRenderer>(true)) r->sortingOrder = order;
}

// Puts `item` on node `to` (its picture stays where it is until a tween moves it).
void Link(Item* item, Node* to) {
    // The item's former node is not cleared here. A caller must empty or refill it, or two nodes
    // would point at the same piece.
    if (!to) return;
    to->item = item;
    if (!item) return;
    item->node = to;
    item->transform().SetParent(&to->transform(), true);
}

// A new piece of `kind` on the cell, from its template.
Item* Make(Board& board, int cell, ITEM_TYPE kind) {
    // The link to a piece already on the node is dropped without destroying its object, so the
    // caller deals with the old piece first. Returns null when the cell has no node.
    Node* n = NodeAt(board, cell);
    if (!n) return nullptr;
    n->item = nullptr;
    n->GenerateItem(kind);
    return n->item.get();
}

void BreakerMadeSound(ITEM_TYPE made) {
    if (Item::IsBombBreaker(made) || Item::IsXBreaker(made))
        match::Sound([](AudioManager& a) { a.BombBreakerAudio(); });
    else if (Item::IsColumnBreaker(made) || Item::IsRowBreaker(made))
        match::Sound([](AudioManager& a) { a.ColRowBreakerAudio(); });
    else if (made == ITEM_TYPE::COOKIE_RAINBOW)
        match::Sound([](AudioManager& a) { a.RainbowAudio(); });
}

// A waffle one layer thinner (gone at the last), or the cage gone.
void ShowLayerHit(Board& board, const rules::Event& e) {
    // A `value` of 1 means the waffle, anything else the cage. For a waffle `other` is the number
    // of layers left, which doubles as its new type: 2 shows the two-layer picture, 0 removes it.
    Node* n = NodeAt(board, e.cell);
    if (!n) return;
    if (e.value == 1) {
        Waffle* w = n->waffle.get();
        if (!w) return;
        match::Sound([](AudioManager& a) { a.WaffleExplodeAudio(); });
        if (e.other <= 0) {
            GameObject::Destroy(&w->gameObject());
            n->waffle = nullptr;
            return;
        }
        w->type = static_cast<WAFFLE_TYPE>(e.other);
        const std::string image = match::TemplateSprite(Configure::WaffleTemplate(w->type));
        if (!image.empty())
            if (auto* r = w->gameObject().GetComponentInChildren<SpriteRenderer>(true)) r->sprite = image;
        return;
    }
    if (Cage* c = n->cage.get()) {
        // The burst takes the colour of the piece inside the cage; an empty cage goes with the
        // sound alone.
        if (Item* it = n->item.get())
            match::ShowEffect(Configure::CookieExplosion(CookieColor(it->type)), it->transform().position());
        match::Sound([](AudioManager& a) { a.CageExplodeAudio(); });
        GameObject::Destroy(&c->gameObject());
        n->cage = nullptr;
    }
}

}  // namespace

// ---- Destruction waves ----

bool InDestroyWave(const rules::Event& e) {
    switch (e.type) {
        case rules::EVENT::DESTROYED:
        case rules::EVENT::FIRED:
        case rules::EVENT::LAYER_DAMAGED:
        case rules::EVENT::TARGET:
        case rules::EVENT::SCORED:
        case rules::EVENT::MARKED:
        case rules::EVENT::COLLECTED:
            return true;
        // New pieces from marks or layers belong to the wave, while refills belong to a drop
        // (InDrop), so one CREATED event is not claimed by both.
        case rules::EVENT::CREATED:
            return e.why == rules::WHY::MARK || e.why == rules::WHY::LAYER;
        default:
            return false;
    }
}

// Returns the index just past the wave that starts at `begin`. With DESTROYED 5, DESTROYED 6,
// SCORED, DESTROYED 9 from index 0 it returns 3: once scoring has begun, a further destruction
// opens the next wave.
std::size_t DestroyWaveEnd(const EventList& events, std::size_t begin) {
    // A cell goes once in a wave; a second destruction of it (a new piece made there and hit
    // again) starts the next wave.
    std::vector<int> gone;
    bool completing = false;  // the wave's completions (scores, marks) have begun
    std::size_t k = begin;
    for (; k < events.size() && InDestroyWave(events[k]); ++k) {
        const rules::Event& e = events[k];
        if (e.type == rules::EVENT::DESTROYED) {
            if (completing || std::find(gone.begin(), gone.end(), e.cell) != gone.end()) break;
            gone.push_back(e.cell);
        }
        // A cage hit obeys the same rule as a destroyed piece: after the completions it belongs to
        // the next wave.
        if (e.type == rules::EVENT::LAYER_DAMAGED && e.value == 2 && completing) break;
        if (e.type == rules::EVENT::SCORED || e.type == rules::EVENT::CREATED) completing = true;
    }
    // At least one event is always consumed, so a caller looping over the list moves on even if
    // `begin` is not a wave event.
    return std::max(k, begin + 1);
}

namespace {

// How many steps from a breaker's cell `from` (fired with `kind` and `effect`) a cell of its area
// goes: along a row or column line its distance, in a blast or on a diagonal at once; -1 when
// the cell is not in the area.
int StepsAlong(ITEM_TYPE kind, BREAKER_EFFECT effect, int di, int dj) {
    // `di` and `dj` are row and column offsets from the breaker; only their sizes matter, as a
    // sweep runs both ways alike. A big row breaker reaches a cell 1 row down and 3 columns left
    // after 3 steps, and a cell 2 rows down not at all (-1).
    const int ai = std::abs(di), aj = std::abs(dj);
    const bool diagonal = ai == aj;
    const bool blast = ai <= 1 && aj <= 1;
    auto row = [&](int width) { return ai <= width ? aj : -1; };
    auto column = [&](int width) { return aj <= width ? ai : -1; };
    // Takes the smaller count but ignores -1, so a cell on only one arm of a cross gets that arm's
    // distance.
    auto best = [](int x, int y) { return x < 0 ? y : y < 0 ? x : std::min(x, y); };
    switch (effect) {
        case BREAKER_EFFECT::BIG_ROW_BREAKER:
            return row(1);
        case BREAKER_EFFECT::BIG_COLUMN_BREAKER:
            return column(1);
        case BREAKER_EFFECT::CROSS:
            return best(row(0), column(0));
        case BREAKER_EFFECT::CROSS_X_BREAKER:
            return diagonal ? 0 : best(row(0), column(0));
        case BREAKER_EFFECT::BOMB_X_BREAKER:
            return blast || diagonal ? 0 : -1;
        case BREAKER_EFFECT::NONE:
            return -1;
        case BREAKER_EFFECT::NORMAL:
            break;
    }
    // With the normal effect the breaker's own kind decides; a kind that is neither row, column
    // nor X breaker gets the 3 by 3 blast.
    if (Item::IsRowBreaker(kind)) return row(0);
    if (Item::IsColumnBreaker(kind)) return column(0);
    if (Item::IsXBreaker(kind)) return diagonal ? 0 : -1;
    return blast ? 0 : -1;
}

}  // namespace

double SweepStep() { return Config() ? Config()->sweepStep : 0.1; }
double DestroySeconds() { return DestroyTime(); }

// Gives each event of the wave the step on which it plays, in `wave.step` counted from `begin`,
// and the highest one in `wave.lastStep`. Events are taken in order, because a hit's step is
// derived from the breakers and neighbours before it. Must run before StartDestroyStep, which
// reads these steps. With `atOnce` everything plays on step 0.
void StaggerDestroyWave(const Board& board, const EventList& events, std::size_t begin, std::size_t end, SweepFrom from,
                        bool atOnce, DestroyWave& wave) {
    const int columns = board.rulesState ? board.rulesState->level.columns : Board::LevelColumns();
    const int cells = board.rulesState ? board.rulesState->Cells() : static_cast<int>(board.nodes.size());
    auto rowOf = [columns](int cell) { return columns > 0 ? cell / columns : 0; };
    auto colOf = [columns](int cell) { return columns > 0 ? cell % columns : 0; };
    auto inside = [cells](int cell) { return cell >= 0 && cell < cells; };
    // The step on which each cell was first hit, -1 until then; later events on the cell look it
    // up here.
    std::vector<int> cellStep(static_cast<std::size_t>(std::max(cells, 0)), -1);
    auto stepOfCell = [&](int cell) { return inside(cell) ? cellStep[static_cast<std::size_t>(cell)] : -1; };
    wave.step.assign(end - begin, 0);
    wave.lastStep = 0;
    if (atOnce) return;
    int previous = 0, colourStep = -1;
    for (std::size_t k = begin; k < end; ++k) {
        const rules::Event& e = events[k];
        int step = previous;
        const bool hit = e.type == rules::EVENT::DESTROYED || (e.type == rules::EVENT::LAYER_DAMAGED && e.value == 2);
        if (hit) {
            const int di0 = rowOf(e.cell), dj0 = colOf(e.cell);
            switch (e.why) {
                case rules::WHY::BOOSTER:
                    step = 0;
                    // A row booster sweeps outwards from its cell: used in column 2, it reaches
                    // column 5 on step 3. Hits off its line, and those of other boosters, stay on
                    // step 0.
                    if (from.booster == BOOSTER_TYPE::ROW_BREAKER && rowOf(from.cell) == di0)
                        step = std::abs(colOf(from.cell) - dj0);
                    else if (from.booster == BOOSTER_TYPE::COLUMN_BREAKER && colOf(from.cell) == dj0)
                        step = std::abs(rowOf(from.cell) - di0);
                    break;
                case rules::WHY::SAME_COLOR:
                    // The clearing begins a step after what set it off, then one piece a step.
                    colourStep = (colourStep < 0 ? wave.lastStep : colourStep) + 1;
                    step = colourStep;
                    break;
                // Each breaker fired earlier in the wave offers its own step plus the distance to
                // this cell, and the earliest offer wins. A row breaker fired on step 2 reaches a
                // cell 3 columns away on step 5, but a blast fired on step 3 that covers the cell
                // takes it on step 3. If none covers it, it goes with the last one fired.
                case rules::WHY::AREA: {
                    int best = -1, lastFired = previous;
                    for (std::size_t f = begin; f < k; ++f) {
                        const rules::Event& fired = events[f];
                        if (fired.type != rules::EVENT::FIRED) continue;
                        // A breaker may be hit on one step and have its firing placed on another;
                        // the later of the two counts, so its sweep does not start before the
                        // piece itself goes.
                        const int at = std::max(stepOfCell(fired.cell), wave.step[f - begin]);
                        lastFired = at;
                        const int along = StepsAlong(fired.kind, static_cast<BREAKER_EFFECT>(fired.value),
                                                     di0 - rowOf(fired.cell), dj0 - colOf(fired.cell));
                        if (along >= 0 && (best < 0 || at + along < best)) best = at + along;
                    }
                    step = best >= 0 ? best : lastFired;
                    break;
                }
                case rules::WHY::BESIDE: {
                    int best = -1;
                    // The column checks keep the neighbours from wrapping into the row above or
                    // below; the top and bottom edges are caught by the range check in
                    // `stepOfCell`. Next to pieces going on steps 4 and 2, the cell is hit on step
                    // 2.
                    for (int n : {e.cell - columns, e.cell + columns, dj0 > 0 ? e.cell - 1 : -1,
                                  dj0 + 1 < columns ? e.cell + 1 : -1})
                        if (const int at = stepOfCell(n); at >= 0 && (best < 0 || at < best)) best = at;
                    step = best >= 0 ? best : previous;
                    break;
                }
                default:
                    // Runs found after a sweep go once it is over.
                    step = wave.lastStep;
                    break;
            }
            // Only the first hit is kept, so a cell struck twice in a wave ties its later events
            // to the earlier step.
            if (inside(e.cell) && cellStep[static_cast<std::size_t>(e.cell)] < 0)
                cellStep[static_cast<std::size_t>(e.cell)] = step;
        } else if (stepOfCell(e.cell) >= 0) {
            step = stepOfCell(e.cell);  // what a piece's going brings: its blast, its waffle, its count
        }
        wave.step[k - begin] = step;
        wave.lastStep = std::max(wave.lastStep, step);
        previous = step;
    }
}

// Plays the events of one step, and is meant to be called for each step up to `wave.lastStep`.
// Returns whether a piece began to go on this step. Scores and new pieces are left to
// FinishDestroyWave.
bool StartDestroyStep(Board& board, const EventList& events, std::size_t begin, std::size_t end, int step,
                      DestroyWave& wave) {
    bool anyGoing = false;
    for (std::size_t k = begin; k < end; ++k) {
        if (wave.step[k - begin] != step) continue;
        const rules::Event& e = events[k];
        switch (e.type) {
            case rules::EVENT::DESTROYED: {
                Node* n = NodeAt(board, e.cell);
                Item* it = n ? n->item.get() : nullptr;
                if (!it) break;
                // The node is emptied at once while the picture still shrinks. From here on
                // `wave.going` is what leads FinishDestroyWave to the object.
                it->destroying = true;
                n->item = nullptr;
                // A special shows its line or blast when it fires; anything else as it starts to go.
                if (!IsBreaker(it->type) && it->type != ITEM_TYPE::COOKIE_RAINBOW)
                    match::ShowGoing(it->type, it->effect, it->transform().position());
                if (e.why == rules::WHY::SAME_COLOR)
                    match::ShowEffect(Configure::RainbowExplosion(), it->transform().position());
                Tween::Scale(&it->gameObject(), Vector3::zero(), DestroyTime()).SetEase(EASE::LINEAR);
                wave.going.emplace_back(it);
                anyGoing = true;
                break;
            }
            case rules::EVENT::FIRED:
                match::ShowGoing(e.kind, static_cast<BREAKER_EFFECT>(e.value), CellWorld(board, e.cell));
                break;
            case rules::EVENT::LAYER_DAMAGED:
                ShowLayerHit(board, e);
                break;
            case rules::EVENT::MARKED:
                // The piece only remembers what it will become; the new piece is made by a later
                // CREATED event.
                if (Item* it = ItemAt(board, e.cell)) it->next = e.kind;
                break;
            case rules::EVENT::TARGET: {
                // Counted as it starts to go: the copy flies from where it stood. A sweep counts
                // out of the events' order, so a counter only goes down on the way.
                rules::Event counted = e;
                // If the core counts 6 and then 5 but the sweep plays the 5 first, the 6 is
                // lowered to 5 as well, so the shown number does not climb back.
                counted.other = std::min(counted.other, static_cast<std::int16_t>(goals::SlotLeft(board, e.value)));
                board.StartCoroutine(PlayGoalEvent(board, counted));
                break;
            }
            case rules::EVENT::COLLECTED:
                board.StartCoroutine(PlayGoalEvent(board, e));
                break;
            default:
                break;  // completions: at the wave's end
        }
    }
    return anyGoing;
}

// Call once the last step has played out. It settles the counters, starts the score events, makes
// the new pieces and only then destroys the shrunken ones.
void FinishDestroyWave(Board& board, const EventList& events, std::size_t begin, std::size_t end, DestroyWave& wave) {
    for (std::size_t k = begin; k < end; ++k) {
        // Written in the core's order, so the last count of each slot stands, whatever order the
        // sweep showed them in.
        const rules::Event& e = events[k];
        // The counters end where the core's last count of the wave left them.
        if (e.type == rules::EVENT::TARGET) goals::SlotLeft(board, e.value) = e.other;
        if (e.type == rules::EVENT::SCORED) {
            board.StartCoroutine(PlayGoalEvent(board, e));
        } else if (e.type == rules::EVENT::CREATED) {
            if (e.why == rules::WHY::MARK && e.value != 0) BreakerMadeSound(e.kind);
            // Works on a node that StartDestroyStep has already emptied, so the old piece is not
            // lost: it is still held in `wave.going`.
            Make(board, e.cell, e.kind);
        }
    }
    // The reference may have gone empty meanwhile, if something else destroyed the piece during
    // the wave.
    for (const Ref<Item>& ref : wave.going)
        if (Item* it = ref.get()) GameObject::Destroy(&it->gameObject());
    wave.going.clear();
}

// ---- Drops ----

bool InDrop(const rules::Event& e) {
    return e.type == rules::EVENT::MOVED || (e.type == rules::EVENT::CREATED && e.why == rules::WHY::REFILL);
}

// Unlike DestroyWaveEnd this may return `begin` itself when no drop starts there, so a caller must
// not count on moving forward.
std::size_t DropEnd(const EventList& events, std::size_t begin) {
    std::size_t k = begin;
    while (k < events.size() && InDrop(events[k])) ++k;
    return k;
}

// Applies the moves and refills to the nodes in the core's order, collecting a path for each
// piece, and then starts one tween per path. Returns the longest duration in seconds, 0 if nothing
// falls.
double StartDrop(Board& board, const EventList& events, std::size_t begin, std::size_t end) {
    const int columns = board.rulesState ? board.rulesState->level.columns : Board::LevelColumns();
    auto rowOf = [columns](int cell) { return columns > 0 ? cell / columns : 0; };
    auto colOf = [columns](int cell) { return columns > 0 ? cell % columns : 0; };
    // A piece moved several times in one drop gathers all its stops here, so it falls in a single
    // motion instead of several tweens fighting over its position.
    struct Path {
        Ref<Item> item;
        std::vector<Vector3> points;
    };
    std::vector<Path> paths;
    // The reference points into `paths` and is void after the next push, so it is used up before
    // another piece is looked up.
    auto pathOf = [&paths](Item* it) -> Path& {
        for (Path& p : paths)
            if (p.item == it) return p;
        paths.push_back({Ref<Item>(it), {}});
        return paths.back();
    };
    // Refills of one column come in stacked above it, the lowest first.
    std::vector<float> spawnTop(static_cast<std::size_t>(std::max(columns, 1)), 1e9f);
    for (std::size_t k = begin; k < end; ++k) {
        const rules::Event& e = events[k];
        if (e.type == rules::EVENT::CREATED) {
            Item* it = Make(board, e.cell, e.kind);
            if (!it) continue;
            const auto column = static_cast<std::size_t>(colOf(e.cell));
            const Vector3 home = CellLocal(board, e.cell);
            // The deeper the cell, the higher above it the piece starts: one for row 2 begins 3
            // cells, or 2.64 units, above its home. A second refill in the column starts at least
            // one cell above the first, so the two do not overlap.
            float y = home.y + kCell * static_cast<float>(rowOf(e.cell) + 1);
            if (spawnTop[column] < 1e8f) y = std::max(y, spawnTop[column] + kCell);
            spawnTop[column] = y;
            it->transform().localPosition = Vector3(home.x, y, home.z);
            pathOf(it).points.push_back(home);
            continue;
        }
        // MOVED: the piece on `cell` goes to `other`, sliding in from the column beside.
        Node* from = NodeAt(board, e.cell);
        Item* it = from ? from->item.get() : nullptr;
        if (!it) continue;
        // Emptied before relinking, so that a later event of the same drop can move another piece
        // into this cell.
        from->item = nullptr;
        Link(it, NodeAt(board, e.other));
        Path& path = pathOf(it);
        const int r1 = rowOf(e.cell), c1 = colOf(e.cell), r2 = rowOf(e.other), c2 = colOf(e.other);
        // A piece changing column first falls down its own to the row above the target, then
        // slides across. From row 1, column 2 to row 4, column 3 it passes row 3, column 2; from
        // row 1 to row 2 it slides at once.
        if (c1 != c2 && r2 - 1 > r1) path.points.push_back(board.NodeLocalPosition(r2 - 1, c1));
        path.points.push_back(board.NodeLocalPosition(r2, c2));
    }
    double longest = 0;
    for (Path& p : paths) {
        Item* it = p.item.get();
        if (!it || p.points.empty()) continue;
        std::vector<Vector3> points{it->transform().localPosition};
        points.insert(points.end(), p.points.begin(), p.points.end());
        float length = 0;
        for (std::size_t k = 1; k < points.size(); ++k) length += (points[k] - points[k - 1]).Magnitude();
        // Time follows the length of the path, so all pieces fall at the same speed: 2.64 units
        // are 3 cells, or 0.3 seconds at 0.1 a cell.
        const double seconds = length / kCell * DropTime();
        longest = std::max(longest, seconds);
        Tween::MovePathLocal(&it->gameObject(), points, seconds).SetEase(EASE::LINEAR).OnComplete([] {
            if (AudioManager* audio = AudioManager::instance.get()) audio->DropAudio();
        });
    }
    return longest;
}

// ---- Exchanges and changes in place ----

double PlayExchange(Board& board, const rules::Event& e) {
    Node* a = NodeAt(board, e.cell);
    Node* b = NodeAt(board, e.other);
    // With a node missing nothing is moved or played, and the caller has no time to wait.
    if (!a || !b) return 0;
    Item* first = a->item.get();
    Item* second = b->item.get();
    // A player's swap also clears the hint, the selection and the help, and a swap back hides help
    // in its own way. Other event types only play the gingerbread's sound.
    if (e.type == rules::EVENT::SWAPPED) {
        match::Sound([](AudioManager& s) { s.SwapAudio(); });
        board.HideHint();
        board.ClearSelection();
        HelpHooks::Hide();
    } else if (e.type == rules::EVENT::SWAPPED_BACK) {
        match::Sound([](AudioManager& s) { s.SwapBackAudio(); });
        HelpHooks::HideOnSwapBack();
    } else if (AudioManager* audio = AudioManager::instance.get()) {
        audio->gingerbread_movingAudio();
    }
    // Both pieces were read before this, because the first link overwrites what node `b` held. If
    // one side is empty, its null link leaves the other piece's old node empty.
    Link(first, b);
    Link(second, a);
    const double seconds = SwapTime();
    if (first) {
        // The first piece is raised so that it passes over the second, and lowered again on
        // arrival. The callback holds a Ref because the piece may be destroyed before the tween
        // ends.
        SetOrder(*first, 1);
        Ref<Item> ref(first);
        Tween::MoveLocal(&first->gameObject(), CellLocal(board, e.other), seconds)
            .SetEase(EASE::LINEAR)
            .OnComplete([ref] {
                if (Item* it = ref.get()) SetOrder(*it, 0);
            });
    }
    if (second) Tween::MoveLocal(&second->gameObject(), CellLocal(board, e.cell), seconds).SetEase(EASE::LINEAR);
    return seconds;
}

// Keeps the object and its position and swaps only the kind, colour and picture, without a tween.
// A cell with no piece gets a new one instead.
void PlayChanged(Board& board, const rules::Event& e) {
    Item* it = ItemAt(board, e.cell);
    if (!it) {
        Make(board, e.cell, e.kind);
        return;
    }
    it->type = e.kind;
    it->color = KindOf(e.kind).color;
    match::RefreshPicture(*it);
}

// Compares each node's piece with the core's state and rebuilds those whose type differs,
// returning how many. Only the pieces are compared, not waffles or cages. Without a core state it
// does nothing and returns 0.
int MatchCoreBoard(Board& board) {
    if (!board.rulesState) return 0;
    const rules::State& s = *board.rulesState;
    int rebuilt = 0;
    for (int k = 0; k < s.Cells(); ++k) {
        Node* n = NodeAt(board, k);
        if (!n) continue;
        const ITEM_TYPE want = s.at(k).type;
        Item* it = n->item.get();
        // An empty node counts as NONE, so a cell empty on both sides is left alone.
        if ((it ? it->type : ITEM_TYPE::NONE) == want) continue;
        rebuilt += 1;
        // The old object is destroyed first, since Make drops the node's link to it and it could
        // no longer be reached from the node.
        if (it) GameObject::Destroy(&it->gameObject());
        Make(board, k, want);
    }
    return rebuilt;
}

}  // namespace crumble::play
