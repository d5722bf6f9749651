// The tutorial: the scene's controller `Help`, the step overlay `HelpPopup` and its touch areas.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/UI.h"

namespace crumble {

class Image;

// One per scene. On the play screen it shows the level's next step whenever the board goes
// idle; on the map it shows the begin-booster step of the level just chosen.
class Help : public Component {
public:
    static inline thread_local Ref<Help> instance;

    int step = 0;             // steps shown so far on this level
    Ref<GameObject> current;  // the overlay now shown
    bool help = false;        // this level's tutorial is running
    bool onMap = false;       // set in the scene

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void BindFields(FieldBinder& fields) override;

    void Show();
    void ShowOnMap();
    void Hide();
    void HideOnSwapBack();
    void SelfDisactive();

    // Builds a step overlay named `name` under `parent` at scale 1 and makes it `current` with
    // `newStep`; none (nothing changes) when the template is missing.
    GameObject* ShowStep(const std::string& templatePath, const std::string& name, Transform* parent, int newStep);

    // The level the tutorial is about (the loader's level; 0 without one).
    static int Level();
    static bool IsPlayTutorialLevel(int level);
};

// The component on a step overlay: its buttons and mask, its bouncing arrow, and the layout
// that cuts the mask open around the cells (or the control) the step is about.
class HelpPopup : public Component {
public:
    Ref<Image> arrow;

    // What the step points at: board cells by node order, or a UI control (a reference).
    std::vector<int> cells;
    Ref<GameObject> focus;
    // The mask's four pieces around the hole; with nothing to point at, "maskTop" covers all.
    Ref<GameObject> maskTop, maskBottom, maskLeft, maskRight;
    Ref<GameObject> ring;    // a frame around the hole
    Ref<GameObject> bubble;  // the words, kept clear of the hole
    Ref<GameObject> swipe;   // a chevron between the two cells, turned to the drag's direction

    // Things the words must never cover (a popup's title and close button).
    std::vector<Ref<GameObject>> keepClear;

    void BindFields(FieldBinder& fields) override;
    void Start() override;
    // Lays the overlay out again whenever what it follows has moved: the screen turned or
    // resized, the board's camera refitted, the control it points at grown into place.
    void Update() override;

    void NextButtonDown();
    void NextButtonUp();
    void SkipButtonDown();
    void SkipButtonUp();
    void MaskDown();
    void MaskUp();

    // The hole in canvas units, after Start; empty when the step points at nothing.
    struct Hole {
        bool has = false;
        Vector2 min, max;
        Vector2 from, to;  // centres of the first two cells (the swap)
    };
    const Hole& hole() const { return hole_; }

private:
    void Layout();
    // The bob of the arrow (and of level 25's second arrow), one world unit on the screen now.
    void StartBob();
    // What the layout depends on; a change means laying out again.
    struct Frame {
        int width = 0, height = 0;
        float cameraSize = 0;
        Vector3 cameraAt;
        Rect focus;
        bool operator==(const Frame&) const = default;
    };
    Frame CurrentFrame() const;
    Hole hole_;
    Frame laidOutFor_;
    float bobDrop_ = 0;
    bool wantsHole_ = false;  // the step names cells or a control to cut the mask open around
};

// A press area of an overlay (a button or the mask): calls the overlay's Down operation when
// the pointer goes down on it and its Up operation when that pointer is released.
class HelpTouch : public Component {
public:
    std::string down;  // "NextButtonDown", "SkipButtonDown" or "MaskDown"
    std::string up;    // "NextButtonUp", "SkipButtonUp" or "MaskUp"
    bool pressed = false;

    void BindFields(FieldBinder& fields) override;
    void Update() override;

    // Runs a HelpPopup operation by name on the overlay above `from`.
    static void Call(GameObject& from, const std::string& operation);
};

void RegisterTutorialComponents();

}  // namespace crumble
