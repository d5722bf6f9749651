// A tutorial step overlay: its buttons and mask, the arrow's bounce, and the cut-out layout.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "config/Configure.h"
#include "core/Board.h"
#include "core/Node.h"
#include "core/Tile.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Templates.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "tutorial/Help.h"

namespace crumble {

namespace {

constexpr float kCellWorld = 0.88f;
constexpr float kHolePadding = 10;  // canvas units around the cut-out
constexpr float kGap = 24;          // between the hole, the arrow and the words

void SetSwallowed(bool swallowed) {
    if (Configure* config = Configure::instance.get()) config->touchIsSwallowed = swallowed;
}

const Canvas* CanvasOf(const GameObject& o) {
    for (const GameObject* at = &o; at; at = at->parentObject())
        if (auto* c = at->GetComponent<Canvas>()) return c;
    return nullptr;
}

// A UI object's rectangle in canvas units (a canvas is the whole screen).
Rect CanvasRectOf(const GameObject& o) {
    if (auto* c = o.GetComponent<Canvas>()) return {c->layoutLeft(), 0, c->size().x, c->size().y};
    if (auto* u = o.GetComponent<UIRect>()) return u->CanvasRect();
    return {};
}

// Puts a UI object on the canvas rectangle `r` (bottom-left anchored in its parent).
void Place(GameObject* o, Rect r, Vector2 pivot = {0, 0}) {
    if (!o) return;
    UIRect* u = o->GetComponent<UIRect>();
    GameObject* parent = o->parentObject();
    if (!u || !parent) return;
    const Rect p = CanvasRectOf(*parent);
    u->SetAnchor({0, 0});
    u->pivot = pivot;
    u->anchoredPosition = Vector2{r.x + pivot.x * r.width - p.x, r.y + pivot.y * r.height - p.y};
    u->sizeDelta = Vector2{r.width, r.height};
    o->transform().localPosition = Vector3::zero();
}

// The world-to-canvas mapping of the scene's camera and the overlay's canvas.
struct Mapping {
    const Camera* camera = nullptr;
    float scale = 1;  // screen pixels per canvas unit
    Vector2 ToCanvas(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        // Canvas units from the screen's left edge, as UIRect::CanvasRect counts them (a
        // landscape window's layout area starts further right).
        return {s.x / scale, s.y / scale};
    }
    float UnitsPerWorld() const {
        if (!camera) return 80;
        return (ToCanvas({0, 1, 0}).y - ToCanvas({0, 0, 0}).y);
    }
};

Mapping MappingFor(const GameObject& o) {
    Mapping m;
    m.camera = Camera::main();
    if (const Canvas* c = CanvasOf(o)) {
        m.scale = c->scaleFactor();
    }
    return m;
}

// The board's cells on the overlay's canvas (empty without a board).
Rect BoardCanvasRect(const Mapping& map) {
    GameObject* b = map.camera ? GameObject::Find("Board") : nullptr;
    Board* board = b ? b->GetComponent<Board>() : nullptr;
    if (!board) return {};
    bool any = false;
    Vector2 lo, hi;
    const float half = kCellWorld / 2;
    for (const Ref<Node>& n : board->nodes) {
        if (!n || !n->tile || n->tile->type == TILE_TYPE::NONE) continue;
        const Vector3 at = board->transform().position() + board->NodeLocalPosition(n->i, n->j);
        const Vector2 a = map.ToCanvas(at - Vector3(half, half, 0)), c = map.ToCanvas(at + Vector3(half, half, 0));
        lo = any ? Vector2{std::min(lo.x, a.x), std::min(lo.y, a.y)} : a;
        hi = any ? Vector2{std::max(hi.x, c.x), std::max(hi.y, c.y)} : c;
        any = true;
    }
    return any ? Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y} : Rect{};
}

Vector2 Size(const GameObject* o) {
    if (!o) return {};
    if (auto* u = o->GetComponent<UIRect>()) return u->size();
    return {};
}

bool ArrowLevel(int level) {
    static constexpr int kLevels[] = {1, 2, 3, 4, 5, 6, 7, 10, 12, 15, 18, 20, 23, 25};
    return std::find(std::begin(kLevels), std::end(kLevels), level) != std::end(kLevels);
}

}  // namespace

