// The win and lose popups of the play screen.
#pragma once

#include <string>

#include "platform/App.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace crumble {

class Text;
class Image;
class PopupOpener;
class SceneTransition;

class UIWinPopup : public Component {
public:
    Ref<Text> levelText;
    Ref<Text> scoreText;
    Ref<Text> bonusText;
    Ref<Image> cake;
    Ref<Image> star1;
    Ref<Image> star2;
    Ref<Image> star3;
    Ref<Text> buttonText;
    // Where the popup's button leads (set in the template; the map).
    Ref<SceneTransition> toMap;
    Ref<GameObject> shareButton;  // shows with the popup's button, once the stars have landed
    Ref<Text> shareNotice;        // "Copied" for a moment when the boast went to the clipboard
    // The bonus coins fly from `bonusCoin` to `balanceCoin`, and `balanceText` counts them in.
    // A replay that beat no stored star shows `noBonus` in place of the bonus line.
    Ref<Text> bonusLabel;
    Ref<GameObject> bonusCoin;
    Ref<GameObject> noBonus;
    Ref<GameObject> balanceCoin;
    Ref<Text> balanceText;

    static constexpr double kScoreCountSeconds = 1.0;

    void BindFields(FieldBinder& fields) override;
    // Set-up when the popup opens: labels, hidden stars and button, a life back, then the stars.
    void Start() override;
    // The stars earned this game fill their slots one by one; then confetti, the bonus coins'
    // flight to the balance, and the buttons.
    Routine ShowStars();
    // What the balance shows now (it counts the bonus coins in as they land).
    int shownBalance() const { return shownBalance_; }
    void MapAutoPopup();
    // Shares "I finished level N of Crumble with K stars!" through the platform (a share sheet or
    // the clipboard); the name is the template's.
    void ShareOnFacebook();
    static std::string ShareText(int level, int stars);
    // The popup's button: the next level's popup opens on the map.
    void ButtonClick();

private:
    void ShowButtons(bool shown);
    void ShowBalance(int coins);
    // "Copied" or "Could not share" for a moment, once the share has settled.
    void ShowShareNotice(App::SHARE_RESULT result);
    Routine ShowShareNoticeWhenSettled();
    Routine HideShareNotice();
    int level_ = 0;
    int stars_ = 0;
    int bonus_ = 0;
    int shownBalance_ = 0;
    int noticesShown_ = 0;
};

class UILosePopup : public Component {
public:
    Ref<SceneTransition> toMap;
    Ref<Text> keepCost;
    Ref<Text> coinText;
    Ref<Text> skipCost;
    Ref<PopupOpener> shopPopup;

    void BindFields(FieldBinder& fields) override;
    void Start() override;
    void KeepButtonClick();
    void SkipButtonClick();
    void ReplayButtonClick();
    void ExitButtonClick();

private:
    // Once the popup has done its work (closing, or leaving for the map) a further tap does
    // nothing, so one tap is never charged twice.
    bool Finished() const;
    bool leaving_ = false;
};

}  // namespace crumble
