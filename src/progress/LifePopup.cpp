// Lives popup: the offer is priced per missing life; one purchase fills every life.
#include "progress/LifePopup.h"

#include "audio/AudioManager.h"
#include "config/Configure.h"
#include "platform/Math.h"
#include "platform/Templates.h"
#include "platform/UI.h"
#include "progress/GameData.h"
#include "progress/Life.h"
#include "progress/LifeTimer.h"
#include "screens/Popup.h"

namespace crumble {

void LifePopup::BindFields(FieldBinder& fields) {
    fields.Ref("lifeRemain", lifeRemain);
    fields.Ref("recoveryCost", recoveryCost);
    fields.Ref("recoveryButton", recoveryButton);
    fields.Ref("info", info);
    fields.Ref("shopButton", shopButton);
    fields.Ref("nextLife", nextLife);
}

void LifePopup::Start() {
    Configure* c = Configure::instance.get();
    if (!c) return;
    if (c->life < c->maxLife) {
        if (lifeRemain) lifeRemain->text = "Life: " + std::to_string(c->life) + "/" + std::to_string(c->maxLife);
        // With 2 of 5 lives and 30 coins per life, the price is 3 * 30 = 90. It is not worked out
        // again while the popup is open.
        cost = (c->maxLife - c->life) * c->recoveryCostPerLife;
        if (recoveryCost) recoveryCost->text = std::to_string(cost);
    } else {
        ShowFull();
    }
}

// The countdown the map's life bar runs, read each frame (the bar counts, the popup only shows).
void LifePopup::Update() {
    Configure* c = Configure::instance.get();
    if (!c || !nextLife) return;
    const bool missing = c->life < c->maxLife;
    nextLife->gameObject().SetActive(missing);
    if (missing) nextLife->text = "Next life in " + LifeTimer::Countdown(c->timer, c->lifeRecoveryHour > 0);
}

void LifePopup::ShowFull() {
    Configure* c = Configure::instance.get();
    if (lifeRemain && c) lifeRemain->text = "Life: " + std::to_string(c->maxLife) + "/" + std::to_string(c->maxLife);
    // With the offer gone, the line under the heart says why instead of naming a missing button.
    if (info) info->text = "Your lives are full";
    if (recoveryButton) recoveryButton->SetActive(false);
    if (recoveryCost)
        if (GameObject* panel = recoveryCost->gameObject().parentObject()) panel->SetActive(false);
}

void LifePopup::RecoveryButtonClick() {
    Configure* c = Configure::instance.get();
    GameData* data = GameData::instance.get();
    // Nothing to buy once the lives are full, so a repeated call never charges twice.
    if (!c || !data || c->life >= c->maxLife) return;
    if (data->playerCoin < cost) {
        ShowShort();
        return;
    }
    // The payment is stored before the coin label refreshes, so the label can read the new
    // balance.
    data->SavePlayerCoin(SaturatingAdd(data->playerCoin, -cost));
    if (AudioManager::instance) AudioManager::instance->CoinPayAudio();
    if (refreshCoinLabel) refreshCoinLabel();
    GameObject* bar = GameObject::Find("LifeBar");
    // AddLife caps at the maximum, so adding maxLife fills the bar from any count and updates its
    // text. Without a bar the count is set directly.
    if (Life* life = bar ? bar->GetComponent<Life>() : nullptr)
        life->AddLife(c->maxLife);
    else
        c->life = c->maxLife;
    ShowFull();
}

void LifePopup::ShowShort() {
    GameData* data = GameData::instance.get();
    if (info)
        info->text =
            "Not enough coins (" + std::to_string(data ? data->playerCoin : 0) + " of " + std::to_string(cost) + ")";
    // The refill button is hidden only when a shop button exists to take its place.
    if (shopButton) {
        if (recoveryButton) recoveryButton->SetActive(false);
        shopButton->SetActive(true);
    }
}

void LifePopup::OpenShop() {
    // A second click while the popup is closing stops here, so the shop is not opened twice. With
    // no popup around this object, the shop still opens.
    if (auto* popup = Popup::Of(gameObject()); popup && popup->closing()) return;
    if (auto* popup = Popup::Of(gameObject())) popup->Close();
    if (openShop) openShop();
}

void LifePopup::ButtonClickAudio() {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}

}  // namespace crumble
