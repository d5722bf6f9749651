// The "turn your phone" screen: shown on short wide handheld screens, hiding the game and holding its input.
#include "screens/TurnPhoneScreen.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "platform/Templates.h"
#include "platform/UI.h"

namespace crumble {

bool TurnPhoneScreen::NeedsTurning(int width, int height, int minHeightPixels) {
    return width > height && height < minHeightPixels;
}

void TurnPhoneScreen::BindFields(FieldBinder& fields) {
    fields.Int("minHeight", minHeight);
    fields.Ref("cover", cover);
}

void TurnPhoneScreen::Awake() {
    if (!ClaimSingleton(this, instance)) return;
    Show(false);
}

void TurnPhoneScreen::Update() {
    // A desktop window cannot be turned: it shows the game's portrait column in the middle.
    const bool needed = Screen::handheld() && NeedsTurning(Screen::width(), Screen::height(), minHeight);
    if (needed != showing_) Show(needed);
}

void TurnPhoneScreen::OnDestroy() {
    if (instance.get() == this) {
        Engine::Current().input().blocked = false;
        instance = Ref<TurnPhoneScreen>();
    }
}

void TurnPhoneScreen::Show(bool show) {
    showing_ = show;
    if (GameObject* c = cover.get()) c->SetActive(show);
    Engine::Current().input().blocked = show;
}

}  // namespace crumble
