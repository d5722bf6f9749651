// The shared shop controller: the buy and video buttons' one-second guard, coin credits and coin labels.
#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace crumble {

// Paying for coin products happens outside the game, through the store layer (`Store`). Each
// tap hands one purchase to the store, and the product's coins are credited at most once however
// often the store reports it paid. Without a store the buy buttons are greyed and turned off
// (`ShopTable`), and a tap that still arrives does nothing.
class ShopManager : public Component {
public:
    static inline thread_local Ref<ShopManager> instance;

    bool clicking = false;  // a buy or video button was pressed less than 1 s ago

    void Start() override;

    void BuyButtonClick(int product);
    void WatchVideoForCoinButtonClick();
    void FbLoginPlusCoin();
    void UpdateCoinAmountLabel();

    // The coins product 1..5 is worth (0 for any other number).
    static int ProductCoins(int product);
    // Adds the product's coins to the stored balance, with the coin sound and the labels.
    void CreditProduct(int product);
    // Refreshes the map's coin label when the map is shown.
    static void RefreshMapCoinLabel();
    // Every coin balance on screen shows the stored balance: the map's bar, the play screen's
    // shop and the lose popup.
    static void RefreshBalances();

private:
    // Sets `clicking` for 1 s; false when a press is already being guarded.
    bool Guard();
    Routine ReleaseGuard();
};

}  // namespace crumble
