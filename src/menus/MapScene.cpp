// The map screen controller, the scroll content and the draggable viewport.
#include "menus/MapScene.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "level/LevelLoader.h"
#include "menus/MapLevel.h"
#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "progress/GameData.h"
#include "progress/LifePopup.h"
#include "screens/Notice.h"
#include "screens/Popup.h"
#include "screens/ScreenHelpers.h"

namespace crumble {

namespace {
// Runs the map screen: it positions a tall strip of level buttons, lets the player drag or fling
// it, and opens the popups around it. The strip's vertical offset is the state shared by the
// parts. The controller sets it when the scene starts and during a scroll back to the current
// level, while the viewport changes it from pointer movement, so a scroll back stops a fling first
// and gives way to a drag. An offset of 0 is the upper limit, and going further along the strip
// makes it more negative. Labels, star totals and the current level come from the progress store.
void ClickSound() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->ButtonClickAudio();
}

UIScrollViewport* ViewportOf(const GameObject* object) {
    for (GameObject* at = object ? object->parentObject() : nullptr; at; at = at->parentObject())
        if (auto* viewport = at->GetComponent<UIScrollViewport>()) return viewport;
    return nullptr;
}

// The height is computed from the content component when there is one, so it does not depend on
// that component's Start having already written sizeDelta.
float ContentHeightOf(const UIRect& content) {
    if (auto* sized = content.GetComponent<UIScrollContent>()) return sized->ContentHeight();
    return content.sizeDelta.y;
}
}  // namespace

// ---- MapScene ----

void MapScene::BindFields(FieldBinder& fields) {
    fields.Ref("levelPopup", levelPopup);
    fields.Ref("coinText", coinText);
    fields.Ref("starText", starText);
    fields.Ref("shopPopup", shopPopup);
    fields.Ref("foundTarget", foundTarget);
    fields.Ref("levels", levels);
    fields.Ref("scrollContent", scrollContent);
    fields.Ref("lifePopup", lifePopup);
    fields.Ref("dailyRewardsPopup", dailyRewardsPopup);
    fields.Ref("luckySpinPopup", luckySpinPopup);
    fields.Ref("packagePopup", packagePopup);
    fields.Ref("settingsPopup", settingsPopup);
}

void MapScene::Awake() {
    // The lives popup refreshes this label after selling a refill.
    Ref<MapScene> self(this);
    // The hooks are static and can be called when this map is gone, so they hold a Ref and test it
    // instead of using a bare pointer. OnDestroy clears them.
    LifePopup::refreshCoinLabel = [self] {
        if (self) self->UpdateCoinAmountLabel();
    };
    // A refill the coins fall short of sends the player to this shop.
    LifePopup::openShop = [self] {
        if (self && self->shopPopup) self->shopPopup->OpenPopup();
    };
    // The canvas's own height: the screen's shape decides how tall the 720-wide layout is.
    canvasHeight_ = LayoutHeight();
    ShowLabels();
    PlaceContent();
}

void MapScene::Start() {
    // The canvas's own height: the screen's shape decides how tall the 720-wide layout is.
    canvasHeight_ = LayoutHeight();
    ShowLabels();
    PlaceContent();
    // An autoPopup of 0 or beyond maxLevel opens nothing.
    if (Configure* config = Configure::instance.get();
        config && config->autoPopup > 0 && config->autoPopup <= config->maxLevel)
        StartCoroutine(AutoPopup());
    OnSceneLoaded();
}

void MapScene::OnDestroy() {
    LifePopup::refreshCoinLabel = nullptr;
    LifePopup::openShop = nullptr;
}

std::string MapScene::StarText() {
    GameData* data = GameData::instance.get();
    // A fresh save reads "0/3" like every later one: a dash looked like a missing number.
    if (!data) return "0/3";
    // Walks the recorded entries, not the level numbers, so the cost follows what was played
    // whatever number the save holds; the first entry of a level counts, as a lookup reads it.
    std::set<int> counted;
    long long earned = 0;
    for (const LevelStatistic& entry : data->levelStatistics) {
        auto number = entry.find(Configure::level_number);
        auto star = entry.find(Configure::level_star);
        const auto level = number == entry.end() ? std::nullopt : ParseSavedInt(*number);
        if (!level || *level < 1 || *level > data->openedLevel || !counted.insert(*level).second) continue;
        if (star != entry.end()) earned += std::clamp(ParseSavedInt(*star).value_or(0), 0, 3);
    }
    return std::to_string(earned) + "/" + std::to_string(static_cast<long long>(data->openedLevel) * 3);
}

