// The animated button: press, "Pressed" animation, actions 0.1 s later.
#include "screens/AnimatedButton.h"

#include <nlohmann/json.hpp>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "screens/ButtonActions.h"
#include "screens/Popup.h"
#include "screens/PopupAnimation.h"

namespace crumble {

namespace {
// The button a touched widget belongs to: the nearest AnimatedButton at or above it.
AnimatedButton* ButtonOf(GameObject* object) {
    // Starts at the object itself, so touching a label inside a button finds that button, and with
    // nested buttons the inner one wins.
    for (GameObject* at = object; at; at = at->parentObject())
        if (auto* button = at->GetComponent<AnimatedButton>()) return button;
    return nullptr;
}
}  // namespace

void AnimatedButton::BindFields(FieldBinder& fields) {
    fields.Bool("interactable", interactable);
    // Actions set in the scene: [{"call": "Popup.Close", "target": "."}, ...], run in order.
    const nlohmann::json* list = fields.Raw("onClick");
    // Without a list, actions added in code through AddListener are the only ones.
    if (!list || !list->is_array()) return;
    // The listeners below outlive this call, so they hold a Ref and test it before use instead of
    // keeping a bare pointer.
    Ref<GameObject> self(&fields.gameObject());
    for (const auto& entry : *list) {
        if (!entry.is_object() || !entry.contains("call") || !entry["call"].is_string()) continue;
        std::string call = entry["call"].get<std::string>();
        // An unknown name only warns and is still added. Run looks the name up at click time, so
        // an action registered later works.
        if (!ButtonActions::IsRegistered(call))
            Log::Warning("assets", "Template " + fields.templatePath() + ": button \"" + self->name +
                                       "\" calls the unknown action \"" + call + "\"");
        // A missing target becomes an empty path, which ResolveTarget treats like ".": the
        // button's own object.
        std::string target = entry.value("target", std::string());
        actionNames.push_back(call);
        AddListener([self, call, target] {
            if (self) ButtonActions::Run(call, *self, target);
        });
    }
}

void AnimatedButton::Start() { m_animator = Ref<Animator>(screens::AnimatorOn(gameObject())); }

void AnimatedButton::Update() {
    if (!interactable || !Input::GetMouseButtonDown(0)) return;
    Vector3 at = Input::mousePosition();
    // Only the topmost widget counts, so a panel drawn over the button takes the press unless it
    // lies inside the button.
    Graphic* hit = UI::Raycast({at.x, at.y});
    if (hit && ButtonOf(&hit->gameObject()) == this) Press();
}

AnimatedButton* AnimatedButton::At(Vector2 screen) {
    Graphic* hit = UI::Raycast(screen);
    return hit ? ButtonOf(&hit->gameObject()) : nullptr;
}

void AnimatedButton::Press() {
    // pending_ is set below before the coroutine starts, so a second press during the 0.1 s delay
    // ends here and the actions run once.
    if (!gameObject().activeInHierarchy() || pending_) return;
    if (auto* popup = Popup::Of(gameObject()); popup && popup->closing()) return;
    pending_ = true;
    screens::SetTrigger(m_animator.get(), "Pressed");
    StartCoroutine(InvokeOnClickAction());
}

Routine AnimatedButton::InvokeOnClickAction() {
    co_await WaitSeconds(kClickDelay);
    // Cleared before the actions run, since one of them may destroy this button and no member may
    // be touched after that. It also lets an action press the button again.
    pending_ = false;
    // A copy: an action may change the list or destroy this button.
    auto actions = m_OnClick;
    // Runs in list order and skips empty entries, because calling an empty std::function throws.
    for (auto& action : actions)
        if (action) action();
}

}  // namespace crumble
