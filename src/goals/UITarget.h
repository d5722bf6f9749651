// The play screen's target panel: a picture, a remaining count and a tick for each of four targets.
#pragma once

#include "core/Vocabulary.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace crumble {

class Text;
class Image;

class UITarget : public Component {
public:
    Ref<Image> target1, target2, target3, target4;
    Ref<Text> target1Amount, target2Amount, target3Amount, target4Amount;
    Ref<Image> target1Tick, target2Tick, target3Tick, target4Tick;

    void BindFields(FieldBinder& fields) override;
    // Shows each used target's cell with its picture and amount; hides the others.
    void Start() override;

    // One piece of target k (1..4) has landed: count the shown number down, tick it at 0.
    void UpdateTargetAmount(int target);

    Image* TargetImage(int k) const;
    Text* TargetAmount(int k) const;
    Image* TargetTick(int k) const;
};

}  // namespace crumble