void MapScene::ShowLabels() {
    if (starText) starText->text = StarText();
    GameData* data = GameData::instance.get();
    if (coinText) coinText->text = !data || data->playerCoin <= 0 ? "0" : std::to_string(data->playerCoin);
}

void MapScene::OnSceneLoaded() {
    GameData* data = GameData::instance.get();
    if (!data) return;
    if (coinText && data->playerCoin > 0 && coinText->text == "-") coinText->text = std::to_string(data->playerCoin);
    if (!starText) return;
    if (data->openedLevel < 2 || starText->text == "-") starText->text = StarText();
}

GameObject* MapScene::LevelChild(int index) const {
    if (!levels) return nullptr;
    Transform& container = levels->transform();
    // The last level button; the player marker joins the container after the buttons.
    int last = container.childCount() - 1;
    while (last > 0 && !container.GetChild(last)->gameObject().GetComponent<UILevel>()) --last;
    if (last < 0) return nullptr;
    // A level beyond the map (the development level, a number past the last button) or below
    // it shows the nearest button rather than reading past the container.
    index = std::clamp(index, 0, last);
    return &container.GetChild(index)->gameObject();
}

Vector3 MapScene::TargetPosition() const {
    if (!levels) return {};
    Transform& container = levels->transform();
    for (int i = 0; i < container.childCount(); ++i) {
        GameObject& child = container.GetChild(i)->gameObject();
        if (auto* button = child.GetComponent<UILevel>()) {
            // The status is valid only after Setup, and this can run from Awake before the buttons
            // have started. Repeated calls return at once, which matters because Update comes here
            // each frame.
            button->Setup();
            if (button->status == MAP_LEVEL_STATUS::CURRENT) return child.transform().localPosition;
        }
    }
    return {};
}

void MapScene::PlaceContent() {
    if (!scrollContent) return;
    LevelLoader* loader = LevelLoader::instance.get();
    float y = 0;
    // A level number left in the loader takes priority, so the map is placed on that level rather
    // than on the current one.
    if (loader && loader->level != 0) {
        if (GameObject* child = LevelChild(loader->level)) y = child->transform().localPosition.y;
    } else {
        y = TargetPosition().y;
    }
    // Puts the chosen button at mid-screen. On a canvas 1280 tall, a button at y = 2000 gives 640
    // - 2000 = -1360. One at y = 300 gives 340, which is clamped to 0, so it sits below the
    // middle.
    float offset = canvasHeight_ * 0.5f - y;
    offset = UIScrollViewport::ClampOffset(offset, ContentHeightOf(*scrollContent), canvasHeight_);
    scrollContent->transform().localPosition = {0, offset, 0};
}

void MapScene::Update() {
    // The scroll-back button shows while the current level is off screen.
    if (foundTarget && scrollContent) {
        const float centre = canvasHeight_ * 0.5f - TargetPosition().y;
        const float y = scrollContent->transform().localPosition.y;
        // The margins are 200 and 250 layout units. With a canvas of 1280 and a button at y =
        // 2000, centre is -1360, and the scroll-back button shows at offsets of -1800 or less and
        // of -970 or more.
        const bool away = y <= centre - canvasHeight_ * 0.5f + 200 || y >= centre + canvasHeight_ * 0.5f - 250;
        if (away) foundTarget->transform().localScale = Vector3::one();
        if (foundTarget->activeSelf() != away) foundTarget->SetActive(away);
    }

    // Back closes the popup on top; only with none open does it leave the game.
    if (Input::GetBackKeyDown()) {
        if (Popup* top = Popup::Top()) {
            // The name is read before Close, after which the popup object may no longer be usable.
            const bool wasLevelPopup = top->gameObject().name == "LevelPopup(Clone)";
            top->Close();
            // The help picture belongs to the level popup's tutorial step, so it is hidden along
            // with that popup and left alone when another one closes.
            if (GameObject* help = GameObject::Find("Help");
                wasLevelPopup && help && help->transform().childCount() > 0)
                help->transform().GetChild(0)->gameObject().SetActive(false);
        } else {
            App::Quit();
        }
    }
}

