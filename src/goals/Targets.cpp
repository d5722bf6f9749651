// Targets and score: counting destroyed and collected pieces, the flying copies and their flight.
#include <string>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "core/Cage.h"
#include "core/Item.h"
#include "core/Waffle.h"
#include "goals/GoalsCommon.h"
#include "goals/UITarget.h"
#include "level/LevelLoader.h"
#include "platform/Camera.h"
#include "platform/Curve.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "platform/Templates.h"
#include "platform/UI.h"

namespace crumble {

namespace {

// What a destroyed item counts for: its target type, whether the colour must match, the
// flying copy's name and picture, all from the kind table. `type` NONE means it counts for nothing.
struct Counted {
    TARGET_TYPE type = TARGET_TYPE::NONE;
    bool colorMatters = false;
    const char* name = "";
    std::string sprite;
};

Counted Classify(const Item& item) {
    const ItemKind& kind = KindOf(item.type);
    // Collectibles count when they reach an exit (CollectCollectible), never when destroyed.
    if (kind.target == TARGET_TYPE::NONE || IsCollectible(item.type)) return {};
    // Names and paths in the table are literals, so their data ends in a terminating zero.
    return {kind.target, kind.target == TARGET_TYPE::COOKIE, kind.flyingName.data(), std::string(kind.flyingTemplate)};
}

// Where on the board's plane a target counter shows: the counter is a UI widget, so its screen
// rectangle goes back through the main camera; an object outside any canvas is in the world already.
Vector3 CounterWorldPoint(const GameObject& cell, float z) {
    const UIRect* rect = cell.GetComponent<UIRect>();
    const Camera* camera = Camera::main();
    if (!rect || !rect->canvas() || !camera) return cell.transform().position();
    const Vector2 centre = rect->ScreenRect().center();
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(centre.x, centre.y, 0));
    return Vector3(world.x, world.y, z);
}

// How far a flying copy swings out. With the rules core deciding, the game stream is the core's
// alone, so the swing comes from the looks' own stream; the screen's own rules draw it from the
// game stream as they always have (the recorded games depend on those draws).
float Swing(float low, float high) {
    if (!Board::playsRulesEvents) return Random::Range(low, high);
    constexpr int kSteps = 1 << 16;
    return low + (high - low) * static_cast<float>(Random::Variant(kSteps + 1)) / static_cast<float>(kSteps);
}

}  // namespace

// Puts a flying copy's picture where its world position shows on screen, at the size a board
// piece has there.
static void PlaceFlyingPicture(GameObject& flyer) {
    const Camera* camera = Camera::main();
    auto* canvas = flyer.GetComponent<Canvas>();
    Transform* picture = flyer.transform().childCount() > 0 ? flyer.transform().GetChild(0) : nullptr;
    auto* rect = picture ? picture->gameObject().GetComponent<UIRect>() : nullptr;
    if (!camera || !canvas || !rect || camera->orthographicSize <= 0) return;
    const float scale = canvas->scaleFactor();
    const Vector3 at = camera->WorldToScreenPoint(flyer.transform().position());
    rect->anchoredPosition = {at.x / scale, at.y / scale};
    const float unit = static_cast<float>(Screen::height()) / (2 * camera->orthographicSize) / scale;
    const Vector3 size = flyer.transform().localScale;
    rect->sizeDelta = {unit * size.x, unit * size.y};
}

// Makes the flying copy at `from` and starts its flight to slot k. The copy lands on the top
// bar's target panel, so it is drawn as UI, not as a board sprite (sprites all draw under the
// UI): a canvas of its own, made after the play screen's at the same order, draws it above the
// bar and panel, yet under the tutorial, scene fades and ads, which are ordered higher. Its
// object moves in the world like the pieces; its picture follows on screen.
static void SendFlyingCopy(Board& board, const char* name, const std::string& templatePath, Vector3 from, bool small,
                           int k) {
    GameObject* flyer = GameObject::Create(name);
    flyer->transform().SetPosition(from);
    if (small) flyer->transform().localScale = Vector3(0.75f, 0.75f, 1);
    flyer->AddComponent<Canvas>()->maxAspect = 0;  // the whole screen, so canvas points map straight to it
    const std::string picture = templatePath.empty() ? std::string() : Templates::PictureOf(templatePath);
    if (!picture.empty()) {
        GameObject* shown = GameObject::Create("Picture", &flyer->transform());
        auto* rect = shown->AddComponent<UIRect>();
        rect->SetAnchor({0, 0});
        auto* image = shown->AddComponent<Image>();
        image->sprite = picture;
        image->raycastTarget = false;  // taps on the board go through it
        PlaceFlyingPicture(*flyer);
    }
    board.StartCoroutine(board.CollectItemAnim(flyer, k));
}

void goals::SendTargetFlight(Board& board, TARGET_TYPE type, ITEM_TYPE kind, Vector3 from, int k) {
    if (type == TARGET_TYPE::WAFFLE)
        SendFlyingCopy(board, "Flying Waffle", Configure::Waffle1(), from, true, k);
    else if (type == TARGET_TYPE::CAGE)
        SendFlyingCopy(board, "Flying Cage", Configure::Cage1(), from, true, k);
    else
        SendFlyingCopy(board, KindOf(kind).flyingName.data(), std::string(KindOf(kind).flyingTemplate), from, false, k);
}

