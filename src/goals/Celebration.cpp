// Star pops, coin flights, confetti and the wobbling words, all on the UI canvas.
#include "goals/Celebration.h"

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "screens/Popup.h"

namespace crumble {

namespace {

// Draws short-lived decorations by creating plain images, animating them with tweens and
// scheduling their destruction at the moment they are created. The helpers build one picture, find
// the canvas, fade a picture or throw a ring of stars, and the celebration functions and
// WordWobble combine them. Callers start an effect and go on; only FlyCoins reports back, through
// its callback. Each destroy delay has to outlast the tweens on its object, so the timings must be
// changed together.
constexpr float kPi = std::numbers::pi_v<float>;

// A plain UI picture under `parent`, placed like `like` when given (a sibling's rectangle).
Image* MakeImage(const char* name, Transform& parent, const std::string& sprite, Vector2 size) {
    GameObject* o = GameObject::Create(name, &parent);
    auto* rect = o->AddComponent<UIRect>();
    rect->sizeDelta = size;
    auto* image = o->AddComponent<Image>();
    image->sprite = sprite;
    // Decorations lie over live widgets, so they must not catch touches meant for what is under
    // them.
    image->raycastTarget = false;
    return image;
}

// The search starts at the object itself, so one that carries the canvas finds its own. Null means
// no ancestor has one.
Canvas* CanvasAbove(GameObject& o) {
    for (GameObject* at = &o; at; at = at->parentObject())
        if (auto* c = at->GetComponent<Canvas>()) return c;
    return nullptr;
}

void FadeOut(Image& image, double delay, double seconds) {
    // The tween can outlive the picture, so it holds a Ref and tests it before each write. The
    // fade starts from the current alpha, not from 1.
    Ref<Image> target(&image);
    const float from = image.color.a;
    Tween::Value(&image.gameObject(), from, 0.0f, seconds,
                 [target](float a) {
                     if (target) target->color.a = a;
                 })
        .SetDelay(delay)
        .SetEase(EASE::IN_QUAD);
}

// Small stars shoot out from the middle of `around` and fade.
void Sparkle(GameObject& around, int count, float reach, float size) {
    for (int k = 0; k < count; ++k) {
        Image* spark = MakeImage("Sparkle", around.transform(), "ui/star_gold", {size, size});
        // Spaces the stars evenly round the circle, turned by 0.3 radians so that none starts
        // exactly on the horizontal axis. With count 6 the step is 60 degrees and the first star
        // leaves at about 17.
        const float angle = 2 * kPi * static_cast<float>(k) / static_cast<float>(count) + 0.3f;
        Tween::MoveLocal(&spark->gameObject(), Vector3(std::cos(angle) * reach, std::sin(angle) * reach, 0), 0.6)
            .SetEase(EASE::OUT_CUBIC);
        Tween::Scale(&spark->gameObject(), Vector3(0.3f, 0.3f, 1), 0.6).SetEase(EASE::IN_QUAD);
        FadeOut(*spark, 0.25, 0.35);
        // Movement ends at 0.6 s and the fade at 0.25 + 0.35 = 0.6 s, so the star is invisible
        // before it is removed.
        GameObject::Destroy(&spark->gameObject(), 0.65f);
    }
}

}  // namespace

namespace celebration {

void PopIn(Image& star) {
    GameObject& o = star.gameObject();
    o.SetActive(true);
    // A pop still running from an earlier call would keep writing the scale, so it is stopped
    // before the scale is reset.
    Tween::StopAll(&o);
    o.transform().localScale = Vector3(0.2f, 0.2f, 1);
    Tween::Scale(&o, Vector3::one(), 0.35).SetEase(EASE::OUT_BACK);
    // The burst sits behind the star, as its sibling, so it does not turn with it.
    if (Transform* parent = o.transform().parent()) {
        Image* burst = MakeImage("StarBurst", *parent, "effects/star_burst", {1, 1});
        if (auto* rect = burst->GetComponent<UIRect>(); rect)
            if (auto* own = o.GetComponent<UIRect>()) {
                // The burst copies the star's anchors, pivot and position so both share one
                // centre, then takes 2.4 times its size: a 100 x 100 star gets a 240 x 240 burst.
                // If either rectangle is missing, the burst keeps its 1 x 1 size.
                rect->anchorMin = own->anchorMin;
                rect->anchorMax = own->anchorMax;
                rect->pivot = own->pivot;
                rect->anchoredPosition = own->anchoredPosition;
                rect->sizeDelta = own->sizeDelta * 2.4f;
            }
        // Taking the star's own index moves the star one place later, so the burst is drawn first
        // and stays behind it.
        burst->transform().SetSiblingIndex(o.transform().GetSiblingIndex());
        burst->transform().localScale = Vector3(0.3f, 0.3f, 1);
        Tween::Scale(&burst->gameObject(), Vector3::one(), 0.5).SetEase(EASE::OUT_QUAD);
        FadeOut(*burst, 0.15, 0.4);
        GameObject::Destroy(&burst->gameObject(), 0.6f);
    }
    Sparkle(o, 6, 120, 34);
}

void FlyCoins(GameObject& from, GameObject& to, int count, std::function<void(int)> landed) {
    auto* fromRect = from.GetComponent<UIRect>();
    auto* toRect = to.GetComponent<UIRect>();
    Transform* parent = from.transform().parent();
    // Leaving here means `landed` never runs, so a caller must not depend on it to finish its own
    // work.
    if (!fromRect || !toRect || !parent || count <= 0) return;
    // Canvas distances are divided by the parent's scale to get its local units: 100 across the
    // canvas under a scale of 0.5 is 200 locally. A scale near zero, as in a popup that is still
    // growing, counts as 1 to avoid a huge offset.
    const float scale = std::abs(parent->lossyScale().x) > 1e-4f ? parent->lossyScale().x : 1.0f;
    const Vector2 offset = (toRect->CanvasRect().center() - fromRect->CanvasRect().center()) * (1.0f / scale);
    // All coins share one callback, which lives until the last completion handler is gone.
    auto land = std::make_shared<std::function<void(int)>>(std::move(landed));
    for (int k = 0; k < count; ++k) {
        Image* coin = MakeImage("FlyingCoin", *parent, "ui/coin", fromRect->sizeDelta);
        auto* rect = coin->GetComponent<UIRect>();
        rect->anchorMin = fromRect->anchorMin;
        rect->anchorMax = fromRect->anchorMax;
        rect->pivot = fromRect->pivot;
        rect->anchoredPosition = fromRect->anchoredPosition;
        GameObject* o = &coin->gameObject();
        // Each coin takes its own slight curve: up first, then into the balance.
        const float lift = 60.0f + 14.0f * static_cast<float>(k % 3);
        const double delay = 0.07 * k;
        // The points are relative to the anchored start, so the path begins at zero. With an
        // offset of (200, 300) and a lift of 60, the middle point is (70, 210). Coin k lands at
        // 0.07k + 0.5 s, so coin 4 arrives at 0.78 s.
        Tween::MovePathLocal(
            o, {Vector3::zero(), Vector3(offset.x * 0.35f, offset.y * 0.5f + lift, 0), Vector3(offset.x, offset.y, 0)},
            0.5)
            .SetDelay(delay)
            .SetEase(EASE::IN_QUAD)
            .OnComplete([land, k, o] {
                GameObject::Destroy(o);
                // An empty callback is allowed; the coins then fly without reporting.
                if (*land) (*land)(k);
            });
    }
}

void Confetti(GameObject& over) {
    Canvas* canvas = CanvasAbove(over);
    if (!canvas) return;
    const Vector2 screen = canvas->screenSize();
    // Fixed pattern, own generator: the game's random source stays untouched.
    std::minstd_rand pattern(20240101u);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    static const Color kColours[] = {{1.0f, 0.37f, 0.63f, 1}, {1.0f, 0.82f, 0.25f, 1}, {0.31f, 0.82f, 0.42f, 1},
                                     {0.35f, 0.62f, 1.0f, 1}, {0.72f, 0.45f, 1.0f, 1}, {1.0f, 0.55f, 0.2f, 1}};
    constexpr int kPieces = 48;
    for (int k = 0; k < kPieces; ++k) {
        Image* piece = MakeImage("Confetti", canvas->transform(), "", {14, 24});
        piece->color = kColours[k % std::size(kColours)];
        auto* rect = piece->GetComponent<UIRect>();
        rect->SetAnchor({0.5f, 1});
        const float x = (unit(pattern) - 0.5f) * screen.x;
        // Pieces start 40 to 240 units above the top edge, out of sight. The order of the draws
        // from `pattern` is part of the picture: adding or moving one changes every piece after
        // it.
        rect->anchoredPosition = {x, 40.0f + 200.0f * unit(pattern)};
        GameObject* o = &piece->gameObject();
        const double delay = 0.6 * unit(pattern);
        const double fall = 2.0 + 1.0 * unit(pattern);
        const float drift = (unit(pattern) - 0.5f) * 220.0f;
        // The extra 320 carries even the highest piece, starting 240 above the screen, to 80 below
        // its bottom edge.
        Tween::MoveLocal(o, Vector3(drift, -(screen.y + 320.0f), 0), fall).SetDelay(delay).SetEase(EASE::IN_SINE);
        Tween::RotateBy(o, Vector3(0, 0, (k % 2 ? 1.0f : -1.0f) * (360.0f + 360.0f * unit(pattern))), fall)
            .SetDelay(delay)
            .SetEase(EASE::LINEAR);
        // Removal follows the piece's own delay and fall, at most about 0.6 + 3.0 + 0.05 = 3.65 s.
        GameObject::Destroy(o, static_cast<float>(delay + fall + 0.05));
    }
}

void Bump(GameObject& widget) {
    // Only the earlier bump is stopped, by name, so other tweens on the widget go on. Resetting
    // the scale keeps quick repeats from adding up, and it means the widget's resting scale must
    // be 1.
    Tween::StopByName(&widget, "Bump");
    widget.transform().localScale = Vector3::one();
    Tween::PunchScale(&widget, Vector3(0.35f, 0.35f, 0), 0.3).SetName("Bump");
}

void ComboWord() {
    if (!GameObject::Find("Canvas")) return;
    // An open combo word is recognised by its instance name, so this text must change together
    // with the last part of kComboTemplate.
    for (Popup* open : Popup::OpenPopups())
        if (open->gameObject().name == std::string("ComboPopup(Clone)")) return;
    PopupOpener::Open(kComboTemplate);
}

}  // namespace celebration

void WordWobble::BindFields(FieldBinder& fields) { fields.Float("closeAfter", closeAfter); }

// The shake waits 0.2 s and ends at 1.1 s, so a shorter `closeAfter` cuts it off. Zero or less
// starts no timer and leaves closing to others.
void WordWobble::Start() {
    GameObject& o = gameObject();
    Tween::ShakeRotation(&o, Vector3(0, 0, 7), 0.9).SetDelay(0.2);
    Sparkle(o, 10, 300, 44);
    if (closeAfter > 0) StartCoroutine(CloseLater());
}

Routine WordWobble::CloseLater() {
    co_await WaitSeconds(closeAfter);
    // The popup is looked up after the wait, and nothing happens if none is found.
    if (Popup* popup = Popup::Of(gameObject())) popup->Close();
}

}  // namespace crumble
