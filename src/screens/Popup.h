// Popups: opening one from its template over a dimmed backdrop, and closing it again.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace crumble {

// An open popup, found by others as its template name + "(Clone)". Open adds the backdrop
// "PopupBackground" directly behind it on the canvas; Close plays its "Close" state (only from
// "Open"), fades the backdrop out and destroys both 0.5 s later.
class Popup : public Component {
public:
    Color backgroundColor{10.0f / 255.0f, 10.0f / 255.0f, 10.0f / 255.0f, 0.6f};
    Ref<GameObject> m_background;
    // While it is open the board takes no swaps, taps or boosters (a pause, a shop, a question).
    // A passing notice ("Amazing!") sets it false: play goes on under it, its backdrop clear
    // and not in the way of a touch.
    bool blocksPlay = true;
    // The back key closes it (a pause, a shop); false for one that is the level's own end or
    // goes by itself (the win and lose popups, the target notice): back then does nothing to it.
    bool closesOnBack = true;

    static constexpr float kFadeInTime = 0.4f;
    static constexpr float kFadeOutTime = 0.2f;
    static constexpr float kDestroyDelay = 0.5f;

    void BindFields(FieldBinder& fields) override;

    void Open();
    // A popup must not be used after Close; a second Close does nothing.
    void Close();
    // Between Close and its destruction; the popup's buttons ignore presses meanwhile.
    bool closing() const { return closing_; }

    // The popup this object belongs to (itself or its nearest ancestor), or none.
    static Popup* Of(const GameObject& object);
    // The open popups on the "Canvas", first opened first (a popup opens on top of the others);
    // closing ones are left out. The back key and the screens ask this, not object names.
    static std::vector<Popup*> OpenPopups();
    // The popup on top, or none.
    static Popup* Top();
    // Whether an open popup stops play now; the board's input asks this, so no popup has to
    // set the board's state or find the board.
    static bool PlayBlocked();

private:
    bool closing_ = false;
};

// Opens the popup template it is given (set in the scene) under the object named "Canvas".
class PopupOpener : public Component {
public:
    std::string popupPrefab;  // template path, e.g. "Prefabs/MapScene/LevelPopup"
    Ref<GameObject> m_canvas;

    void BindFields(FieldBinder& fields) override;

    void Start() override;

    // Instantiates, activates and parents the popup to the canvas at scale 0 (its "Open" state
    // grows it), then opens it. Returns the popup object; none if the template is missing.
    GameObject* OpenPopup();
    // The same for a popup no scene object opens: under `canvas`, or the object named "Canvas".
    static GameObject* Open(const std::string& prefab, GameObject* canvas = nullptr);
};

}  // namespace crumble