void MapScene::FixedUpdate() {
    if (!scrolling_ || !scrollContent) return;
    // The player's own drag wins over the scroll back.
    if (auto* viewport = ViewportOf(&scrollContent->gameObject());
        viewport && viewport->dragged() && viewport->held()) {
        scrolling_ = false;
        return;
    }
    const float step = Time::fixedDeltaTime();
    Transform& content = scrollContent->transform();
    // scrollT_ is both the elapsed seconds and the fraction of the way, so a scroll takes about
    // one second whatever its distance. The last step writes the target itself, leaving no
    // rounding error.
    if (scrollT_ <= 1) {
        content.localPosition = scrollFrom_ + (scrollTarget_ - scrollFrom_) * scrollT_;
        scrollT_ += step;
    } else {
        content.localPosition = scrollTarget_;
        scrolling_ = false;
    }
    needsEveryFrame = scrolling_;
}

void MapScene::ScrollTo(Vector3 target) {
    if (!scrollContent) return;
    if (target.y > 0) target.y = 0;
    // A running fling writes the same offset in the viewport's Update and would pull against the
    // scroll.
    if (auto* viewport = ViewportOf(&scrollContent->gameObject())) viewport->StopFling();
    scrollFrom_ = scrollContent->transform().localPosition;
    scrollTarget_ = target;
    // Starts one step in, so the first FixedUpdate already moves the strip.
    scrollT_ = Time::fixedDeltaTime();
    scrolling_ = true;
    needsEveryFrame = true;
}

Routine MapScene::AutoPopup() {
    co_await WaitSeconds(0.5);
    // The singletons are fetched after the wait, not before it, so they are current when used.
    Configure* config = Configure::instance.get();
    LevelLoader* loader = LevelLoader::instance.get();
    if (!config || !loader) co_return;
    loader->level = config->autoPopup;
    loader->LoadLevel(false);
    // Clearing the setting makes this a one-time opening: the next map scene finds 0 and skips it.
    config->autoPopup = 0;
    if (levelPopup) levelPopup->OpenPopup();
    co_await WaitSeconds(0.5);
    if (showHelpOnMap) showHelpOnMap();
}

void MapScene::UpdateCoinAmountLabel() {
    if (GameData* data = GameData::instance.get(); data && coinText) coinText->text = std::to_string(data->playerCoin);
}

void MapScene::ButtonClickAudio() { ClickSound(); }

// Returns true only if a popup was opened. A single match among the names is enough to refuse.
bool MapScene::OpenUnless(PopupOpener* opener, std::initializer_list<const char*> openNames) {
    for (const char* name : openNames)
        if (GameObject::Find(name)) return false;
    if (!opener) return false;
    return opener->OpenPopup() != nullptr;
}

// The lives and shop popups name each other in their lists, so neither button opens its popup over
// the other one.
void MapScene::LifeButtonClick() { OpenUnless(lifePopup.get(), {"LifePopup(Clone)", "ShopPopupMap(Clone)"}); }
void MapScene::DailyRewardsButtonClick() { OpenUnless(dailyRewardsPopup.get(), {"DailyRewardsPopup(Clone)"}); }
void MapScene::LuckySpinButtonClick() { OpenUnless(luckySpinPopup.get(), {"LuckySpinPopup(Clone)"}); }
void MapScene::PackageButtonClick() { OpenUnless(packagePopup.get(), {"PackagePopup(Clone)"}); }
void MapScene::SettingsButtonClick() { OpenUnless(settingsPopup.get(), {"SettingsPopupMap(Clone)"}); }
void MapScene::ShopButtonClick() { OpenUnless(shopPopup.get(), {"ShopPopupMap(Clone)", "LifePopup(Clone)"}); }

void MapScene::RateButtonClick() {
    Configure* config = Configure::instance.get();
    // A build without a store address, or a machine with nothing to open it: say so, not nothing.
    if (!config || !App::OpenURL(config->StoreUrl())) UINotice::Show(kNoStorePage);
}

void MapScene::FoundTargetButtonClick() {
    ClickSound();
    // The target is the offset that centres the current button, the same value Update measures its
    // distance from.
    ScrollTo({0, canvasHeight_ * 0.5f - TargetPosition().y, 0});
}

void MapScene::Cash10000(int cashin) {
    GameData* data = GameData::instance.get();
    // Zero and negative amounts are refused, so this cannot take coins away.
    if (cashin <= 0 || !data) return;
    data->SavePlayerCoin(SaturatingAdd(data->playerCoin, cashin));
    UpdateCoinAmountLabel();
}

