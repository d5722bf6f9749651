// Fits the main camera to the board between the play screen's bars, and clips the item layer to it.
#include "board/BoardCamera.h"

#include <algorithm>
#include <limits>

#include "core/Board.h"
#include "core/Node.h"
#include "core/Tile.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/Templates.h"

namespace crumble {

namespace {
// Looked up by name on every call, so no pointer is kept from one frame to the next. Null when
// there is no "Board" object or it has no Board component; callers check for that.
Board* TheBoard() {
    GameObject* o = GameObject::Find("Board");
    return o ? o->GetComponent<Board>() : nullptr;
}

// A null or inactive object, or one without a UIRect, gives an empty rectangle. FreeScreenRect
// tests for height > 0, so a hidden bar gives its space back to the board.
Rect ScreenRectOf(const GameObject* o) {
    const UIRect* u = o && o->activeInHierarchy() ? o->GetComponent<UIRect>() : nullptr;
    return u ? u->ScreenRect() : Rect{};
}
}  // namespace

void BoardCamera::BindFields(FieldBinder& f) {
    f.Float("frame", frame);
    f.Float("gap", gap);
    f.Float("maxCell", maxCell);
    f.Ref("top", top);
    f.Ref("bottom", bottom);
}

void BoardCamera::Start() {
    // A bar bound through the template wins; the lookup by name only fills an empty reference.
    if (!top) top = Ref<GameObject>(GameObject::Find("TargetPanel"));
    if (!bottom) bottom = Ref<GameObject>(GameObject::Find("BoosterPanel"));
    Fit();
}

void BoardCamera::Update() { Fit(); }

Rect BoardCamera::BoardWorldRect() const {
    Board* board = TheBoard();
    if (!board) return {};
    // The bounds start inside out (lowest at the float maximum, highest at its negative), so the
    // first counted cell sets all four. If no cell counts, x0 stays above x1 and the result is
    // empty.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Ref<Node>& n : board->nodes) {
        const Node* node = n.get();
        if (!node || !node->tile || node->tile->type == TILE_TYPE::NONE) continue;
        // Pieces sit at their cell's place on the board (the node objects themselves do not move).
        const Vector3 p = board->transform().position() + board->NodeLocalPosition(node->i, node->j);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    if (x0 > x1) return {};
    // The bounds run through cell positions, so half a cell plus the frame is added on each side.
    // With a node size of 1 and frame 0.3, a single cell at 0 gives x = -0.8 and width 1.6.
    const float half = board->NodeSize() / 2 + frame;
    return {x0 - half, y0 - half, x1 - x0 + 2 * half, y1 - y0 + 2 * half};
}

float BoardCamera::FrameLineTop() const {
    Board* board = TheBoard();
    float line = -std::numeric_limits<float>::max();
    if (!board) return line;
    for (const Ref<Node>& n : board->nodes) {
        const Node* node = n.get();
        if (!node || !node->tile || node->tile->type == TILE_TYPE::NONE) continue;
        const Vector3 p = board->transform().position() + board->NodeLocalPosition(node->i, node->j);
        // The inner edge of the line: a piece above it would cover the line.
        line = std::max(line, p.y + std::min(node->tile->BorderPosition(), board->NodeSize() / 2));
    }
    return line;
}

Rect BoardCamera::FreeScreenRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float left = 0, right = w, low = 0, high = h, scale = 1;
    if (GameObject* canvasObject = GameObject::Find("Canvas"))
        if (const Canvas* canvas = canvasObject->GetComponent<Canvas>()) {
            scale = canvas->scaleFactor();
            left = canvas->layoutLeft() * scale;
            right = left + canvas->size().x * scale;
        }
    // Screen y grows upwards here: the top bar limits the area by its lower edge (r.y), the bottom
    // bar by its upper edge (r.y + r.height).
    if (Rect r = ScreenRectOf(top.get()); r.height > 0) high = std::min(high, r.y);
    if (Rect r = ScreenRectOf(bottom.get()); r.height > 0) low = std::max(low, r.y + r.height);
    const float g = gap * scale;
    // The floor of one pixel keeps both sizes positive when the bars nearly meet, so Fit never
    // gets a zero or negative scale from them.
    return {left + g, low + g, std::max(1.0f, right - left - 2 * g), std::max(1.0f, high - low - 2 * g)};
}

void BoardCamera::Fit() {
    Camera* camera = GetComponent<Camera>();
    Board* board = TheBoard();
    const Rect world = BoardWorldRect();
    // Without a camera, a built board or a screen height, the camera and the clip stay as they
    // were; this also keeps the divisions below away from a zero width.
    if (!camera || !board || world.width <= 0 || Screen::height() <= 0) return;
    const Rect free = FreeScreenRect();
    float scale = 1;
    if (GameObject* canvasObject = GameObject::Find("Canvas"))
        if (const Canvas* canvas = canvasObject->GetComponent<Canvas>()) scale = canvas->scaleFactor();
    // Pixels per world unit: the tighter of width and height, capped so small boards stay sane.
    float ppu = std::min(free.width / world.width, free.height / world.height);
    // maxCell is in canvas units, so it is turned into pixels first: 100 at canvas scale 2 with a
    // node size of 1 allows at most 200 pixels per world unit.
    ppu = std::min(ppu, maxCell * scale / board->NodeSize());
    const float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
    const Vector2 centre = world.center(), freeCentre = free.center();
    // The orthographic size is half the visible height in world units: 1920 pixels at 120 per unit
    // give 8.
    const float size = h / (2 * ppu);
    // The camera moves opposite to the free area's offset from the screen centre. If that area's
    // centre is 120 pixels above it at 120 pixels per unit, the camera sits 1 unit below the
    // board's centre, and the board appears higher.
    const Vector3 at{centre.x - (freeCentre.x - w / 2) / ppu, centre.y - (freeCentre.y - h / 2) / ppu,
                     transform().position().z};
    if (camera->orthographicSize != size) camera->orthographicSize = size;
    if (transform().position() != at) transform().SetPosition(at);

    auto* clip = board->GetComponent<SpriteClip>();
    // Added on the first successful fit and found again on later frames, so the board keeps one
    // clip.
    if (!clip) clip = board->gameObject().AddComponent<SpriteClip>();
    clip->layer = "Item";
    clip->left = world.x;
    clip->right = world.x + world.width;
    clip->bottom = world.y;
    // Refilling pieces fall in from above: show them from the frame line on, not over the frame.
    clip->top = FrameLineTop();
}

}  // namespace crumble
