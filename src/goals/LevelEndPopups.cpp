// The win popup (stars one by one, bonus, a life back) and the lose popup's four buttons.
#include "goals/LevelEndPopups.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "core/Board.h"
#include "goals/Celebration.h"
#include "goals/GoalsCommon.h"
#include "goals/LevelEnd.h"
#include "goals/UITop.h"
#include "level/LevelLoader.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Templates.h"
#include "platform/Tween.h"
#include "platform/UI.h"
#include "progress/GameData.h"
#include "screens/Popup.h"
#include "screens/Transition.h"

namespace crumble {

namespace {

Board* FindBoard() { return goals::PlayBoard(); }

// A null widget is skipped, so a template may leave a picture out.
void SetShown(Component* widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}

void ButtonClickSound() {
    if (AudioManager* audio = goals::Audio()) audio->ButtonClickAudio();
}

// Prefers the transition bound in the template. Without one it loads the map directly with an
// opaque black colour, so the button still leads out of the level.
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
    fields.Ref("bonusLabel", bonusLabel);
    fields.Ref("bonusCoin", bonusCoin);
    fields.Ref("noBonus", noBonus);
    fields.Ref("balanceCoin", balanceCoin);
    fields.Ref("balanceText", balanceText);
}

// The button itself is not bound, only its label. The label's parent is taken as the button, so
// the label must stay a direct child of it in the template.
void UIWinPopup::ShowButtons(bool shown) {
    if (Text* t = buttonText.get())
        if (Transform* button = t->transform().parent()) button->gameObject().SetActive(shown);
    if (GameObject* share = shareButton.get()) share->SetActive(shown);
}

void UIWinPopup::ShowBalance(int coins) {
    shownBalance_ = coins;
    if (Text* t = balanceText.get()) t->text = std::to_string(coins);
}

void UIWinPopup::Start() {
    Board* board = FindBoard();
    Configure* config = goals::Config();
    LevelLoader* loader = goals::Loader();
    GameData* data = goals::Data();
    level_ = goals::LevelNumber();
    // This game's stars, also on a replay that beat no stored star; the bonus is what was paid.
    stars_ = std::clamp(board ? board->star : 0, 0, 3);
    bonus_ = std::max(0, board ? board->starCoins : 0);
    const int score = std::max(0, board ? board->score : 0);
    if (Text* t = levelText.get()) t->text = "Level " + std::to_string(level_);
    SetShown(star1.get(), false);
    SetShown(star2.get(), false);
    SetShown(star3.get(), false);
    ShowButtons(false);
    StartCoroutine(ShowStars());

    if (Text* t = bonusText.get()) t->text = "+" + std::to_string(bonus_);
    // No coins paid (a replay that beat no stored star): say so rather than "+0".
    const bool paid = bonus_ > 0;
    if (GameObject* note = noBonus.get()) note->SetActive(!paid);
    SetShown(bonusText.get(), paid);
    SetShown(bonusLabel.get(), paid);
    if (GameObject* coin = bonusCoin.get()) coin->SetActive(paid);
    // The balance starts without the bonus: the flying coins bring it in.
    ShowBalance(std::max(0, (data ? data->playerCoin : 0) - bonus_));
    if (Text* t = scoreText.get()) {
        t->text = "Score: 0";
        Ref<Text> label(t);
        Tween::Value(&gameObject(), 0.0f, static_cast<float>(score), kScoreCountSeconds,
                     [label, score](float v) {
                         if (label)
                             label->text = "Score: " + std::to_string(std::min(score, static_cast<int>(v + 0.5f)));
                     })
            .SetDelay(0.3)
            .SetEase(EASE::OUT_QUAD);
    }
    if (Image* c = cake.get(); c && loader) c->sprite = Configure::Cake("cake_" + std::to_string(loader->cake) + "_4");
    if (config && level_ == config->maxLevel)
        if (Text* t = buttonText.get()) t->text = "Close";
}

Routine UIWinPopup::ShowStars() {
    co_await WaitSeconds(1.0);
    Ref<Image> images[] = {star1, star2, star3};
    for (int k = 1; k <= stars_; ++k) {
        Image* image = images[k - 1].get();
        if (image) celebration::PopIn(*image);
        if (AudioManager* audio = goals::Audio()) {
            if (k == 1)
                audio->Star1Audio();
            else if (k == 2)
                audio->Star2Audio();
            else
                audio->Star3Audio();
        }
        co_await WaitSeconds(k < stars_ ? 0.5 : 1.0);
        if (k == stars_) celebration::Confetti(gameObject());
    }
    if (stars_ == 0) {
        celebration::Confetti(gameObject());
        co_await WaitSeconds(1.0);
    }
    for (int k = stars_ + 1; k <= 3; ++k) SetShown(images[k - 1].get(), false);

    // The bonus flies to the balance, a coin at a time; the last one brings the remainder.
    if (GameObject* from = bonusCoin.get(), *to = balanceCoin.get(); from && to && bonus_ > 0) {
        const int coins = std::clamp(bonus_ / 5, 3, 8);
        const int each = bonus_ / coins;
        const int start = shownBalance_;
        Ref<UIWinPopup> self(this);
        celebration::FlyCoins(*from, *to, coins, [self, coins, each, start](int k) {
            if (!self) return;
            self->ShowBalance(k + 1 == coins ? start + self->bonus_ : start + each * (k + 1));
            if (Text* t = self->balanceText.get()) celebration::Bump(t->gameObject());
            if (k % 2 == 0)
                if (AudioManager* audio = goals::Audio()) audio->CoinAddAudio();
        });
    } else if (bonus_ > 0) {
        ShowBalance(shownBalance_ + bonus_);
    }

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

// Only exactly one star takes the singular; 0 stars reads "0 stars!".
std::string UIWinPopup::ShareText(int level, int stars) {
    return "I finished level " + std::to_string(level) + " of Crumble with " + std::to_string(stars) +
           (stars == 1 ? " star!" : " stars!");
}

void UIWinPopup::ShareOnFacebook() {
    ButtonClickSound();
    // The boast is this game's stars, as the slots show them.
    const App::SHARE_RESULT result = App::Share(ShareText(level_, stars_));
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

// Two conditions are needed: leaving_ covers the time while the map transition runs, and closing()
// covers a popup closed by other means.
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
    // A fixed five, whatever the begin booster's count. Paid only once the moves are added: a
    // refusal (the core has not lost this level) costs nothing and leaves the popup's choices.
    Board* board = FindBoard();
    if (!board || !goals::KeepPlaying(*board, 5)) {
        Log::Line("Keep playing was refused; no coins taken.");
        return;
    }
    if (AudioManager* audio = goals::Audio()) audio->CoinPayAudio();
    data->SavePlayerCoin(SaturatingAdd(data->playerCoin, -config->keepPlayingCost));
    leaving_ = true;
    if (Popup* own = Popup::Of(gameObject()))
        own->Close();
    else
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
    // The price and the skipped level's record go to the save together.
    data->playerCoin = SaturatingAdd(data->playerCoin, -config->skipLevelCost);
    if (Board* board = FindBoard()) {
        // The core records the lost level as left (its stars are the score's, as saved here).
        if (board->rulesState) board->RulesSkipLevel();
        board->SaveLevelInfo(false);
    } else
        data->SaveGameData(data->PrepareGameData());
    config->autoPopup = goals::LevelNumber() + 1;
    leaving_ = true;
    GoToMap(toMap);
}

void UILosePopup::ReplayButtonClick() {
    if (Finished()) return;
    ButtonClickSound();
    // The same level number, so the map offers this level again. It must be set before leaving.
    if (Configure* config = goals::Config()) config->autoPopup = goals::LevelNumber();
    leaving_ = true;
    GoToMap(toMap);
}

// Leaves autoPopup untouched, unlike skip and replay.
void UILosePopup::ExitButtonClick() {
    if (Finished()) return;
    ButtonClickSound();
    // Leaving a lost level without another try is the end of that game.
    if (AudioManager* audio = goals::Audio()) audio->kid_game_overAudio();
    leaving_ = true;
    GoToMap(toMap);
}

}  // namespace crumble
