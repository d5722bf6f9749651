// Keeps a notice in the gap between the board's bottom edge and the booster strip, at any screen shape.
#pragma once

#include "platform/Component.h"

namespace crumble {

// On a UI rectangle under the play screen's canvas. Every frame (the board is framed anew each
// frame) it centres the rectangle between the framed board and the booster strip and, where that
// gap is shorter than the rectangle (a tablet's board fills the height), shrinks it to fit so it
// covers neither. Without a framed board it leaves the rectangle where its template put it.
class BelowBoard : public Component {
public:
    float margin = 4;       // canvas units kept clear above and below
    float minScale = 0.5f;  // never smaller than this, whatever the gap
    void Start() override;
    void Update() override;
    void BindFields(FieldBinder& fields) override;

private:
    void Place();
};

}  // namespace crumble
