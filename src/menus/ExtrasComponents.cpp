// Template names and button actions of the shop, settings, daily rewards and lucky spin.
#include "menus/ExtrasComponents.h"

#include "menus/DailyRewards.h"
#include "menus/LuckySpin.h"
#include "menus/SandboxStore.h"
#include "menus/SettingsPopup.h"
#include "menus/ShopManager.h"
#include "menus/ShopPopups.h"
#include "menus/VideoReward.h"
#include "platform/Templates.h"
#include "screens/ButtonActions.h"

namespace crumble {

namespace {
// Connects string names to code for the shop, settings, daily rewards and lucky spin.
// RegisterExtrasComponents gives Templates the component classes and ButtonActions the functions
// that button names run. Most actions are member functions registered with their class, but buying
// needs a product number that an action name cannot pass on. BuyProduct therefore fixes the number
// as a template argument and looks for the shop from the target upwards.
template <int Product>
void BuyProduct(GameObject& target) {
    // Starts at the target itself and climbs through its parents, so a button may sit at any depth
    // under the shop. The nearest ShopManager gets the call; if there is none up to the root, the
    // press does nothing.
    for (GameObject* at = &target; at; at = at->parentObject())
        if (auto* shop = at->GetComponent<ShopManager>()) {
            shop->BuyButtonClick(Product);
            return;
        }
}
}  // namespace

// The compiler checks the classes and member pointers here but not the strings, so renaming a
// class leaves its registered name as it was.
void RegisterExtrasComponents() {
    Templates::RegisterComponent<ShopManager>("ShopManager");
    Templates::RegisterComponent<UIShopPopupMap>("UIShopPopupMap");
    Templates::RegisterComponent<UIShopPopupPlay>("UIShopPopupPlay");
    Templates::RegisterComponent<TestPurchasePopup>("TestPurchasePopup");
    Templates::RegisterComponent<Package>("Package");
    Templates::RegisterComponent<VideoRewardNotice>("VideoRewardNotice");
    // VideoReward gets no name of its own in either registry; its set-up simply runs along with
    // the registrations.
    VideoReward::Install();
    Templates::RegisterComponent<UISettings>("UISettings");
    Templates::RegisterComponent<UISettingsPopup>("UISettingsPopup");
    Templates::RegisterComponent<DailyRewards>("DailyRewards");
    Templates::RegisterComponent<DailyRewardUI>("DailyRewardUI");
    Templates::RegisterComponent<DailyRewardsInterface>("DailyRewardsInterface");
    Templates::RegisterComponent<FortuneWheelManager>("FortuneWheelManager");

    // Each instantiation is a separate function: "ShopManager.BuyProduct3" runs BuyProduct<3>,
    // which calls BuyButtonClick(3). A further product needs a line of its own.
    ButtonActions::Register("ShopManager.BuyProduct1", &BuyProduct<1>);
    ButtonActions::Register("ShopManager.BuyProduct2", &BuyProduct<2>);
    ButtonActions::Register("ShopManager.BuyProduct3", &BuyProduct<3>);
    ButtonActions::Register("ShopManager.BuyProduct4", &BuyProduct<4>);
    ButtonActions::Register("ShopManager.BuyProduct5", &BuyProduct<5>);
    ButtonActions::Register<ShopManager>("ShopManager.WatchVideoForCoinButtonClick",
                                         &ShopManager::WatchVideoForCoinButtonClick);
    ButtonActions::Register<ShopManager>("ShopManager.FbLoginPlusCoin", &ShopManager::FbLoginPlusCoin);
    // The class name is part of the key, so several classes can each register a ButtonClickAudio
    // without clashing.
    ButtonActions::Register<UIShopPopupMap>("UIShopPopupMap.ButtonClickAudio", &UIShopPopupMap::ButtonClickAudio);
    ButtonActions::Register<UIShopPopupPlay>("UIShopPopupPlay.ButtonClickAudio", &UIShopPopupPlay::ButtonClickAudio);
    ButtonActions::Register<TestPurchasePopup>("TestPurchasePopup.Yes", &TestPurchasePopup::Yes);
    ButtonActions::Register<TestPurchasePopup>("TestPurchasePopup.No", &TestPurchasePopup::No);
    ButtonActions::Register<Package>("Package.ButtonClickAudio", &Package::ButtonClickAudio);

    ButtonActions::Register<UISettings>("UISettings.SettingsClick", &UISettings::SettingsClick);
    ButtonActions::Register<UISettingsPopup>("UISettingsPopup.CloseButtonClick", &UISettingsPopup::CloseButtonClick);
    ButtonActions::Register<UISettingsPopup>("UISettingsPopup.GoToMap", &UISettingsPopup::GoToMap);
    ButtonActions::Register<UISettingsPopup>("UISettingsPopup.Replay", &UISettingsPopup::Replay);
    ButtonActions::Register<UISettingsPopup>("UISettingsPopup.ConfirmLeave", &UISettingsPopup::ConfirmLeave);
    ButtonActions::Register<UISettingsPopup>("UISettingsPopup.CancelLeave", &UISettingsPopup::CancelLeave);
    ButtonActions::Register<UISettingsPopup>("UISettingsPopup.ButtonClickAudio", &UISettingsPopup::ButtonClickAudio);

    using Daily = DailyRewardsInterface;
    // The alias shortens only the C++ side; the registered string keeps the full class name.
    ButtonActions::Register<Daily>("DailyRewardsInterface.OnClaimClick", &Daily::OnClaimClick);
    ButtonActions::Register<Daily>("DailyRewardsInterface.OnCloseRewardsClick", &Daily::OnCloseRewardsClick);
    ButtonActions::Register<Daily>("DailyRewardsInterface.ButtonClickAudio", &Daily::ButtonClickAudio);
    ButtonActions::Register<Daily>("DailyRewardsInterface.OnResetClick", &Daily::OnResetClick);
    ButtonActions::Register<Daily>("DailyRewardsInterface.OnAdvanceDayClick", &Daily::OnAdvanceDayClick);
    ButtonActions::Register<Daily>("DailyRewardsInterface.OnAdvanceHourClick", &Daily::OnAdvanceHourClick);

    using Wheel = FortuneWheelManager;
    ButtonActions::Register<Wheel>("FortuneWheelManager.TurnWheelButtonClick", &Wheel::TurnWheelButtonClick);
    ButtonActions::Register<Wheel>("FortuneWheelManager.ButtonClickAudio", &Wheel::ButtonClickAudio);
    ButtonActions::Register<Wheel>("FortuneWheelManager.ClosePrize", &Wheel::ClosePrize);
}

}  // namespace crumble