void HelpPopup::BindFields(FieldBinder& fields) {
    fields.Ref("arrow", arrow);
    fields.Ref("focus", focus);
    fields.Ref("maskTop", maskTop);
    fields.Ref("maskBottom", maskBottom);
    fields.Ref("maskLeft", maskLeft);
    fields.Ref("maskRight", maskRight);
    fields.Ref("ring", ring);
    fields.Ref("bubble", bubble);
    fields.Ref("swipe", swipe);
    fields.Refs("keepClear", keepClear);
    if (const nlohmann::json* list = fields.Raw("cells"); list && list->is_array()) {
        cells.clear();
        for (const auto& order : *list)
            if (order.is_number_integer()) cells.push_back(order.get<int>());
    }
    wantsHole_ = !cells.empty() || fields.Has("focus");
}

void HelpPopup::Start() {
    Layout();
    laidOutFor_ = CurrentFrame();
    StartBob();
}

HelpPopup::Frame HelpPopup::CurrentFrame() const {
    Frame f;
    f.width = Screen::width();
    f.height = Screen::height();
    if (const Camera* camera = Camera::main()) {
        f.cameraSize = camera->orthographicSize;
        f.cameraAt = camera->transform().position();
    }
    if (const GameObject* target = focus.get()) f.focus = CanvasRectOf(*target);
    return f;
}

void HelpPopup::Update() {
    const Frame now = CurrentFrame();
    if (now == laidOutFor_) return;
    laidOutFor_ = now;
    Layout();
    // A new scale on screen: the bob covers one world unit of the new size.
    if (std::abs(MappingFor(gameObject()).UnitsPerWorld() - bobDrop_) > 0.5f) StartBob();
}

void HelpPopup::StartBob() {
    const int level = Help::Level();
    Image* pointer = arrow.get();
    if (!pointer || !ArrowLevel(level)) return;
    // The arrow bobs down one world unit, again and again; on a canvas that is the camera's scale.
    bobDrop_ = MappingFor(gameObject()).UnitsPerWorld();
    std::vector<GameObject*> bobbing{&pointer->gameObject()};
    if (level == 25 && Help::instance && Help::instance->step == 2) {
        Transform* parent = pointer->transform().parent();
        const int next = pointer->transform().GetSiblingIndex() + 1;
        if (parent && next < parent->childCount()) bobbing.push_back(&parent->GetChild(next)->gameObject());
    }
    for (GameObject* o : bobbing) {
        Tween::StopByName(o, "Bob");
        o->transform().localPosition = Vector3::zero();
        // Two bobs, then a short rest (nothing drawn meanwhile), and again.
        Tween::MoveBy(o, Vector3(0, -bobDrop_, 0), 1.5).SetLoops(-1, LOOP_TYPE::LOOP).SetRests(2, 1.0).SetName("Bob");
    }
}