void MapScene::Level999(int levelOpenedD) {
    if (GameData* data = GameData::instance.get(); data && levelOpenedD > 0) data->SaveOpendedLevel(levelOpenedD);
}

// ---- UIScrollContent ----

void UIScrollContent::BindFields(FieldBinder& fields) {
    fields.Strings("images", images);
    fields.Float("imageHeight", imageHeight);
}

float UIScrollContent::ContentHeight() const {
    // Five pictures of 1280 give 6400 - 1750 = 4650. A single picture would give a negative
    // height, so the result stops at 0.
    return std::max(0.0f, static_cast<float>(images.size()) * imageHeight - kHeightTrim);
}

void UIScrollContent::Start() {
    if (auto* rect = GetComponent<UIRect>()) rect->sizeDelta = {kWidth, ContentHeight()};
}

// ---- UIScrollViewport ----

void UIScrollViewport::BindFields(FieldBinder& fields) { fields.Ref("content", content); }

void UIScrollViewport::Start() {
    if (auto* rect = GetComponent<UIRect>()) rect->sizeDelta = {kWidth, kHeight};
}

float UIScrollViewport::ClampOffset(float y, float contentHeight, float visibleHeight) {
    // A strip of 4650 on a screen of 1280 may move between -3370 and 0. Content shorter than the
    // screen gets a lowest value of 0 and stays put; the min also keeps the lower bound from
    // exceeding the upper one, which std::clamp requires.
    const float lowest = std::min(0.0f, visibleHeight - contentHeight);
    return std::clamp(y, lowest, 0.0f);
}

void UIScrollViewport::Update() {
    if (!content) return;
    auto* rect = GetComponent<UIRect>();
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    // Pointer positions are in screen pixels and offsets in layout units. At a scale of 1.5, a
    // drag of 30 pixels moves the strip by 20 units.
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const float visible = canvas ? canvas->size().y : 1280.0f;
    const float height = ContentHeightOf(*content);
    Transform& moved = content->transform();
    const float pointerY = Input::mousePosition().y;

    if (Input::GetMouseButtonDown(0)) {
        // Only presses on the map itself (not the top bar or a popup) grab the content.
        Vector3 at = Input::mousePosition();
        Graphic* hit = UI::Raycast({at.x, at.y});
        bool onMap = false;
        // Climbs from the graphic under the pointer to see whether it lies inside this viewport,
        // so a press that begins on a level button can still drag the map.
        for (GameObject* o = hit ? &hit->gameObject() : nullptr; o; o = o->parentObject())
            if (o == &gameObject()) onMap = true;
        if (onMap) {
            held_ = true;
            // The drag flag is cleared only by a new press on the map, not by the release, because
            // the level buttons read it after the pointer is up.
            dragged_ = false;
            pressY_ = lastY_ = pointerY;
            startOffset_ = moved.localPosition.y;
            // Pressing the map catches a strip that is still flying.
            velocity_ = 0;
        }
    }
    if (held_ && Input::GetMouseButton(0)) {
        if (std::abs(pointerY - pressY_) > kDragThreshold) dragged_ = true;
        if (dragged_) {
            // The floor on the frame time avoids dividing by zero.
            const float dt = std::max(1e-4f, Time::deltaTime());
            velocity_ = (pointerY - lastY_) / scale / dt;
            // The offset is worked out from where the press began, not added up frame by frame, so
            // the strip stays under the pointer and clamping at an end builds up no error.
            moved.localPosition.y = ClampOffset(startOffset_ + (pointerY - pressY_) / scale, height, visible);
        }
        lastY_ = pointerY;
    } else if (held_) {
        // The speed of the last held frame is kept, and the fling starts on the next frame. A
        // pointer that rested before release leaves a speed of 0, so the strip stays where it is.
        held_ = false;
    } else if (velocity_ != 0) {
        // A fling slows down over about half a second.
        const float dt = Time::deltaTime();
        moved.localPosition.y = ClampOffset(moved.localPosition.y + velocity_ * dt, height, visible);
        // Raising to the power dt makes the slowdown independent of the frame rate: 1000 units per
        // second falls to about 141 after half a second and reaches the cut-off of 20 after about
        // one second.
        velocity_ *= std::pow(0.02f, dt);
        if (std::abs(velocity_) < 20) velocity_ = 0;
    }
    // A held or flung strip moves every frame; at rest the window may sleep.
    needsEveryFrame = held_ || velocity_ != 0;
}

}  // namespace crumble
