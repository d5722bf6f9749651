// Scene fades behind the transition canvas.
#include "screens/Transition.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "platform/UI.h"

namespace crumble {

namespace {
// In front of every scene canvas.
constexpr int kTransitionSortingOrder = 1000;
}  // namespace

// Stays true through both halves of the fade, until the transition object is destroyed.
bool Transition::IsRunning() { return static_cast<bool>(running_); }

// True only for the first half: once the new scene has been loaded the fade still runs, but the
// old scene is no longer being left.
bool Transition::IsLeavingScene() { return running_ && !running_->sceneLoaded_; }

void Transition::LoadLevel(const std::string& level, float duration, Color color) {
    // One fade at a time: a second one would make a second canvas and destroy the wrong one.
    if (IsRunning()) {
        Log::Line("Transition to \"" + level + "\" ignored: a fade is running");
        return;
    }
    auto* object = GameObject::Create("Transition");
    auto* transition = object->AddComponent<Transition>();  // makes the canvas in Awake
    // Set before the coroutine starts, so a second LoadLevel from here on is turned away by the
    // check above.
    running_ = Ref<Transition>(transition);
    // Awake has to have made the canvas by now. Parenting to it carries this object, and the
    // coroutine running on it, across the scene load.
    object->transform().SetParent(&m_canvas->transform(), false);
    object->transform().SetAsLastSibling();
    transition->StartCoroutine(transition->Fade(level, duration, color));
}

void Transition::Awake() {
    auto* canvasObject = GameObject::Create("TransitionCanvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->referenceResolution = {720, 1280};
    canvas->matchWidthOrHeight = 0.5f;
    canvas->sortingOrder = kTransitionSortingOrder;
    GameObject::DontDestroyOnLoad(canvasObject);
    m_canvas = Ref<GameObject>(canvasObject);
}

void Transition::OnDestroy() {
    // Only the transition that is registered clears the slot, so the end of another one cannot
    // mark a running fade as finished.
    if (running_.get() == this) running_ = nullptr;
}

void Transition::SetAlpha(float alpha) {
    if (auto* overlay = m_overlay.get())
        if (auto* image = overlay->GetComponent<Image>()) image->color.a = alpha;
    if (auto* picture = loadingImage_.get()) {
        // The loading picture may be built of nested objects, so its whole tree is gathered and
        // every live graphic gets the same alpha as the overlay.
        std::vector<Graphic*> graphics;
        std::function<void(GameObject&)> collect = [&](GameObject& o) {
            for (auto& c : o.components())
                if (auto* g = dynamic_cast<Graphic*>(c.get()); g && c->IsAlive()) graphics.push_back(g);
            for (auto& child : o.children()) collect(*child);
        };
        collect(*picture);
        for (auto* g : graphics) g->color.a = alpha;
    }
}

Routine Transition::Fade(std::string level, float duration, Color color) {
    Transform* canvas = &m_canvas->transform();

    auto* overlay = GameObject::Create("Background Layer", canvas);
    // Index 0 puts the colour layer at the back; the loading picture, added later, draws over it.
    overlay->transform().SetSiblingIndex(0);
    overlay->transform().localScale = Vector3::one();
    // Stretched over the whole screen, whatever its shape (a fixed 900 x 1400 leaves tall phones
    // and landscape windows uncovered).
    auto* overlayRect = overlay->AddComponent<UIRect>();
    overlayRect->anchorMin = {0, 0};
    overlayRect->anchorMax = {1, 1};
    if (const Canvas* c = m_canvas ? m_canvas->GetComponent<Canvas>() : nullptr)
        overlayRect->sizeDelta = {c->screenSize().x - c->size().x, 0};
    auto* image = overlay->AddComponent<Image>();
    image->color = color;
    m_overlay = Ref<GameObject>(overlay);
    loadingImage_ = Ref<GameObject>(Templates::Instantiate(kLoadingImage, canvas));
    SetAlpha(0);
    // Half the duration covers the old scene and half uncovers the new one: 1 s gives 0.5 s each
    // way. With a duration of 0 both loops are skipped, so nothing is divided by zero.
    const float half = duration * 0.5f;

    time = 0;
    while (time < half) {
        time += Time::deltaTime();
        // The last step usually overshoots, for example 0.51 of 0.5 s gives 1.02, and the clamp
        // holds it at 1.
        SetAlpha(std::clamp(time / half, 0.0f, 1.0f));
        co_await WaitEndOfFrame{};
    }
    // One frame is shown fully covered before the load, so the change of scene is never seen, even
    // when the loop above did not run.
    SetAlpha(1);
    co_await WaitEndOfFrame{};

    Engine::Current().LoadScene(level);
    sceneLoaded_ = true;
    time = 0;

    while (time < half) {
        time += Time::deltaTime();
        SetAlpha(1 - std::clamp(time / half, 0.0f, 1.0f));
        co_await WaitEndOfFrame{};
    }
    if (auto* o = m_overlay.get())
        if (auto* i = o->GetComponent<Image>()) i->color.a = 0;
    co_await WaitEndOfFrame{};

    // The canvas outlives scene loads, so it must be destroyed by hand. Its children go with it,
    // this transition included, and OnDestroy then lets the next fade start.
    GameObject::Destroy(m_canvas.get());
}

void SceneTransition::BindFields(FieldBinder& fields) {
    fields.String("scene", scene);
    fields.Float("duration", duration);
    fields.Colour("color", color);
}

void SceneTransition::PerformTransition() { Transition::LoadLevel(scene, duration, color); }

void SplashScene::TouchStartClick() {
    // The splash screen keeps no scene name of its own: it uses the SceneTransition on the same
    // object, and without one the touch does nothing.
    if (auto* t = GetComponent<SceneTransition>()) t->PerformTransition();
}

}  // namespace crumble
