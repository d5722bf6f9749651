// A two-picture on/off switch on an image (sound and music buttons).
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace crumble {

class Image;

class SpriteSwapper : public Component {
public:
    std::string enabledSprite;
    std::string disabledSprite;
    Ref<Image> m_image;

    void BindFields(FieldBinder& fields) override;
    void Awake() override;

    // Shows the other picture.
    void SwapSprite();
    // Whether the enabled picture shows.
    bool IsEnabled() const { return m_swapped; }

private:
    bool m_swapped = true;
};

}  // namespace crumble
