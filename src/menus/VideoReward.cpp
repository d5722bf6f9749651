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

void VideoRewardNotice::BindFields(FieldBinder& fields) { fields.Ref("amount", amount); }

void VideoRewardNotice::Add(int coins) {
    shown_ = SaturatingAdd(shown_, coins);
    if (Text* text = amount.get()) text->text = "+" + std::to_string(shown_);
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
    bool closed = false;
    for (Popup* popup : Popup::OpenPopups())
        if (IsShop(*popup)) {
            popup->Close();
            closed = true;
        }
    if (closed) co_await WaitSeconds(0.5);
    if (VideoRewardNotice* notice = OpenNotice()) notice->Add(coins);
}

}  // namespace

void VideoReward::Install() { GoogleAdsController::onRewardCredited = &Land; }

void VideoReward::Land(GoogleAdsController& ads, int coins) {
    ShopManager::RefreshBalances();
    // Owned by the run-wide controller: the notice still shows if the player changes screens.
    ads.StartCoroutine(ShowOnScreen(coins));
}

}  // namespace crumble
