// The "turn your phone" screen: covers the game while a handheld screen is too short and wide for it.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace crumble {

// Run-wide (kept across scenes, one per game). The game is laid out for a phone held upright; on a
// screen wider than tall and shorter than `minHeight` pixels (a phone turned sideways) that layout
// would shrink to unreadable words and 25-pixel cells, so this covers everything with a request to
// turn the phone and holds the game's input until the screen is upright again. Only on a handheld
// screen (Screen::handheld): a desktop window of any shape shows the game as a portrait column.
class TurnPhoneScreen : public Component {
public:
    static inline thread_local Ref<TurnPhoneScreen> instance;

    int minHeight = 640;    // pixels: a wide screen at least this tall shows the game as it is
    Ref<GameObject> cover;  // the canvas with the request; active while it shows

    // Whether a screen of w x h pixels gets the request.
    static bool NeedsTurning(int width, int height, int minHeight);
    bool showing() const { return showing_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void BindFields(FieldBinder& fields) override;

private:
    void Show(bool show);
    bool showing_ = false;
};

}  // namespace crumble
