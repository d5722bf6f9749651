// The lives popup: shows the count and sells a full refill for coins.
#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace crumble {

class Text;

class LifePopup : public Component {
public:
    Ref<Text> lifeRemain;
    Ref<Text> recoveryCost;  // its parent object is the price panel
    Ref<GameObject> recoveryButton;
    Ref<Text> info;              // says what the button does, or that the coins fall short
    Ref<GameObject> shopButton;  // "Get coins": takes the refill's place when the coins fall short
    Ref<Text> nextLife;          // "Next life in mm:ss" while a life is missing

    // The map sets this to open its shop when the coins fall short.
    static inline std::function<void()> openShop;

    // The map sets this to refresh its coin label after a purchase.
    static inline thread_local std::function<void()> refreshCoinLabel;

    void Start() override;
    void Update() override;
    // Buys the refill when the balance covers it; otherwise says so and offers the shop.
    void RecoveryButtonClick();
    // Closes this popup and opens the shop in its place.
    void OpenShop();
    void ButtonClickAudio();
    void BindFields(FieldBinder& fields) override;

    int offeredCost() const { return cost; }

private:
    void ShowFull();
    void ShowShort();
    int cost = 0;
};

}  // namespace crumble
