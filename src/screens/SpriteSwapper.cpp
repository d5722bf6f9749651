// The on/off picture switch.
#include "screens/SpriteSwapper.h"

#include "platform/Templates.h"
#include "platform/UI.h"

namespace crumble {

// Keeps the on/off state in m_swapped, which starts as on. A swap shows the opposite state's
// picture and flips the flag, even when there is no Image.
void SpriteSwapper::BindFields(FieldBinder& fields) {
    fields.String("enabledSprite", enabledSprite);
    fields.String("disabledSprite", disabledSprite);
}

void SpriteSwapper::Awake() { m_image = Ref<Image>(GetComponent<Image>()); }

void SpriteSwapper::SwapSprite() {
    if (auto* image = m_image.get()) image->sprite = m_swapped ? disabledSprite : enabledSprite;
    m_swapped = !m_swapped;
}

}  // namespace crumble
