// The coin balance shown in a popup that spends coins: it follows the stored balance by itself.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace crumble {

class Text;

// Whatever changes the balance (a purchase, a video's reward, a refill), every open label shows
// it on the next frame, so no payer has to know which popups are open.
class UICoinBalance : public Component {
public:
    Ref<Text> amount;  // default: the text on this object

    void BindFields(FieldBinder& fields) override;
    void Start() override;
    void Update() override;

private:
    void Show();
    int shown_ = -1;
};

}  // namespace crumble
