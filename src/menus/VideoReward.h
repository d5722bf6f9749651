// A watched video's coins shown where the player is: the balances, the shop that sold it, the notice.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace crumble {

class GoogleAdsController;
class Text;

// The "Coins received!" notice; several videos before it is closed add up in one notice.
class VideoRewardNotice : public Component {
public:
    Ref<Text> amount;

    void BindFields(FieldBinder& fields) override;
    void Add(int coins);
    int shown() const { return shown_; }

private:
    int shown_ = 0;
};

namespace VideoReward {
inline constexpr const char* kNoticePopup = "Popups/RewardCoinsVideoPopup";

// Makes the ad controller land its credited coins on the screen the player is on.
void Install();
// Right away every balance shows the new coins; then the open coin shop closes, so the popup
// that asked for coins is in front again, and the notice says how many arrived.
void Land(GoogleAdsController& ads, int coins);
}  // namespace VideoReward

}  // namespace crumble
