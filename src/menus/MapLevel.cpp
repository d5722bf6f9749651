// Level buttons: status and stars from the progress store, the player marker, the tap.
#include "menus/MapLevel.h"

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "level/LevelLoader.h"
#include "menus/MapScene.h"
#include "platform/Animator.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "progress/DateText.h"
#include "progress/GameData.h"
#include "screens/AnimatedButton.h"
#include "screens/Popup.h"

namespace crumble {

namespace {
// Shows one level's button on the map and answers taps on it. Setup compares the button's number
// with the highest opened level, picks current, opened or locked, and puts the player marker
// beside the current one. LevelClick uses the scroll viewport above the button to tell a tap from
// a drag, waiting for the release if the pointer is still down. OpenLevel then checks the status
// chosen in Setup, loads the level and opens its popup.
UIScrollViewport* ViewportAbove(const GameObject& object) {
    for (GameObject* at = object.parentObject(); at; at = at->parentObject())
        if (auto* viewport = at->GetComponent<UIScrollViewport>()) return viewport;
    return nullptr;
}
}  // namespace

void UILevel::BindFields(FieldBinder& fields) {
    fields.Int("level", level);
    fields.Ref("background", background);
    fields.Ref("number", number);
    fields.Ref("star1", star1);
    fields.Ref("star2", star2);
    fields.Ref("star3", star3);
    fields.String("openedBackgroundSprite", openedBackgroundSprite);
    fields.String("currentBackgroundSprite", currentBackgroundSprite);
    fields.String("lockedBackgroundSprite", lockedBackgroundSprite);
    fields.String("starGoldSprite", starGoldSprite);
    fields.String("starGreySprite", starGreySprite);
    fields.Ref("button", button);
    fields.Ref("levelPopup", levelPopup);
}

void UILevel::Start() { Setup(); }

void UILevel::ShowStars(int stars) {
    Image* images[] = {star1.get(), star2.get(), star3.get()};
    if (stars <= 0) return;  // the scene's own star pictures stay
    // Two stars give gold, gold, grey; more than three simply gives three gold.
    for (int i = 0; i < 3; ++i)
        if (images[i]) images[i]->sprite = i < stars ? starGoldSprite : starGreySprite;
}

void UILevel::Setup() {
    // Keeps a second call from moving the marker and restarting its bob.
    if (setUp_) return;
    setUp_ = true;
    // The place among the siblings is the level number and replaces the bound value, so reordering
    // the children renumbers the levels.
    level = transform().GetSiblingIndex();
    if (number) number->text = std::to_string(level);
    if (level == 1 || level == 999) Log::Info("map", "Level " + std::to_string(level) + ": " + DateText::NowText());

    GameData* data = GameData::instance.get();
    Configure* config = Configure::instance.get();
    // With no GameData, level 1 is the current one and higher levels are locked.
    const int opened = data ? data->openedLevel : 1;
    if (level == opened) {
        status = MAP_LEVEL_STATUS::CURRENT;
        if (background) background->sprite = currentBackgroundSprite;
        if (config && level == config->maxLevel && data) ShowStars(data->GetLevelStar(level));
        if (GameObject* person = GameObject::Find("Person")) {
            Transform* parent = transform().parent();
            // Sharing the button's parent puts both local positions in the same space, so the
            // offset below can be added directly.
            person->transform().SetParent(parent, false);
            // Beside the button rather than over it, so it never covers the next level's button.
            const Vector3 at = transform().localPosition;
            // The sign of the button's x picks the side: 0 or more adds kMarkerSide, a negative x
            // subtracts it.
            const Vector3 above = at + Vector3{at.x >= 0 ? kMarkerSide : -kMarkerSide, kMarkerHeight, 0};
            person->transform().localPosition = above;
            // The bob loops without end and may outlast the marker, so the callback holds a Ref
            // and tests it.
            Ref<GameObject> marker(person);
            // A bob left from another button would keep pulling the marker back to its own fixed
            // position.
            Tween::StopByName(person, "PersonBob");
            Tween::Value(person, 0, kMarkerBob, 1.0,
                         [marker, above](float v) {
                             if (marker) marker->transform().localPosition = above + Vector3{0, v, 0};
                         })
                .SetEase(EASE::LINEAR)
                .SetLoops(-1, LOOP_TYPE::PING_PONG)
                // One bob, then a rest twice as long: the map at rest draws nothing meanwhile.
                .SetRests(2, 4.0)
                .SetName("PersonBob");
        }
    } else if (level < opened) {
        status = MAP_LEVEL_STATUS::OPENED;
        if (background) background->sprite = openedBackgroundSprite;
        if (data) ShowStars(data->GetLevelStar(level));
    } else {
        status = MAP_LEVEL_STATUS::LOCKED;
        if (background) background->sprite = lockedBackgroundSprite;
        GameObject* pressed = button ? button.get() : &gameObject();
        if (auto* animator = pressed->GetComponent<Animator>()) animator->enabled = false;
        if (auto* click = GetComponent<AnimatedButton>()) {
            click->interactable = false;
            click->enabled = false;
        }
        // Hidden outright here, because ShowStars leaves the pictures alone when the count is 0.
        for (Image* star : {star1.get(), star2.get(), star3.get()})
            if (star) star->gameObject().SetActive(false);
    }
}

void UILevel::LevelClick() {
    // A press that turned into dragging the map is not a tap.
    if (UIScrollViewport* viewport = ViewportAbove(gameObject())) {
        if (viewport->dragged()) return;
        // With the pointer still down the press may yet become a drag, so the decision is left to
        // ClickOnRelease.
        if (viewport->held() && Input::GetMouseButton(0)) {
            StartCoroutine(ClickOnRelease());
            return;
        }
    }
    OpenLevel();
}

Routine UILevel::ClickOnRelease() {
    UIScrollViewport* viewport = ViewportAbove(gameObject());
    while (viewport && Input::GetMouseButton(0)) {
        if (viewport->dragged()) co_return;
        co_await WaitNextFrame();
    }
    // Checked again after the loop, since a drag noticed in the frame of the release would
    // otherwise open the level.
    if (viewport && viewport->dragged()) co_return;
    OpenLevel();
}

void UILevel::OpenLevel() {
    // Comes before the locked check, so a locked level still clicks when it gets here.
    if (AudioManager* audio = AudioManager::instance.get()) audio->ButtonClickAudio();
    if (status == MAP_LEVEL_STATUS::LOCKED) return;
    if (GameObject::Find("LevelPopup(Clone)")) return;  // one level popup at a time
    LevelLoader* loader = LevelLoader::instance.get();
    if (!loader) return;
    loader->level = level;
    // Loaded before the popup opens, because the popup shows the chosen level and whether its file
    // could be loaded.
    loader->LoadLevel(false);
    PopupOpener* opener = levelPopup.get();
    // A button without an opener of its own uses the one on the MapScene object.
    if (!opener)
        if (GameObject* map = GameObject::Find("MapScene"))
            if (auto* scene = map->GetComponent<MapScene>()) opener = scene->levelPopup.get();
    if (opener) opener->OpenPopup();
    StartCoroutine(ShowHelpLater());
}

void UILevel::ShowHelp(int /*level*/) { StartCoroutine(ShowHelpLater()); }

Routine UILevel::ShowHelpLater() {
    co_await WaitSeconds(kHelpDelay);
    // Tested after the wait, so the handler in place at that moment is the one that counts, and an
    // empty one is skipped.
    if (MapScene::showHelpOnMap) MapScene::showHelpOnMap();
}

}  // namespace crumble
