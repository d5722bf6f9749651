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

    // The map sets this to refresh its coin label after a purchase.
    static inline thread_local std::function<void()> refreshCoinLabel;

    void Start() override;
    // Buys the refill when the balance covers it; otherwise nothing changes.
    void RecoveryButtonClick();
    void ButtonClickAudio();
    void BindFields(FieldBinder& fields) override;

    int offeredCost() const { return cost; }

private:
    void ShowFull();
    int cost = 0;
};

}  // namespace crumble
