// Hints and reshuffle: finding one possible move, shaking it after a delay, and recolouring a
// board that has none; also the tutorial's one-swap restriction.
#include <algorithm>
#include <array>
#include <utility>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "core/Item.h"
#include "goals/GoalsCommon.h"
#include "goals/HelpHooks.h"
#include "goals/Hints.h"
#include "goals/LevelEnd.h"
#include "level/LevelLoader.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "screens/Popup.h"

namespace crumble {

namespace {

// Looks for one possible move, animates its pieces, and rebuilds the colours when there is none.
// Board::Hint starts CheckHint, which waits for an idle board and then runs the three finders; the
// first that succeeds leaves its pieces in hintItems. ShowHint then waits out the delay and
// animates whatever hintItems holds by that time, and HideHint stops the animation and empties the
// list. If no finder succeeds, CheckHint locks swapping, recolours in bounded rounds, and either
// resumes play or loses the level. The checkHintCall and showHintCall counters keep a second copy
// of either routine from running alongside the first.
constexpr const char* kHintTween = "HintAnimation";
// Used both to find the open popup and to close it, so it must match the object's name exactly,
// odd spelling included.
constexpr const char* kNoMatchesPopup = "NoMatchesdPopup(Clone)";
// Recolouring rounds before the reshuffle tries plain uniform fills, and those before it gives up.
constexpr int kRecolourRounds = 100;
constexpr int kFreshFillRounds = 100;

// Accepts a null node or one without an item, so callers can pass neighbours unchecked.
bool MovableItem(const Node* node) { return node && node->item && node->item->Movable(); }

// Whether a rainbow next to `node`'s item really combines with it: a plain cookie, a breaker
// or another rainbow that can move.
bool CombinesWithRainbow(const Node* node) {
    if (!MovableItem(node)) return false;
    const ITEM_TYPE t = node->item->type;
    return IsCookie(t) || IsBreaker(t) || t == ITEM_TYPE::COOKIE_RAINBOW;
}

bool MovableBreaker(const Node* node) { return MovableItem(node) && IsBreaker(node->item->type); }

// The order matters: GetHintByColor counts the first two entries as horizontal and the last two as
// vertical. Entries may be null.
std::array<Node*, 4> Sides(const Node& node) {
    return {node.LeftNeighbor(), node.RightNeighbor(), node.TopNeighbor(), node.BottomNeighbor()};
}

// The hint pulse: each hinted piece swells by a fifth and back, over and over, until a touch.
constexpr float kHintSwell = 0.2f;
constexpr double kHintBeat = 0.45;  // seconds one way

// The pulse can be cut off anywhere in its swell, so the scale is put back to 1 at once, while any
// leftover tilt is eased out over 0.2 s. Stopping by name touches only the hint's own tweens.
void StopHintShake(Item* item) {
    Tween::StopByName(&item->gameObject(), kHintTween);
    item->transform().localScale = Vector3(1, 1, 1);
    Tween::Rotate(&item->gameObject(), Vector3::zero(), 0.2);
}

}  // namespace

Routine goals::NoMovesAnnounced(Board& board) {
    // Set before the first wait, because CheckHint and ShowHint hold back until the state is
    // WAITING_USER_SWAP again.
    board.state = GAME_STATE::NO_MATCHES_REGENERATING;
    if (AudioManager* audio = goals::Audio()) audio->PopupNoMatchesAudio();
    goals::Open(board.noMatchesPopup.get());
    co_await WaitSeconds(1.0);
    goals::ClosePopup(kNoMatchesPopup);
    co_await WaitSeconds(0.5);

    Camera* camera = Camera::main();
    // Aspect times orthographicSize is half the view's width, so this is one full width to the
    // left. With aspect 0.5 and size 5 it gives -5, while the half width is 2.5. Without a camera,
    // -20 is used.
    const float away = camera ? -2.0f * camera->aspect() * camera->orthographicSize : -20.0f;
    const Vector3 home = board.transform().position();
    Tween::Move(&board.gameObject(), Vector3(away, home.y, home.z), 0.5).SetEase(EASE::OUT_BACK);
    co_await WaitSeconds(0.5);
}

Routine goals::BoardSlidesBack(Board& board) {
    // The resting place is taken to be x = 0 and is not remembered from before the slide; y and z
    // stay as they are.
    const Vector3 at = board.transform().position();
    Tween::Move(&board.gameObject(), Vector3(0, at.y, at.z), 0.5).SetEase(EASE::OUT_BACK);
    co_await WaitSeconds(0.5);
}

bool goals::NoMovesShowing() { return GameObject::Find(kNoMatchesPopup) != nullptr; }

// Returns at once, since CheckHint does its waiting as a coroutine. With rulesState set, the
// finders below are not started from here.
void Board::Hint() {
    if (rulesState)
        ShowRulesHint();
    else
        StartCoroutine(CheckHint());
}

// Stops at the first rainbow with a usable neighbour and hints the rainbow alone, replacing
// whatever hintItems held. On failure the list is left untouched.
bool Board::GetHintByRainbowItem() {
    LevelLoader* loader = goals::Loader();
    if (!loader) return false;
    for (int i = 0; i < loader->row; ++i)
        for (int j = 0; j < loader->column; ++j) {
            Node* node = GetNode(i, j);
            if (!MovableItem(node) || node->item->type != ITEM_TYPE::COOKIE_RAINBOW) continue;
            for (Node* side : Sides(*node))
                if (CombinesWithRainbow(side)) {
                    hintItems.assign(1, Ref<Item>(node->item.get()));
                    return true;
                }
        }
    return false;
}

// Both breakers must be movable, since each has to change places with the other; both go into
// hintItems.
bool Board::GetHintByBreaker() {
    LevelLoader* loader = goals::Loader();
    if (!loader) return false;
    for (int i = 0; i < loader->row; ++i)
        for (int j = 0; j < loader->column; ++j) {
            Node* node = GetNode(i, j);
            if (!MovableBreaker(node)) continue;
            for (Node* side : Sides(*node))
                if (MovableBreaker(side)) {
                    hintItems = {Ref<Item>(side->item.get()), Ref<Item>(node->item.get())};
                    return true;
                }
        }
    return false;
}

// Reports success only by growing hintItems, so the caller clears the list first and checks its
// size afterwards. needMove is for the piece that has to travel; the two it joins may be immovable
// as long as they can match.
void Board::CheckHintNode(Node* node, int color, bool needMove) {
    if (!node) return;
    Item* item = node->item.get();
    if (!item || item->color != color || !item->Matchable()) return;
    if (needMove && !item->Movable()) return;
    hintItems.emplace_back(item);
}

// Shuffles in place and returns the same list. For three entries, it swaps index 2 with a random
// one of 0 to 2, then index 1 with one of 0 to 1. Lists of zero or one entry are left alone.
std::vector<int>& Board::Shuffle(std::vector<int>& list) {
    for (int n = static_cast<int>(list.size()); n >= 2; --n) {
        const int k = Random::Range(0, n);
        std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n - 1)]);
    }
    return list;
}

