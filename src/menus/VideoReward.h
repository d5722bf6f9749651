// A watched video's coins shown where the player is: the balances, the shop that sold it, the notice.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace crumble {

class GoogleAdsController;
class Text;

// The "Coins received!" notice; several videos before it is closed add up in one notice. The
// same popup says so when no video could be shown.
class VideoRewardNotice : public Component {
public:
    Ref<Text> amount;
    Ref<Text> info;
    Ref<GameObject> coin;

    static constexpr const char* kNoVideo = "No video right now. Try again soon!";

    void BindFields(FieldBinder& fields) override;
    void Add(int coins);
    void ShowNoVideo();
    int shown() const { return shown_; }

private:
    // The message sits where the coin and the amount would be, or under them.
    void PlaceInfo(float anchorY);
    int shown_ = 0;
};

namespace VideoReward {
inline constexpr const char* kNoticePopup = "Popups/RewardCoinsVideoPopup";

// Makes the ad controller land its credited coins on the screen the player is on.
void Install();
// Right away every balance shows the new coins; then a coin shop opened over a popup that asked
// for coins closes, so that popup is in front again (a shop opened by itself stays open), and
// the notice says how many arrived.
void Land(GoogleAdsController& ads, int coins);
// The notice in its "no video right now" form, over the shop (which stays open).
void SayNoVideo();
}  // namespace VideoReward

}  // namespace crumble
