// The shared shop controller: the buy and video buttons' one-second guard, coin credits and coin labels.
#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace crumble {

// Paying for coin products happens outside the game (an app store). A build that has a store
// sets `purchaseHandler`; it gets the product (1..5) and a `paid` callback to call when the
// store confirms. Each tap makes one such callback, and it credits the product's coins at most
// once however often it is called. Without a store the buttons only apply their guard.
class ShopManager : public Component {
public:
    static inline thread_local Ref<ShopManager> instance;
    using Paid = std::function<void()>;
    static inline thread_local std::function<void(int product, Paid paid)> purchaseHandler;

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
