// Frames the board: zooms and moves the main camera so the board fits between the play screen's bars.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/UI.h"

namespace crumble {

class Board;
class Camera;
class GameObject;

// On the play screen's camera. Every frame (a window can change size) it fits the board's cells
// plus their frame into the free screen between the target panel and the booster strip, by width
// and by height, whichever is tighter, and centres the board there. It also clips the items'
// layer to the board, so new pieces slide in from behind the board's top edge.
class BoardCamera : public Component {
public:
    float frame = 0.3f;      // world units kept around the outer cells for the borders
    float gap = 14;          // canvas units between the board and the bars
    float maxCell = 100;     // canvas units: a small board on a big screen stops growing here
    Ref<GameObject> top;     // the lowest bar of the top (the target panel)
    Ref<GameObject> bottom;  // the booster strip

    void Start() override;
    void Update() override;
    void BindFields(FieldBinder& fields) override;

    // The board's cells and frame in world units (empty before the board is built).
    Rect BoardWorldRect() const;
    // The screen pixels left for the board between the bars.
    Rect FreeScreenRect() const;
    // World height of the frame line's inner edge above the top row (the top tiles' border).
    float FrameLineTop() const;

private:
    void Fit();
};

}  // namespace crumble
