// Opening and closing popups with their backdrop.
#include "screens/Popup.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "screens/PopupAnimation.h"

namespace crumble {

namespace {
// Fades an image's alpha, stopping with the image's object.
void FadeAlpha(Image* image, float to, float seconds) {
    GameObject* object = &image->gameObject();
    // Closing within the 0.4 s fade-in starts a second fade on the same image. The first is
    // stopped by name, or both would keep writing the alpha.
    Tween::StopByName(object, "PopupFade");
    Ref<Image> target(image);
    // The fade starts from the alpha showing now, so a backdrop closed at 0.3 goes from 0.3 to 0
    // without first jumping to 0.6.
    Tween::Value(object, image->color.a, to, seconds,
                 [target](float a) {
                     if (target) target->color.a = a;
                 })
        .SetEase(EASE::LINEAR)
        .SetName("PopupFade");
}
}  // namespace

Popup* Popup::Of(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parentObject())
        if (auto* popup = at->GetComponent<Popup>()) return popup;
    return nullptr;
}

std::vector<Popup*> Popup::OpenPopups() {
    std::vector<Popup*> open;
    GameObject* canvas = GameObject::Find("Canvas");
    if (!canvas) return open;
    Transform& t = canvas->transform();
    // Children are walked in sibling order and a new popup is parented last, which is why Top can
    // take the back of this list.
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (!child.activeSelf()) continue;
        // A closing popup stays a child of the canvas for another 0.5 s. Skipping it makes the
        // popup beneath the top one at once and lets play resume without that wait. Backdrops are
        // children too, but carry no Popup.
        if (auto* popup = child.GetComponent<Popup>(); popup && !popup->closing()) open.push_back(popup);
    }
    return open;
}

Popup* Popup::Top() {
    auto open = OpenPopups();
    return open.empty() ? nullptr : open.back();
}

bool Popup::PlayBlocked() {
    for (const Popup* popup : OpenPopups())
        if (popup->blocksPlay) return true;
    return false;
}

void Popup::BindFields(FieldBinder& fields) {
    fields.Colour("backgroundColor", backgroundColor);
    fields.Bool("blocksPlay", blocksPlay);
    fields.Bool("closesOnBack", closesOnBack);
}

// Expects the popup to be parented already: the backdrop takes its place from the popup's own
// sibling index. PopupOpener::Open keeps that order.
void Popup::Open() {
    // The backdrop is a plain rectangle of backgroundColor over the whole canvas, fading in.
    auto* background = GameObject::Create("PopupBackground");
    auto* rect = background->AddComponent<UIRect>();
    auto* image = background->AddComponent<Image>();
    image->color = backgroundColor;
    image->color.a = 0;
    // A popup that lets play go on must not catch the touches meant for the board's buttons.
    image->raycastTarget = blocksPlay;
    m_background = Ref<GameObject>(background);

    if (auto* canvas = GameObject::Find("Canvas")) {
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        // A landscape window is wider than the layout area: the backdrop still covers it all.
        const Canvas* c = canvas->GetComponent<Canvas>();
        // The anchors already span the layout area, and sizeDelta adds to that. With a screen 1600
        // canvas units wide and a layout 720 wide it adds 880; when both are equal it adds
        // nothing.
        rect->sizeDelta = {c ? c->screenSize().x - c->size().x : 0.0f, 0};
        background->transform().SetParent(&canvas->transform(), false);
        background->transform().localScale = Vector3::one();
        // Taking the popup's index puts the backdrop directly behind it.
        if (transform().parent() == &canvas->transform())
            background->transform().SetSiblingIndex(transform().GetSiblingIndex());
    } else {
        Log::Line("Popup " + gameObject().name + ": no \"Canvas\" for its backdrop");
    }
    FadeAlpha(image, backgroundColor.a, kFadeInTime);
}

void Popup::Close() {
    if (closing_) return;
    // Set before anything else, since the object lives on through its closing animation and a
    // second press or back key could arrive meanwhile.
    closing_ = true;
    screens::PlayCloseState(gameObject());
    if (auto* background = m_background.get()) {
        if (auto* image = background->GetComponent<Image>()) FadeAlpha(image, 0, kFadeOutTime);
        // The 0.5 s delay outlasts the 0.2 s fade, so the backdrop is fully clear before it goes.
        GameObject::Destroy(background, kDestroyDelay);
    }
    GameObject::Destroy(&gameObject(), kDestroyDelay);
}

void PopupOpener::BindFields(FieldBinder& fields) {
    fields.String("popupPrefab", popupPrefab);
    fields.Ref("canvas", m_canvas);
}

void PopupOpener::Start() {
    if (!m_canvas) m_canvas = Ref<GameObject>(GameObject::Find("Canvas"));
}

GameObject* PopupOpener::OpenPopup() {
    // Looked up again here because a click can come before Start has run, or after the canvas held
    // earlier was destroyed.
    if (!m_canvas) m_canvas = Ref<GameObject>(GameObject::Find("Canvas"));
    return Open(popupPrefab, m_canvas.get());
}

GameObject* PopupOpener::Open(const std::string& prefab, GameObject* canvas) {
    GameObject* popup = Templates::Instantiate(prefab);
    if (!popup) return nullptr;  // the template loader has logged the path
    popup->SetActive(true);
    // Scale 0 keeps the popup from showing at full size before its "Open" state takes over.
    popup->transform().localScale = Vector3::zero();
    if (!canvas) canvas = GameObject::Find("Canvas");
    if (canvas) popup->transform().SetParent(&canvas->transform(), false);
    auto* component = popup->GetComponent<Popup>();
    // A template without a Popup gets one with the default colour and flags, so it still has a
    // backdrop, blocks play and can be closed.
    if (!component) component = popup->AddComponent<Popup>();
    component->Open();
    screens::PlayOpenState(*popup);
    return popup;
}

}  // namespace crumble
