// The level popup: the chosen level's stars, cake, targets and begin boosters, and Play.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace crumble {

class Image;
class PopupOpener;
class SceneTransition;
class Text;

class UILevelPopup : public Component {
public:
    Ref<Text> levelText;
    Ref<Image> star1;
    Ref<Image> star2;
    Ref<Image> star3;
    Ref<Image> cake;
    Ref<Image> tick1, tick2, tick3;
    Ref<Image> add1, add2, add3;
    Ref<Text> number1, number2, number3;
    Ref<Image> booster1, booster2, booster3;
    Ref<GameObject> locked1, locked2, locked3;
    Ref<Text> lockedText1, lockedText2, lockedText3;
    bool avaialbe1 = false;
    bool avaialbe2 = false;
    bool avaialbe3 = false;
    Ref<Text> targetText;
    Ref<SceneTransition> transition;
    Ref<PopupOpener> beginBooster1Popup;
    Ref<PopupOpener> beginBooster2Popup;
    Ref<PopupOpener> beginBooster3Popup;
    // Shown instead of Play when the chosen level's file could not be loaded.
    Ref<GameObject> playButton;
    Ref<Text> errorText;

    void BindFields(FieldBinder& fields) override;
    void Start() override;
    // A closed popup takes its map tutorial step with it (the step points into the popup).
    void OnDestroy() override;

    void PlayButtonClick();
    void BeginBoosterClick(int booster);
    void ButtonClickAudio();
    // A begin booster was bought while this popup is open: show the stock and choose it.
    void BoosterBought(int booster, int count);

    // Whether the level on show loaded and may be played.
    bool playable() const { return playable_; }
    bool playing() const { return playing_; }

    static std::string CakePicture(int cakeNumber);

private:
    struct Slot {
        Ref<Image>* tick;
        Ref<Image>* add;
        Ref<Text>* number;
        Ref<Image>* booster;
        Ref<GameObject>* locked;
        Ref<Text>* lockedText;
        bool* available;
        Ref<PopupOpener>* popup;
    };
    Slot SlotOf(int booster);
    static bool& Choice(int booster);
    static int Stock(int booster);
    static int RequiredLevel(int booster);
    void ShowSlot(int booster);

    bool playable_ = false;
    bool playing_ = false;
};

}  // namespace crumble
