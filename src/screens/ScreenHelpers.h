// Small screen helpers: stretch a backdrop sprite to the screen, pick a random background.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace crumble {

class SpriteRenderer;

// At start, scales its sprite so it covers exactly what the main camera sees.
class ScaleToScreenSize : public Component {
public:
    void Start() override;
};

// At start, shows one of `images` chosen at random (nothing when the list is empty).
class BackgroundRandom : public Component {
public:
    static inline Ref<BackgroundRandom> instance;  // kept for its name; nothing reads it
    std::vector<std::string> images;
    Ref<SpriteRenderer> sr;

    void BindFields(FieldBinder& fields) override;
    void Start() override;
};

}  // namespace crumble