// For each cell N, asks whether a piece of one colour could move into N and complete a line of
// three. On success hintItems holds exactly those three pieces.
bool Board::GetHintByColor() {
    LevelLoader* loader = goals::Loader();
    if (!loader) return false;
    // Shuffle a copy: the loader's colour list is parallel to its weights, which must stay paired.
    std::vector<int> colors = loader->usingColors;
    Shuffle(colors);

    // (row, column) offsets: the piece moved into N first, then the two already in line.
    static constexpr int kPatterns[12][3][2] = {
        {{1, 0}, {0, -1}, {0, -2}},  {{-1, 0}, {0, -1}, {0, -2}}, {{1, 0}, {0, 1}, {0, 2}},
        {{-1, 0}, {0, 1}, {0, 2}},   {{0, 1}, {-1, 0}, {-2, 0}},  {{0, 1}, {1, 0}, {2, 0}},
        {{0, -1}, {-1, 0}, {-2, 0}}, {{0, -1}, {1, 0}, {2, 0}},   {{0, -1}, {0, 1}, {0, 2}},
        {{0, 1}, {0, -1}, {0, -2}},  {{-1, 0}, {1, 0}, {2, 0}},   {{1, 0}, {-1, 0}, {-2, 0}},
    };

    // The shuffled colour order varies which move is hinted when several exist.
    for (int c : colors)
        for (int j = 0; j < loader->column; ++j)
            for (int i = 0; i < loader->row; ++i) {
                Node* node = GetNode(i, j);
                // N's own item has to leave in the swap, so an empty or immovable cell cannot
                // receive a piece.
                if (!MovableItem(node)) continue;
                for (const auto& pattern : kPatterns) {
                    // A pattern that fails may still have added one or two pieces; without this,
                    // leftovers from different patterns could add up to a false three.
                    hintItems.clear();
                    // With N at (4, 3), the first pattern moves the piece at (5, 3) into N, where
                    // it joins (4, 2) and (4, 1).
                    CheckHintNode(GetNode(i + pattern[0][0], j + pattern[0][1]), c, true);
                    CheckHintNode(GetNode(i + pattern[1][0], j + pattern[1][1]), c, false);
                    CheckHintNode(GetNode(i + pattern[2][0], j + pattern[2][1]), c, false);
                    if (hintItems.size() == 3) return true;
                }
                hintItems.clear();

                // A gap in a line: N's neighbours of colour c on both sides of it.
                Item* side[4] = {};
                // h counts matching pieces to the left and right of N, v those above and below.
                int h = 0, v = 0;
                const std::array<Node*, 4> sides = Sides(*node);
                for (int s = 0; s < 4; ++s) {
                    Item* item =
                        sides[static_cast<std::size_t>(s)] ? sides[static_cast<std::size_t>(s)]->item.get() : nullptr;
                    if (!item || !item->Matchable() || item->color != c) continue;
                    side[s] = item;
                    hintItems.emplace_back(item);
                    (s < 2 ? h : v) += 1;
                }
                const std::size_t n = hintItems.size();
                // Three neighbours always split two and one, and the odd one must move into N.
                // Here it is the horizontal one, which Sides lists first: left, top and bottom
                // give h = 1 and v = 2, so index 0 is left.
                if (n == 3 && h < v && hintItems[0]->Movable()) return true;
                // The mirrored case: the single vertical piece comes after left and right, so it
                // sits at index 2.
                if (n == 3 && v < h && hintItems[2]->Movable()) return true;
                // With all four sides matching, one movable piece is enough. It joins the two on
                // the other axis, and the piece opposite it is dropped from the hint.
                if (n == 4) {
                    Item* left = side[0];
                    Item* right = side[1];
                    Item* top = side[2];
                    Item* bottom = side[3];
                    if (left->Movable())
                        hintItems = {Ref<Item>(left), Ref<Item>(top), Ref<Item>(bottom)};
                    else if (right->Movable())
                        hintItems = {Ref<Item>(right), Ref<Item>(top), Ref<Item>(bottom)};
                    else if (top->Movable())
                        hintItems = {Ref<Item>(left), Ref<Item>(right), Ref<Item>(top)};
                    else if (bottom->Movable())
                        hintItems = {Ref<Item>(left), Ref<Item>(right), Ref<Item>(bottom)};
                    else
                        hintItems.clear();
                    if (!hintItems.empty()) return true;
                }
                hintItems.clear();
            }
    return false;
}

