// The play screen's settings button and its popup: pause, sound switches, replay and back to the map.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace crumble {

class Board;
class PopupOpener;
class SceneTransition;

// The settings button opens its popup (the pause) only while the board waits for a swap; the
// open popup blocks play by itself. The back key is the phone's pause: it closes the popup on
// top first (one that the back key may close), and with none open it pauses.
class UISettings : public Component {
public:
    Ref<Board> board;
    Ref<PopupOpener> settingsPopup;

    void BindFields(FieldBinder& fields) override;
    void Update() override;
    void SettingsClick();
    void BackKey();
};

class UISettingsPopup : public Component {
public:
    Ref<SceneTransition> toMap;
    // Covers the pause buttons with "Leave the level? You will lose a life." and its two answers.
    Ref<GameObject> leavePanel;

    void BindFields(FieldBinder& fields) override;
    void CloseButtonClick();
    // Both ask first: the life spent on starting the level is not given back.
    void GoToMap();
    // Back to the map, which offers the current level's popup again by itself.
    void Replay();
    void ConfirmLeave();
    // Keeps the level (still paused) and the life.
    void CancelLeave();
    void ButtonClickAudio();

private:
    enum class Leaving { None, ToMap, Replay };
    void Ask(Leaving leaving);
    Leaving pending_ = Leaving::None;
};

}  // namespace crumble
