// Landing a video's coins on the map or the play screen: balances, shop closing, the notice.
#include "menus/VideoReward.h"

#include <string>

#include "ads/GoogleAdsController.h"
#include "menus/ShopManager.h"
#include "platform/Math.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "screens/Popup.h"

namespace crumble {

void VideoRewardNotice::BindFields(FieldBinder& fields) {
    fields.Ref("amount", amount);
    fields.Ref("info", info);
    fields.Ref("coin", coin);
}

void VideoRewardNotice::Add(int coins) {
    shown_ = SaturatingAdd(shown_, coins);
    if (Text* text = amount.get()) {
        text->text = "+" + std::to_string(shown_);
        text->gameObject().SetActive(true);
    }
    if (GameObject* icon = coin.get()) icon->SetActive(true);
    if (Text* text = info.get()) text->text = "Coins received!";
    PlaceInfo(0.42f);
}

void VideoRewardNotice::ShowNoVideo() {
    if (Text* text = amount.get()) text->gameObject().SetActive(false);
    if (GameObject* icon = coin.get()) icon->SetActive(false);
    if (Text* text = info.get()) text->text = kNoVideo;
    PlaceInfo(0.58f);
}

void VideoRewardNotice::PlaceInfo(float anchorY) {
    if (auto* rect = info ? info->GetComponent<UIRect>() : nullptr) rect->anchorMin.y = rect->anchorMax.y = anchorY;
}

namespace {

bool IsShop(const Popup& popup) {
    const std::string& name = popup.gameObject().name;
    return name == "ShopPopupMap(Clone)" || name == "ShopPopupPlay(Clone)";
}

VideoRewardNotice* OpenNotice() {
    for (Popup* popup : Popup::OpenPopups())
        if (auto* notice = popup->GetComponent<VideoRewardNotice>()) return notice;
    GameObject* opened = PopupOpener::Open(VideoReward::kNoticePopup);
    return opened ? opened->GetComponent<VideoRewardNotice>() : nullptr;
}

Routine ShowOnScreen(int coins) {
    // The coin sound first; the shop makes way a moment later, as a sale's confirmation would.
    co_await WaitSeconds(0.5);
    // A shop opened for a popup that wants coins (the lose popup's "+5 moves", a booster) makes
    // way for it; a shop the player opened by itself stays, and the notice shows over it.
    bool closed = false, askedFor = false;
    for (Popup* popup : Popup::OpenPopups()) {
        if (!IsShop(*popup)) {
            askedFor = askedFor || popup->blocksPlay;
            continue;
        }
        if (askedFor) {
            popup->Close();
            closed = true;
        }
    }
    if (closed) co_await WaitSeconds(0.5);
    if (VideoRewardNotice* notice = OpenNotice()) notice->Add(coins);
}

}  // namespace

void VideoReward::SayNoVideo() {
    for (Popup* popup : Popup::OpenPopups())
        if (popup->GetComponent<VideoRewardNotice>()) return;  // one notice at a time
    if (GameObject* opened = PopupOpener::Open(kNoticePopup))
        if (auto* notice = opened->GetComponent<VideoRewardNotice>()) notice->ShowNoVideo();
}

void VideoReward::Install() { GoogleAdsController::onRewardCredited = &Land; }

void VideoReward::Land(GoogleAdsController& ads, int coins) {
    ShopManager::RefreshBalances();
    // Owned by the run-wide controller: the notice still shows if the player changes screens.
    ads.StartCoroutine(ShowOnScreen(coins));
}

}  // namespace crumble