void Board::CollectItem(Item* item) {
    if (!item) return;
    const Counted counted = Classify(*item);
    const int k = goals::ChooseSlot(*this, counted.type, item->color, counted.colorMatters);
    if (k == 0) return;
    goals::SlotLeft(*this, k) -= 1;
    SendFlyingCopy(*this, counted.name, counted.sprite, item->transform().position(), false, k);
}

void Board::CollectWaffle(Waffle* waffle) {
    if (!waffle) return;
    const int k = goals::ChooseSlot(*this, TARGET_TYPE::WAFFLE, 0, false);
    if (k == 0) return;
    goals::SlotLeft(*this, k) -= 1;
    SendFlyingCopy(*this, "Flying Waffle", Configure::Waffle1(), waffle->transform().position(), true, k);
}

void Board::CollectCage(Cage* cage) {
    if (!cage) return;
    const int k = goals::ChooseSlot(*this, TARGET_TYPE::CAGE, 0, false);
    if (k == 0) return;
    goals::SlotLeft(*this, k) -= 1;
    SendFlyingCopy(*this, "Flying Cage", Configure::Cage1(), cage->transform().position(), true, k);
}

bool Board::CollectCollectible() {
    bool any = false;
    for (int k = 1; k <= 4; ++k) any = any || goals::SlotType(k) == TARGET_TYPE::COLLECTIBLE;
    if (!any) return false;
    LevelLoader* loader = goals::Loader();
    if (!loader) return false;
    for (Item* item : GetListItems()) {
        // A collectible already on its way out, or held by a cage, is not taken again.
        if (!item || !item->IsCollectible() || item->destroying) continue;
        Node* node = item->node.get();
        if (!node) continue;
        if (Cage* cage = node->cage.get(); cage && cage->type != CAGE_TYPE::NONE) continue;
        bool exit = false;
        if (node->i == loader->row - 1)
            for (int column : loader->collectibleCollectColumnMarkers) exit = exit || column == node->j;
        const int order = NodeOrder(node->i, node->j);
        for (int marked : loader->collectibleCollectNodeMarkers) exit = exit || marked == order;
        if (!exit) continue;
        const int k = goals::ChooseSlot(*this, TARGET_TYPE::COLLECTIBLE, item->color, true);
        if (k == 0) continue;
        goals::SlotLeft(*this, k) -= 1;
        const ItemKind& kind = KindOf(item->type);
        SendFlyingCopy(*this, kind.flyingName.data(), std::string(kind.flyingTemplate), item->transform().position(),
                       false, k);
        item->Destroy(true);
        return true;
    }
    return false;
}

Routine Board::CollectItemAnim(GameObject* flyer, int order) {
    Ref<GameObject> copy(flyer);
    co_await WaitFixedStep{};
    if (!copy) co_return;
    Ref<GameObject> cell;
    switch (order) {
        case 1:
            cell = target1;
            break;
        case 2:
            cell = target2;
            break;
        case 3:
            cell = target3;
            break;
        case 4:
            cell = target4;
            break;
        default:
            break;
    }
    const Vector3 from = copy->transform().position();
    const Vector3 to = cell ? CounterWorldPoint(*cell, from.z) : from;
    flyingItems += 1;

    // Flat at both ends; the middle key swings the copy out sideways and dips it.
    Curve curveX({Keyframe(0, from.x, 0, 0), Keyframe(0.4f, to.x, 0, 0)});
    Curve curveY({Keyframe(0, from.y, 0, 0), Keyframe(0.4f, to.y, 0, 0)});
    curveX.AddKey(0.2f, from.x + Swing(-2.0f, 2.0f));
    curveY.AddKey(0.2f, from.y + Swing(-1.0f, 0.0f));

    const double startTime = Time::time();
    const double timeScale = 2.0 + 0.25 * flyingItems;
    // Until it is about to arrive (a hair before t reaches 0.4) the copy only moves on screen.
    const double arriving = startTime + (0.4 - 1e-6) * timeScale;
    for (;;) {
        const float t = static_cast<float>((Time::time() - startTime) / timeScale);
        if (copy) {
            copy->transform().SetPosition(Vector3(curveX.Evaluate(t), curveY.Evaluate(t), 0));
            PlaceFlyingPicture(*copy);
        }
        co_await WaitFixedStep{.quietUntil = arriving};
        if (t >= 0.4f) break;
    }

    if (AudioManager* audio = goals::Audio()) audio->CollectTargetAudio();
    if (::crumble::UITarget* panel = UITarget.get()) panel->UpdateTargetAmount(order);
    if (copy) GameObject::Destroy(copy.get());
    flyingItems -= 1;
}

bool Board::IsLevelCompleted() const {
    return target1Left == 0 && target2Left == 0 && target3Left == 0 && target4Left == 0;
}

namespace {
// How many items on the board pass `keep`.
template <class Keep>
int CountItems(const Board& board, Keep keep) {
    int count = 0;
    for (const Ref<Node>& node : board.nodes)
        if (Item* item = node ? node->item.get() : nullptr; item && keep(*item)) ++count;
    return count;
}
}  // namespace

int Board::CollectibleOnBoard(int color) const {
    return CountItems(
        *this, [color](const Item& item) { return item.IsCollectible() && (color == 0 || item.color == color); });
}

ITEM_TYPE Board::ColorToCollectible(int color) const { return CollectibleOfNumber(color); }

int Board::MarshmallowOnBoard() const {
    return CountItems(*this, [](const Item& item) { return item.IsMarshmallow(); });
}

}  // namespace crumble