// Pieces that no longer exist are skipped, but their references are cleared with the rest.
void Board::HideHint() {
    for (const Ref<Item>& ref : hintItems)
        if (Item* item = ref.get()) StopHintShake(item);
    hintItems.clear();
}

void Board::OnCompleteShowHint(Item* item) {
    if (item) Tween::Rotate(&item->gameObject(), Vector3::zero(), 0.2);
}

// Recolours movable cookies only; other pieces keep their type, and a drawn colour of 0 leaves the
// cookie as it was. It may create finished lines, which CheckHint leaves to DestroyMatches.
void Board::NoMoveRegenerate() {
    LevelLoader* loader = goals::Loader();
    if (!loader) return;
    for (Item* item : GetListItems()) {
        if (!item || !item->Movable() || !item->IsCookie()) continue;
        const int color = loader->RandomColor();
        if (color == 0) continue;
        item->color = color;
        item->ChangeSpriteAndType(color);
    }
}

// A recolouring that ignores the level's weights, for boards the weighted one cannot unlock.
static bool FreshFill(Board& board) {
    LevelLoader* loader = goals::Loader();
    if (!loader || loader->usingColors.empty()) return false;
    bool any = false;
    for (Item* item : board.GetListItems()) {
        if (!item || !item->Movable() || !item->IsCookie()) continue;
        // Each colour in use is equally likely here, whatever its weight.
        const int color =
            loader
                ->usingColors[static_cast<std::size_t>(Random::Range(0, static_cast<int>(loader->usingColors.size())))];
        item->color = color;
        item->ChangeSpriteAndType(color);
        any = true;
    }
    // False means there was no cookie to recolour, so the caller stops, as further rounds could
    // change nothing.
    return any;
}

