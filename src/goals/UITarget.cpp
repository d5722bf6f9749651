// The target panel: set-up from the loaded level and the count-down as flying copies land.
#include "goals/UITarget.h"

#include <cstdlib>
#include <string>

#include "core/Vocabulary.h"
#include "goals/Celebration.h"
#include "goals/GoalsCommon.h"
#include "platform/Templates.h"
#include "platform/UI.h"

namespace crumble {

namespace {

// Accepts null, so callers can pass the result of a lookup straight in. It switches the widget's
// whole game object, not just the component.
void SetShown(Component* widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
}

}  // namespace

void UITarget::BindFields(FieldBinder& fields) {
    fields.Ref("target1", target1);
    fields.Ref("target2", target2);
    fields.Ref("target3", target3);
    fields.Ref("target4", target4);
    fields.Ref("target1Amount", target1Amount);
    fields.Ref("target2Amount", target2Amount);
    fields.Ref("target3Amount", target3Amount);
    fields.Ref("target4Amount", target4Amount);
    fields.Ref("target1Tick", target1Tick);
    fields.Ref("target2Tick", target2Tick);
    fields.Ref("target3Tick", target3Tick);
    fields.Ref("target4Tick", target4Tick);
}

// Slots count from 1 while the array counts from 0, hence k - 1. Any k outside 1..4 gives null, as
// in the two lookups below, so callers must test the result.
Image* UITarget::TargetImage(int k) const {
    const Ref<Image>* all[] = {&target1, &target2, &target3, &target4};
    return k >= 1 && k <= 4 ? all[k - 1]->get() : nullptr;
}
Text* UITarget::TargetAmount(int k) const {
    const Ref<Text>* all[] = {&target1Amount, &target2Amount, &target3Amount, &target4Amount};
    return k >= 1 && k <= 4 ? all[k - 1]->get() : nullptr;
}
Image* UITarget::TargetTick(int k) const {
    const Ref<Image>* all[] = {&target1Tick, &target2Tick, &target3Tick, &target4Tick};
    return k >= 1 && k <= 4 ? all[k - 1]->get() : nullptr;
}

void UITarget::Start() {
    for (int k = 1; k <= 4; ++k) {
        Image* image = TargetImage(k);
        const TARGET_TYPE type = goals::SlotType(k);
        const int t = ToInt(type);
        if (t < ToInt(TARGET_TYPE::COOKIE) || t > ToInt(kLastTargetType)) {
            // The whole cell goes: the image's parent holds picture, amount and tick.
            if (image) {
                Transform* cell = image->transform().parent();
                (cell ? cell->gameObject() : image->gameObject()).SetActive(false);
            }
            continue;
        }
        SetShown(image, true);
        SetShown(TargetAmount(k), true);
        SetShown(TargetTick(k), false);
        if (Text* amount = TargetAmount(k)) amount->text = std::to_string(goals::SlotAmount(k));
        if (!image) continue;
        // The picture and its scale come from the target type's row of the table.
        const std::string path(TargetPicture(type, goals::SlotColor(k)));
        if (!path.empty()) image->sprite = Templates::PictureOf(path);
        if (const float scale = TargetKindOf(type).panelScale; scale > 0)
            image->transform().localScale = Vector3(scale, scale, image->transform().localScale.z);
    }
}

void UITarget::UpdateTargetAmount(int target) {
    Text* amount = TargetAmount(target);
    if (!amount) return;
    const int shown = std::atoi(amount->text.c_str()) - 1;
    amount->text = std::to_string(shown);
    if (shown <= 0) {
        SetShown(amount, false);
        SetShown(TargetTick(target), true);
    }
    // The counter the piece flew to swells as it lands (the tick, once the target is done).
    Component* landed = shown <= 0 ? static_cast<Component*>(TargetTick(target)) : amount;
    if (landed) celebration::Bump(landed->gameObject());
}

}  // namespace crumble
