// The settings button's gate on the board state, and the settings popup's actions.
#include "menus/SettingsPopup.h"

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "level/LevelLoader.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "screens/Popup.h"
#include "screens/Transition.h"

namespace crumble {

namespace {
void ClickSound() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}
}  // namespace

void UISettings::BindFields(FieldBinder& fields) {
    fields.Ref("board", board);
    fields.Ref("settingsPopup", settingsPopup);
}

void UISettings::SettingsClick() {
    if (!board || board->state != GAME_STATE::WAITING_USER_SWAP) return;
    ClickSound();
    if (settingsPopup) settingsPopup->OpenPopup();
    board->state = GAME_STATE::OPENING_POPUP;
}

void UISettingsPopup::BindFields(FieldBinder& fields) { fields.Ref("toMap", toMap); }

void UISettingsPopup::CloseButtonClick() {
    ClickSound();
    if (GameObject* o = GameObject::Find("Board"))
        if (auto* b = o->GetComponent<Board>()) b->state = GAME_STATE::WAITING_USER_SWAP;
}

void UISettingsPopup::GoToMap() {
    ClickSound();
    if (toMap) toMap->PerformTransition();
}

void UISettingsPopup::Replay() {
    ClickSound();
    if (Configure::instance && LevelLoader::instance) Configure::instance->autoPopup = LevelLoader::instance->level;
    if (toMap) toMap->PerformTransition();
}

void UISettingsPopup::ButtonClickAudio() { ClickSound(); }

}  // namespace crumble
