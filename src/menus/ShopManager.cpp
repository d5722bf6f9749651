// ShopManager: guarded buy and video buttons, store purchases credited once per tap, coin labels.
#include "menus/ShopManager.h"

#include <memory>

#include "ads/GoogleAdsController.h"
#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "goals/LevelEndPopups.h"
#include "menus/MapScene.h"
#include "menus/ShopPopups.h"
#include "menus/VideoReward.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Store.h"
#include "platform/UI.h"
#include "progress/GameData.h"

namespace crumble {

// Turns shop taps into coins and keeps the visible balances in step with GameData. A buy or video
// tap first passes Guard; a purchase then goes to Store, whose PAID report leads to CreditProduct,
// which saves the new balance and refreshes the labels. The first manager to start fills the
// shared instance, which serves as a fallback when the manager that took the tap is gone by the
// time the store answers.
void ShopManager::Start() {
    if (!instance) instance = Ref<ShopManager>(this);
}

// The coroutine drops the flag after one second whatever came of the tap, so a refused purchase
// also holds off the next press.
bool ShopManager::Guard() {
    if (clicking) return false;
    clicking = true;
    StartCoroutine(ReleaseGuard());
    return true;
}

Routine ShopManager::ReleaseGuard() {
    co_await WaitSeconds(1.0);
    clicking = false;
}

void ShopManager::BuyButtonClick(int product) {
    if (!Guard()) return;
    const int coins = ProductCoins(product);
    // Coins above zero also prove that Configure exists and that product is 1..5, which the price
    // lookup below relies on: product 3 reads prices[2].
    if (!Store::Available() || coins <= 0) return;
    Configure* c = Configure::instance.get();
    const float prices[5] = {c->product1Price, c->product2Price, c->product3Price, c->product4Price, c->product5Price};
    Ref<ShopManager> self(this);
    // Shared by pointer so that copies of the callback see the same flag; each accepted tap makes
    // its own, so buying the same pack again still pays.
    auto credited = std::make_shared<bool>(false);
    Store::Purchase({product, coins, PriceText(prices[product - 1])},
                    [self, product, credited](PURCHASE_RESULT result) {
                        // A failed or cancelled report leaves the flag unset, so a PAID report
                        // after it still credits.
                        if (result != PURCHASE_RESULT::PAID || *credited) return;
                        *credited = true;
                        if (self)
                            self->CreditProduct(product);
                        else if (instance)
                            instance->CreditProduct(product);
                    });
}

void ShopManager::WatchVideoForCoinButtonClick() {
    // One video per guarded tap; the ad controller credits its coins when the video has played.
    if (!Guard()) return;
    GoogleAdsController* ads = GoogleAdsController::Service();
    // No video loaded (offline, or the network has none to give): the player is told, not left
    // wondering whether the button works.
    if (!ads || !ads->ShowRewardBasedVideo()) VideoReward::SayNoVideo();
}

int ShopManager::ProductCoins(int product) {
    Configure* c = Configure::instance.get();
    if (!c) return 0;
    switch (product) {
        case 1:
            return c->product1Coin;
        case 2:
            return c->product2Coin;
        case 3:
            return c->product3Coin;
        case 4:
            return c->product4Coin;
        case 5:
            return c->product5Coin;
        default:
            return 0;
    }
}

void ShopManager::CreditProduct(int product) {
    GameData* data = GameData::instance.get();
    int coins = ProductCoins(product);
    if (!data || coins <= 0) return;
    // Saving comes before the labels, which read the balance back from GameData.
    data->SavePlayerCoin(SaturatingAdd(data->playerCoin, coins));
    if (AudioManager::instance) AudioManager::instance->CoinAddAudio();
    UpdateCoinAmountLabel();
}

void ShopManager::FbLoginPlusCoin() {
    GameData* data = GameData::instance.get();
    if (!data || !Configure::instance) return;
    data->SavePlayerCoin(SaturatingAdd(data->playerCoin, Configure::instance->FBLoginCoin));
    if (AudioManager::instance) AudioManager::instance->CoinAddAudio();
    UpdateCoinAmountLabel();
}

void ShopManager::UpdateCoinAmountLabel() { RefreshBalances(); }

// Static, so it also works with no manager present; a label is refreshed only if its screen is
// found.
void ShopManager::RefreshBalances() {
    RefreshMapCoinLabel();
    for (UIShopPopupPlay* shop : Engine::Current().FindAll<UIShopPopupPlay>()) shop->UpdateCoinAmountLabel();
    if (GameObject* lose = GameObject::Find("LosePopup(Clone)"))
        if (auto* popup = lose->GetComponent<UILosePopup>(); popup && popup->coinText && GameData::instance)
            popup->coinText->text = std::to_string(GameData::instance->playerCoin);
}

void ShopManager::RefreshMapCoinLabel() {
    if (GameObject* map = GameObject::Find("MapScene"))
        if (auto* scene = map->GetComponent<MapScene>()) scene->UpdateCoinAmountLabel();
}

}  // namespace crumble
