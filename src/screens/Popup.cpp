// Opening and closing popups with their backdrop.
#include "screens/Popup.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace crumble {

Popup* Popup::Of(const GameObject& object) {
    for (const GameObject* at = &object; at; at = at->parentObject())
        if (auto* popup = at->GetComponent<Popup>()) return popup;
    return nullptr;
}

void Popup::Open() {}

void Popup::Close() {
    if (closing_) return;
    closing_ = true;
    if (m_background) GameObject::Destroy(m_background.get(), kDestroyDelay);
    GameObject::Destroy(&gameObject(), kDestroyDelay);
}

void PopupOpener::Start() {
    if (!m_canvas) m_canvas = Ref<GameObject>(GameObject::Find("Canvas"));
}

GameObject* PopupOpener::OpenPopup() { return nullptr; }

}  // namespace crumble