Routine Board::CheckHint() {
    checkHintCall += 1;
    // A second call raises the count to 2, takes it back to 1 and leaves. Each exit below must
    // lower the count too, or later checks would be turned away.
    if (checkHintCall > 1) {
        checkHintCall -= 1;
        co_return;
    }
    Configure* config = goals::Config();
    // Leaving here also skips the reshuffle, not just the hint.
    if (!config || !config->showHint || moveLeft < 1) {
        checkHintCall -= 1;
        co_return;
    }
    HideHint();
    co_await WaitWhile(0.1, [this] { return state != GAME_STATE::WAITING_USER_SWAP || PlayIsBlocked(); });
    co_await WaitWhile(0.1, [this] { return lockSwap; });

    // Evaluation stops at the first success, so a rainbow is hinted before a breaker pair, and
    // that before a plain colour match.
    if (GetHintByRainbowItem() || GetHintByBreaker() || GetHintByColor()) {
        // Runs on its own, so this check can end and release its count while the hint is still
        // waiting out its delay.
        StartCoroutine(ShowHint());
        checkHintCall -= 1;
        co_return;
    }

    // No move: announce it, slide the board out, recolour until a move exists, slide it back.
    if (goals::NoMovesShowing()) {
        checkHintCall -= 1;
        co_return;
    }
    lockSwap = true;
    co_await goals::NoMovesAnnounced(*this);

    // Bounded: a board that no recolouring can unlock ends the level instead of freezing it.
    NoMoveRegenerate();
    // Only the colour search is repeated: the rainbow and breaker searches have already failed,
    // and recolouring touches only cookies.
    bool found = GetHintByColor();
    // Starts at 1 because one recolouring is already done, making 100 weighted rounds in all. The
    // uniform fills can add 100 more, with a frame's wait in each round so the game keeps running.
    for (int round = 1; !found && round < kRecolourRounds; ++round) {
        co_await WaitEndOfFrame{};
        NoMoveRegenerate();
        found = GetHintByColor();
    }
    for (int round = 0; !found && round < kFreshFillRounds; ++round) {
        if (!FreshFill(*this)) break;
        co_await WaitEndOfFrame{};
        found = GetHintByColor();
    }
    // The search only had to prove that a move exists; its pieces are not shown as a hint.
    hintItems.clear();

    co_await goals::BoardSlidesBack(*this);

    if (!found) {
        Log::Line("No move can be made on this board; the level is lost.");
        lockSwap = false;
        goals::LoseLevel(*this);
        checkHintCall -= 1;
        co_return;
    }
    state = GAME_STATE::WAITING_USER_SWAP;
    // The new colours may already form lines, so these are cleared before play goes on.
    StartCoroutine(DestroyMatches());
    checkHintCall -= 1;
}