void HelpPopup::Layout() {
    const Mapping map = MappingFor(gameObject());
    const Rect screen = CanvasRectOf(gameObject());
    hole_ = {};

    // The cells of the swap, from the board's nodes.
    if (!cells.empty() && map.camera) {
        Board* board = nullptr;
        if (GameObject* b = GameObject::Find("Board")) board = b->GetComponent<Board>();
        const float half = kCellWorld / 2;
        std::vector<Vector2> centres;
        if (board)
            for (int order : cells)
                for (const Ref<Node>& n : board->nodes)
                    if (n && n->OrderOnBoard() == order) {
                        // A node sits at the board's origin; its pieces carry the cell's place.
                        const Vector3 at = n->transform().position() + board->NodeLocalPosition(n->i, n->j);
                        const Vector2 c = map.ToCanvas(at);
                        const Vector2 lo = map.ToCanvas(at - Vector3(half, half, 0));
                        const Vector2 hi = map.ToCanvas(at + Vector3(half, half, 0));
                        hole_.min =
                            centres.empty() ? lo : Vector2{std::min(hole_.min.x, lo.x), std::min(hole_.min.y, lo.y)};
                        hole_.max =
                            centres.empty() ? hi : Vector2{std::max(hole_.max.x, hi.x), std::max(hole_.max.y, hi.y)};
                        centres.push_back(c);
                    }
        if (!centres.empty()) {
            hole_.has = true;
            hole_.from = centres.front();
            hole_.to = centres.size() > 1 ? centres[1] : centres.front();
        }
    } else if (GameObject* target = focus.get()) {
        const Rect r = CanvasRectOf(*target);
        if (r.width > 0 && r.height > 0) {
            hole_.has = true;
            hole_.min = r.min();
            hole_.max = r.max();
            hole_.from = hole_.to = r.center();
        }
    }
    if (hole_.has) {
        hole_.min = hole_.min - Vector2{kHolePadding, kHolePadding};
        hole_.max = hole_.max + Vector2{kHolePadding, kHolePadding};
    }

    // What the step points at is not on screen: it only talks, and leaves the board free.
    if (!hole_.has && wantsHole_) {
        for (GameObject* piece :
             {maskTop.get(), maskBottom.get(), maskLeft.get(), maskRight.get(), ring.get(), swipe.get()})
            if (piece) piece->SetActive(false);
        return;
    }
    // The mask: four pieces around the hole, or one piece over everything.
    // The mask dims the whole screen, a landscape window's sides too; the words stay in the
    // layout area (`screen`, the overlay's own rectangle).
    const Canvas* canvas = CanvasOf(gameObject());
    const float W = canvas ? canvas->screenSize().x : screen.x + screen.width, H = screen.height;
    if (hole_.has) {
        const Vector2 a = hole_.min, b = hole_.max;
        Place(maskTop.get(), {0, b.y, W, std::max(0.0f, H - b.y)});
        Place(maskBottom.get(), {0, 0, W, std::max(0.0f, a.y)});
        Place(maskLeft.get(), {0, a.y, std::max(0.0f, a.x), b.y - a.y});
        Place(maskRight.get(), {b.x, a.y, std::max(0.0f, W - b.x), b.y - a.y});
        Place(ring.get(), {a.x, a.y, b.x - a.x, b.y - a.y});
    } else {
        Place(maskTop.get(), {0, 0, W, H});
        for (GameObject* piece : {maskBottom.get(), maskLeft.get(), maskRight.get(), ring.get()})
            if (piece) piece->SetActive(false);
    }
    if (!hole_.has) return;

    // The arrow's tip starts a little above the first cell and bobs down onto it.
    float arrowTop = hole_.max.y;
    if (Image* pointer = arrow.get()) {
        const Vector2 size = Size(&pointer->gameObject());
        const float cell = (hole_.max.y - hole_.min.y) > 0 ? map.UnitsPerWorld() * kCellWorld : 70;
        const float tipY = cells.empty() ? hole_.max.y + kGap : hole_.from.y + cell * 0.9f;
        Place(&pointer->gameObject(), {hole_.from.x - size.x / 2, tipY, size.x, size.y});
        arrowTop = tipY + size.y;
    }
    // The chevron sits between the two cells, turned towards the second.
    if (GameObject* chevron = swipe.get()) {
        const Vector2 size = Size(chevron);
        const Vector2 mid = (hole_.from + hole_.to) * 0.5f;
        Place(chevron, {mid.x - size.x / 2, mid.y - size.y / 2, size.x, size.y}, {0.5f, 0.5f});
        // The picture points right; turn it to the drag.
        const Vector2 d = hole_.to - hole_.from;
        float degrees = 0;
        if (std::abs(d.y) > std::abs(d.x))
            degrees = d.y < 0 ? -90.0f : 90.0f;
        else if (d.x < 0)
            degrees = 180.0f;
        chevron->transform().localEulerAngles = Vector3(0, 0, degrees);
    }
    // The words go on the side of the board away from what the step points at, so they never
    // cover the cells where the match forms; a step on a button (no cells) talks above its arrow.
    if (GameObject* words = bubble.get()) {
        const Vector2 size = Size(words);
        float y = arrowTop + kGap;
        if (y + size.y > H - 160) y = hole_.min.y - kGap - size.y;
        if (cells.empty() && !keepClear.empty()) {
            // Over a popup: the first place on screen clear of the hole, the arrow and what the
            // player still needs to see (the popup's title and close button).
            std::vector<Rect> clear{{hole_.min.x, hole_.min.y, hole_.max.x - hole_.min.x, arrowTop - hole_.min.y}};
            for (const Ref<GameObject>& keep : keepClear)
                if (const GameObject* o = keep.get(); o && o->activeInHierarchy()) clear.push_back(CanvasRectOf(*o));
            const float x = screen.x + (screen.width - size.x) / 2;
            for (const float at : {arrowTop + kGap, hole_.min.y - kGap - size.y, 10.0f, H - size.y - 10}) {
                const Rect box{x, at, size.x, size.y};
                bool fits = at >= 10 - 1e-3f && at + size.y <= H - 10 + 1e-3f;
                for (const Rect& r : clear) fits = fits && !box.Overlaps(r);
                if (fits) {
                    y = at;
                    break;
                }
            }
        } else if (!cells.empty()) {
            const Rect area = BoardCanvasRect(map);
            const float holeMid = (hole_.min.y + hole_.max.y) / 2;
            if (area.height > 0 && holeMid > area.center().y)
                y = std::min(area.y, hole_.min.y) - kGap - size.y;  // the hole is high: talk below
            else if (area.height > 0)
                y = std::max(area.y + area.height, arrowTop) + kGap;  // the hole is low: talk above
        }
        y = std::clamp(y, 10.0f, std::max(10.0f, H - size.y - 10));
        Place(words, {screen.x + (screen.width - size.x) / 2, y, size.x, size.y});
    }
}

