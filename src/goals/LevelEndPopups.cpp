// The win popup (stars one by one, bonus, a life back) and the lose popup's four buttons.
#include "goals/LevelEndPopups.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "goals/GoalsCommon.h"
#include "goals/UITop.h"
#include "level/LevelLoader.h"
#include "platform/App.h"
#include "platform/Math.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "progress/GameData.h"
#include "screens/Popup.h"
#include "screens/Transition.h"

namespace crumble {

namespace {

Board* FindBoard() {
    GameObject* object = GameObject::Find("Board");
    return object ? object->GetComponent<Board>() : nullptr;
}

void SetShown(Component* widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}

void ButtonClickSound() {
    if (AudioManager* audio = goals::Audio()) audio->ButtonClickAudio();
}

void GoToMap(const Ref<SceneTransition>& toMap) {
    if (SceneTransition* transition = toMap.get())
        transition->PerformTransition();
    else
        Transition::LoadLevel("Map", 1.0f, Color{0, 0, 0, 1});
}

}  // namespace

// ---- Win popup ----

void UIWinPopup::BindFields(FieldBinder& fields) {
    fields.Ref("levelText", levelText);
    fields.Ref("scoreText", scoreText);
    fields.Ref("bonusText", bonusText);
    fields.Ref("cake", cake);
    fields.Ref("star1", star1);
    fields.Ref("star2", star2);
    fields.Ref("star3", star3);
    fields.Ref("buttonText", buttonText);
    fields.Ref("toMap", toMap);
    fields.Ref("shareButton", shareButton);
    fields.Ref("shareNotice", shareNotice);
}

void UIWinPopup::ShowButtons(bool shown) {
    if (Text* t = buttonText.get())
        if (Transform* button = t->transform().parent()) button->gameObject().SetActive(shown);
    if (GameObject* share = shareButton.get()) share->SetActive(shown);
}

void UIWinPopup::Start() {
    Board* board = FindBoard();
    Configure* config = goals::Config();
    LevelLoader* loader = goals::Loader();
    level_ = goals::LevelNumber();
    const int star = board ? board->star : 0;
    const int score = board ? board->score : 0;
    if (Text* t = levelText.get()) t->text = "Level " + std::to_string(level_);
    SetShown(star1.get(), false);
    SetShown(star2.get(), false);
    SetShown(star3.get(), false);
    ShowButtons(false);
    StartCoroutine(ShowStars());

    if (Text* t = bonusText.get()) {
        int bonus = 0;
        if (config)
            bonus = star == 1   ? config->bonus1Star
                    : star == 2 ? config->bonus2Star
                    : star == 3 ? config->bonus3Star
                                : 0;
        t->text = std::to_string(bonus);
    }
    if (Text* t = scoreText.get()) t->text = "Score: " + std::to_string(score);
    if (Image* c = cake.get(); c && loader) c->sprite = Configure::Cake("cake_" + std::to_string(loader->cake) + "_4");
    if (config && level_ == config->maxLevel)
        if (Text* t = buttonText.get()) t->text = "Close";
    if (config) config->life = std::min(config->life + 1, config->maxLife);
}

Routine UIWinPopup::ShowStars() {
    co_await WaitSeconds(1.0);
    Board* board = FindBoard();
    const int star = std::clamp(board ? board->star : 0, 0, 3);
    Ref<Image> images[] = {star1, star2, star3};
    for (int k = 1; k <= star; ++k) {
        Image* image = images[k - 1].get();
        SetShown(image, true);
        if (AudioManager* audio = goals::Audio()) {
            if (k == 1)
                audio->Star1Audio();
            else if (k == 2)
                audio->Star2Audio();
            else
                audio->Star3Audio();
        }
        if (image) goals::PlayEffect(Configure::StarExplode(), &image->transform());
        co_await WaitSeconds(k < star ? 0.5 : 1.0);
    }
    if (star == 0) co_await WaitSeconds(1.0);
    for (int k = star + 1; k <= 3; ++k) SetShown(images[k - 1].get(), false);

    if (Configure* config = goals::Config()) {
        config->number_of_won_game += 1;
        if (level_ >= 10 && config->number_of_won_game >= config->won_times_show_interstitial) {
            if (Board* b = FindBoard()) b->ShowAds();
            config->number_of_won_game = 0;
        }
    }
    co_await WaitSeconds(1.0);
    ShowButtons(true);
}

void UIWinPopup::MapAutoPopup() {
    if (Configure* config = goals::Config()) config->autoPopup = level_ + 1;
}

std::string UIWinPopup::ShareText(int level, int stars) {
    return "I finished level " + std::to_string(level) + " of Crumble with " + std::to_string(stars) +
           (stars == 1 ? " star!" : " stars!");
}

void UIWinPopup::ShareOnFacebook() {
    ButtonClickSound();
    Board* board = FindBoard();
    const App::SHARE_RESULT result = App::Share(ShareText(level_, std::clamp(board ? board->star : 0, 0, 3)));
    // A clipboard write the platform finishes later is reported when it has finished, not before.
    if (result == App::SHARE_RESULT::PENDING)
        StartCoroutine(ShowShareNoticeWhenSettled());
    else
        ShowShareNotice(result);
}

void UIWinPopup::ShowShareNotice(App::SHARE_RESULT result) {
    // A share sheet speaks for itself; the clipboard is silent, so the popup says what happened.
    const char* words = result == App::SHARE_RESULT::COPIED   ? "Copied"
                        : result == App::SHARE_RESULT::FAILED ? "Could not share"
                                                              : nullptr;
    Text* notice = shareNotice.get();
    if (!words || !notice) return;
    notice->text = words;
    notice->gameObject().SetActive(true);
    ++noticesShown_;
    StartCoroutine(HideShareNotice());
}

Routine UIWinPopup::ShowShareNoticeWhenSettled() {
    while (App::LastShareResult() == App::SHARE_RESULT::PENDING) co_await WaitNextFrame{};
    ShowShareNotice(App::LastShareResult());
}

Routine UIWinPopup::HideShareNotice() {
    co_await WaitSeconds(2.0);
    // Only the last tap's notice hides it.
    if (--noticesShown_ == 0)
        if (Text* notice = shareNotice.get()) notice->gameObject().SetActive(false);
}

void UIWinPopup::ButtonClick() {
    ButtonClickSound();
    MapAutoPopup();
    GoToMap(toMap);
}

// ---- Lose popup ----

void UILosePopup::BindFields(FieldBinder& fields) {
    fields.Ref("toMap", toMap);
    fields.Ref("keepCost", keepCost);
    fields.Ref("coinText", coinText);
    fields.Ref("skipCost", skipCost);
    fields.Ref("shopPopup", shopPopup);
}

void UILosePopup::Start() {
    Configure* config = goals::Config();
    GameData* data = goals::Data();
    if (Text* t = coinText.get()) t->text = std::to_string(data ? data->playerCoin : 0);
    if (Text* t = keepCost.get()) t->text = std::to_string(config ? config->keepPlayingCost : 0);
    if (Text* t = skipCost.get()) t->text = std::to_string(config ? config->skipLevelCost : 0);
}

bool UILosePopup::Finished() const {
    if (leaving_) return true;
    const Popup* popup = Popup::Of(gameObject());
    return popup && popup->closing();
}

void UILosePopup::KeepButtonClick() {
    if (Finished()) return;
    ButtonClickSound();
    Configure* config = goals::Config();
    GameData* data = goals::Data();
    if (!config || !data) return;
    if (data->playerCoin < config->keepPlayingCost) {
        goals::Open(shopPopup.get());
        return;
    }
    if (AudioManager* audio = goals::Audio()) audio->CoinPayAudio();
    data->SavePlayerCoin(SaturatingAdd(data->playerCoin, -config->keepPlayingCost));
    if (Board* board = FindBoard()) {
        board->moveLeft = 5;
        if (UITop* top = board->UITop.get()) top->Set5Moves();
        board->checkHintCall = 0;
        board->state = GAME_STATE::WAITING_USER_SWAP;
        board->Hint();
    }
    leaving_ = true;
    goals::ClosePopup("LosePopup(Clone)");
}

void UILosePopup::SkipButtonClick() {
    if (Finished()) return;
    ButtonClickSound();
    Configure* config = goals::Config();
    GameData* data = goals::Data();
    if (!config || !data) return;
    if (data->playerCoin < config->skipLevelCost) {
        goals::Open(shopPopup.get());
        return;
    }
    if (AudioManager* audio = goals::Audio()) {
        audio->CoinPayAudio();
        audio->PopupLevelSkippedAudio();
    }
    data->SavePlayerCoin(SaturatingAdd(data->playerCoin, -config->skipLevelCost));
    if (Board* board = FindBoard()) board->SaveLevelInfo();
    config->autoPopup = goals::LevelNumber() + 1;
    leaving_ = true;
    GoToMap(toMap);
}

void UILosePopup::ReplayButtonClick() {
    if (Finished()) return;
    ButtonClickSound();
    if (Configure* config = goals::Config()) config->autoPopup = goals::LevelNumber();
    leaving_ = true;
    GoToMap(toMap);
}

void UILosePopup::ExitButtonClick() {
    if (Finished()) return;
    ButtonClickSound();
    // Leaving a lost level without another try is the end of that game.
    if (AudioManager* audio = goals::Audio()) audio->kid_game_overAudio();
    leaving_ = true;
    GoToMap(toMap);
}

}  // namespace crumble
