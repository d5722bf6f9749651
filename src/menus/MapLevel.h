// One level button on the map: its number, status and stars, and the tap that opens the level.
#pragma once

#include <string>

#include "core/Vocabulary.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace crumble {

class Image;
class PopupOpener;
class Text;

class UILevel : public Component {
public:
    int level = 0;
    MAP_LEVEL_STATUS status = MAP_LEVEL_STATUS::LOCKED;
    Ref<Image> background;
    Ref<Text> number;
    Ref<Image> star1;
    Ref<Image> star2;
    Ref<Image> star3;
    std::string openedBackgroundSprite = "ui/level_open";
    std::string currentBackgroundSprite = "ui/level_current";
    std::string lockedBackgroundSprite = "ui/level_locked";
    std::string starGoldSprite = "ui/star_gold";
    std::string starGreySprite = "ui/star_grey";
    Ref<GameObject> button;
    Ref<PopupOpener> levelPopup;

    // Layout units the player marker sits beside its button, and how far it bobs.
    static constexpr float kMarkerHeight = 24;  // the marker stands beside its button, a little up
    static constexpr float kMarkerSide = 112;   // and this far to the side, away from the road's middle
    static constexpr float kMarkerBob = 20;
    static constexpr float kHelpDelay = 0.5f;

    void BindFields(FieldBinder& fields) override;
    void Start() override;

    // Decides the number, status, background and stars from the progress store; runs once
    // (the map may ask before this button's own start).
    void Setup();
    void LevelClick();
    void ShowHelp(int level);

private:
    void OpenLevel();
    void ShowStars(int stars);
    Routine ShowHelpLater();
    Routine ClickOnRelease();
    bool setUp_ = false;
};

}  // namespace crumble
