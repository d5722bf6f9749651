// Small screen helpers: stretch a backdrop sprite to the screen, pick a random background.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace crumble {

class SpriteRenderer;

// The height of the scene's "Canvas" layout area in canvas units: the screen's height in the
// units the screens lay out in (screen height / width x 720 when there is no canvas).
float LayoutHeight();

// Scales its sprite evenly so it covers what the main camera sees, keeping the picture's shape
// (the overhang is cut at the screen edges), and keeps it centred on the camera, which moves
// and zooms to frame each board.
class ScaleToScreenSize : public Component {
public:
    void Start() override;
    void Update() override;

private:
    void Cover();
};

// At start, shows one of `images` chosen at random (nothing when the list is empty).
class BackgroundRandom : public Component {
public:
    static inline thread_local Ref<BackgroundRandom> instance;  // kept for its name; nothing reads it
    std::vector<std::string> images;
    Ref<SpriteRenderer> sr;

    void BindFields(FieldBinder& fields) override;
    void Start() override;
};

}  // namespace crumble
