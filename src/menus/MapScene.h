// The map screen: level buttons on a scrolling strip, coins and stars, and the map's popups.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace crumble {

class PopupOpener;
class Text;
class UIRect;

// The map's controller, one per map scene (object "MapScene").
class MapScene : public Component {
public:
    Ref<PopupOpener> levelPopup;
    Ref<Text> coinText;
    Ref<Text> starText;
    Ref<PopupOpener> shopPopup;
    Ref<GameObject> foundTarget;
    Ref<GameObject> levels;
    Ref<UIRect> scrollContent;
    Ref<PopupOpener> lifePopup;
    Ref<PopupOpener> dailyRewardsPopup;
    Ref<PopupOpener> luckySpinPopup;
    Ref<PopupOpener> packagePopup;
    Ref<PopupOpener> settingsPopup;  // music and sound, as in the play screen's pause popup

    // The tutorial's map step (`Help.help` := true, `Help.ShowOnMap()`); set by the tutorial
    // when it exists, so the map works without it.
    static inline thread_local std::function<void()> showHelpOnMap;

    void BindFields(FieldBinder& fields) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void UpdateCoinAmountLabel();
    void ButtonClickAudio();
    void LifeButtonClick();
    void DailyRewardsButtonClick();
    void LuckySpinButtonClick();
    void PackageButtonClick();
    void SettingsButtonClick();
    // Opens the store page; when none could open, a notice says so.
    void RateButtonClick();
    static constexpr const char* kNoStorePage = "Could not open the store page. Please rate us from your store app.";
    void FoundTargetButtonClick();
    void ShopButtonClick();
    void Cash10000(int cashin);
    void Level999(int levelOpenedD);

    // The local position of the first CURRENT button; (0, 0, 0) when none is.
    Vector3 TargetPosition() const;
    // Child `index` of the levels container, clamped to the children that exist; none when
    // the container is empty.
    GameObject* LevelChild(int index) const;
    // The star label: "<earned>/<opened × 3>", or "-" before level 2 is open.
    static std::string StarText();
    // Scene loaded: fills in labels still showing "-".
    void OnSceneLoaded();
    // Starts the smooth scroll to a content position (y above 0 is clamped to 0).
    void ScrollTo(Vector3 target);
    bool scrolling() const { return scrolling_; }
    float canvasHeight() const { return canvasHeight_; }

private:
    void ShowLabels();
    void PlaceContent();
    Routine AutoPopup();
    bool OpenUnless(PopupOpener* opener, std::initializer_list<const char*> openNames);

    float canvasHeight_ = 0;
    bool scrolling_ = false;
    Vector3 scrollFrom_;
    Vector3 scrollTarget_;
    float scrollT_ = 0;
};

// The scrolled content: sized from the map's background pictures.
class UIScrollContent : public Component {
public:
    std::vector<std::string> images;
    // Height of one background picture in layout units.
    float imageHeight = 1280;

    static constexpr float kWidth = 720;
    static constexpr float kHeightTrim = 1750;

    void BindFields(FieldBinder& fields) override;
    void Start() override;
    float ContentHeight() const;
};

// The visible window onto the content; the player drags the content up and down inside it,
// and a fling keeps it moving for a moment.
class UIScrollViewport : public Component {
public:
    Ref<UIRect> content;
    static constexpr float kWidth = 720;
    static constexpr float kHeight = 1480;
    // Screen pixels the pointer must move before a press counts as a drag rather than a tap.
    static constexpr float kDragThreshold = 12;

    void BindFields(FieldBinder& fields) override;
    void Start() override;
    void Update() override;

    // Whether the press now held (or the last one) moved far enough to be a drag.
    bool dragged() const { return dragged_; }
    bool held() const { return held_; }
    // Keeps the content between its top and bottom ends on a screen `visibleHeight` tall.
    static float ClampOffset(float y, float contentHeight, float visibleHeight);
    void StopFling() { velocity_ = 0; }

private:
    bool held_ = false;
    bool dragged_ = false;
    float pressY_ = 0;
    float startOffset_ = 0;
    float lastY_ = 0;
    float velocity_ = 0;
};

}  // namespace crumble