void HelpPopup::NextButtonDown() { SetSwallowed(true); }
void HelpPopup::SkipButtonDown() { SetSwallowed(true); }
void HelpPopup::MaskDown() { SetSwallowed(true); }
void HelpPopup::MaskUp() { SetSwallowed(false); }

void HelpPopup::SkipButtonUp() {
    SetSwallowed(false);
    if (Help* help = Help::instance.get()) {
        help->step = 0;
        help->SelfDisactive();
    }
}

void HelpPopup::NextButtonUp() {
    SetSwallowed(false);
    Help* help = Help::instance.get();
    const int level = Help::Level();
    if (!help || help->step != 1 || (level != 1 && level != 13)) return;
    const std::string path = level == 1 ? Configure::Level1Step2() : Configure::Level13Step2();
    const std::string objectName = level == 1 ? "Level 1 Step 2" : "Level 13 Step 2";
    if (help->ShowStep(path, objectName, transform().parent(), 2)) gameObject().SetActive(false);
}

// ---- HelpTouch ----

void HelpTouch::BindFields(FieldBinder& fields) {
    fields.String("down", down);
    fields.String("up", up);
}

void HelpTouch::Update() {
    if (Input::GetMouseButtonDown(0)) {
        const Vector3 at = Input::mousePosition();
        Graphic* hit = UI::Raycast({at.x, at.y});
        HelpTouch* owner = nullptr;
        for (GameObject* o = hit ? &hit->gameObject() : nullptr; o && !owner; o = o->parentObject())
            owner = o->GetComponent<HelpTouch>();
        if (owner == this) {
            pressed = true;
            if (GameObject* shown = &gameObject(); shown->GetComponent<Image>())
                Tween::PunchScale(shown, Vector3(0.08f, 0.08f, 0), 0.2);
            Call(gameObject(), down);
        }
    } else if (pressed && Input::GetMouseButtonUp(0)) {
        pressed = false;
        Call(gameObject(), up);
    }
}

void HelpTouch::Call(GameObject& from, const std::string& operation) {
    HelpPopup* popup = nullptr;
    for (GameObject* o = &from; o && !popup; o = o->parentObject()) popup = o->GetComponent<HelpPopup>();
    if (!popup) return;
    if (operation == "NextButtonDown")
        popup->NextButtonDown();
    else if (operation == "NextButtonUp")
        popup->NextButtonUp();
    else if (operation == "SkipButtonDown")
        popup->SkipButtonDown();
    else if (operation == "SkipButtonUp")
        popup->SkipButtonUp();
    else if (operation == "MaskDown")
        popup->MaskDown();
    else if (operation == "MaskUp")
        popup->MaskUp();
}

void RegisterTutorialComponents() {
    Templates::RegisterComponent<Help>("Help");
    Templates::RegisterComponent<HelpPopup>("HelpPopup");
    Templates::RegisterComponent<HelpTouch>("HelpTouch");
}

}  // namespace crumble