Routine Board::ShowHint() {
    showHintCall += 1;
    if (showHintCall >= 2) {
        showHintCall -= 1;
        co_return;
    }
    Configure* config = goals::Config();
    if (!config || !config->showHint) {
        showHintCall -= 1;
        co_return;
    }
    co_await WaitSeconds(config->hintDelay);
    // The player may have swapped during the delay, so the board has to be idle again before
    // anything is animated.
    co_await WaitWhile(0.1, [this] { return state != GAME_STATE::WAITING_USER_SWAP || PlayIsBlocked(); });
    co_await WaitWhile(0.1, [this] { return lockSwap; });

    // hintItems may have changed during the waits, so pieces no longer in it lose their hint
    // tweens and stand upright again.
    for (Item* item : GetListItems()) {
        if (!item) continue;
        const bool hinted =
            std::any_of(hintItems.begin(), hintItems.end(), [item](const Ref<Item>& h) { return h == item; });
        if (hinted) continue;
        Tween::StopByName(&item->gameObject(), kHintTween);
        item->transform().localEulerAngles = Vector3::zero();
    }
    bool shown = false;
    for (const Ref<Item>& ref : hintItems) {
        Item* item = ref.get();
        if (!item) continue;
        shown = true;
        // A wobble to catch the eye, then the pulse that lasts until the player touches the board.
        Tween::ShakeRotation(&item->gameObject(), Vector3(0, 0, 30), 0.6).SetEase(EASE::OUT_BACK).SetName(kHintTween);
        GameObject* pulsed = &item->gameObject();
        // One pass takes 0.45 s and scales the piece from 1 to 1.2 or back. Four passes last 1.8
        // s, and the rest of 8 beats lasts 3.6 s. It shares its name with the wobble, so one
        // StopByName ends both.
        Tween::Value(pulsed, 0, 1, kHintBeat,
                     [pulsed](float v) {
                         const float s = 1 + kHintSwell * v;
                         pulsed->transform().localScale = Vector3(s, s, 1);
                     })
            .SetEase(EASE::IN_OUT_SINE)
            .SetLoops(-1, LOOP_TYPE::PING_PONG)
            // Two beats, then a rest twice as long: still easy to see, and the board draws nothing meanwhile.
            .SetRests(4, 8 * kHintBeat)
            .SetName(kHintTween);
    }
    // Released before a new check starts, because that check may start ShowHint again.
    showHintCall -= 1;
    // Nothing left to show (the hinted pieces moved on): look again.
    if (!shown && !rulesState) StartCoroutine(CheckHint());
}

// hintItems is filled before the delay runs out, so a filled list alone does not mean a hint is
// visible; a running tween does.
bool Board::HintShown() const {
    for (const Ref<Item>& ref : hintItems)
        if (const Item* item = ref.get(); item && Tween::IsTweening(&item->gameObject(), kHintTween)) return true;
    return false;
}

// Limits swaps during tutorial steps that have a rule. The first rule matching level and step
// decides, and it accepts one pair of neighbours, dragged from either end.
bool Item::CheckHelpSwapable(SWAP_DIRECTION direction) {
    struct Rule {
        int level, step;
        SWAP_DIRECTION first;
        int firstOrder;
        SWAP_DIRECTION second;
        int secondOrder;
    };
    using D = SWAP_DIRECTION;
    // Level 4, step 1 allows dragging 36 to the right or 37 to the left, which is the same swap.
    // Vertical pairs lie 7 to 9 apart, such as 5 and 14 on level 1.
    static constexpr Rule kRules[] = {
        {1, 2, D::BOTTOM, 5, D::TOP, 14},  {2, 1, D::BOTTOM, 10, D::TOP, 17}, {2, 2, D::BOTTOM, 19, D::TOP, 26},
        {3, 1, D::BOTTOM, 14, D::TOP, 22}, {3, 2, D::BOTTOM, 38, D::TOP, 46}, {3, 3, D::BOTTOM, 18, D::TOP, 26},
        {3, 4, D::BOTTOM, 26, D::TOP, 34}, {4, 1, D::RIGHT, 36, D::LEFT, 37}, {4, 2, D::RIGHT, 52, D::LEFT, 53},
        {5, 1, D::RIGHT, 42, D::LEFT, 43}, {6, 1, D::RIGHT, 45, D::LEFT, 46},
    };
    const int level = goals::LevelNumber();
    const int step = HelpHooks::Step();
    Node* n = node.get();
    // A piece without a node gets -1, which no rule uses.
    const int order = n ? n->OrderOnBoard() : -1;
    for (const Rule& rule : kRules)
        if (rule.level == level && rule.step == step)
            return (direction == rule.first && order == rule.firstOrder) ||
                   (direction == rule.second && order == rule.secondOrder);
    // Without a rule every swap is allowed; this includes step 0, which HelpHooks::Step returns
    // when no tutorial is set.
    return true;
}

}  // namespace crumble
