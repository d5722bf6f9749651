// The settings button's gate on the board state, and the settings popup's actions.
#include "menus/SettingsPopup.h"

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "level/LevelLoader.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Templates.h"
#include "screens/Popup.h"
#include "screens/Transition.h"

namespace crumble {

namespace {
// Runs the pause flow of the play screen through the board's state: opening settings moves it from
// WAITING_USER_SWAP to OPENING_POPUP, and closing moves it back. Replay and going to the map share
// one path, where Ask stores the choice in pending_ and ConfirmLeave consumes it or CancelLeave
// drops it.
void ClickSound() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}
}  // namespace

void UISettings::BindFields(FieldBinder& fields) {
    fields.Ref("board", board);
    fields.Ref("settingsPopup", settingsPopup);
}

void UISettings::SettingsClick() {
    // Not over a move under way or the level's end, and never twice; the pause blocks play itself.
    if (!board || board->state != GAME_STATE::WAITING_USER_SWAP || Popup::PlayBlocked()) return;
    ClickSound();
    if (settingsPopup) settingsPopup->OpenPopup();
}

void UISettings::Update() {
    if (Input::GetBackKeyDown()) BackKey();
}

void UISettings::BackKey() {
    // A passing notice ("Amazing!") is not in the way; the top popup that holds play is.
    auto open = Popup::OpenPopups();
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (!(*it)->blocksPlay) continue;
        if ((*it)->closesOnBack) {
            ClickSound();
            (*it)->Close();
        }
        return;  // the win and lose popups stay: they are the level's end
    }
    SettingsClick();
}

void UISettingsPopup::BindFields(FieldBinder& fields) {
    fields.Ref("toMap", toMap);
    fields.Ref("leavePanel", leavePanel);
}

void UISettingsPopup::CloseButtonClick() { ClickSound(); }

void UISettingsPopup::GoToMap() { Ask(Leaving::ToMap); }

void UISettingsPopup::Replay() { Ask(Leaving::Replay); }

void UISettingsPopup::Ask(Leaving leaving) {
    ClickSound();
    // While a transition is running the click is heard, but no new question is asked.
    if (Transition::IsRunning()) return;
    pending_ = leaving;
    if (leavePanel)
        leavePanel->SetActive(true);
    else
        ConfirmLeave();  // a popup without the question leaves as before
}

void UISettingsPopup::ConfirmLeave() {
    const Leaving leaving = pending_;
    // Cleared before the transition starts, so a second tap on the answer finds None and does
    // nothing.
    pending_ = Leaving::None;
    if (leaving == Leaving::None || Transition::IsRunning()) return;
    ClickSound();
    // Both choices go to the map; Replay differs by leaving the level number in autoPopup, set
    // before the transition starts.
    if (leaving == Leaving::Replay && Configure::instance && LevelLoader::instance)
        Configure::instance->autoPopup = LevelLoader::instance->level;
    if (toMap) toMap->PerformTransition();
}

void UISettingsPopup::CancelLeave() {
    ClickSound();
    pending_ = Leaving::None;
    if (leavePanel) leavePanel->SetActive(false);
}

void UISettingsPopup::ButtonClickAudio() { ClickSound(); }

}  // namespace crumble
