// Scripted input: at most one press and one release take effect per frame, in queue order.
#include "platform/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <limits>

namespace crumble {

void HeadlessBackend::Queue(double at, POINTER_EVENT kind, Vector3 screen) {
    Event e{at, kind, screen};
    auto it =
        std::upper_bound(events_.begin(), events_.end(), e, [](const Event& a, const Event& b) { return a.at < b.at; });
    events_.insert(it, e);
}

void HeadlessBackend::BeginFrame(InputState& input, double now) {
    input.pointerDown = false;
    input.pointerUp = false;
    input.backKeyDown = false;
    while (!events_.empty() && events_.front().at <= now + 1e-9) {
        Event e = events_.front();
        // A press and a release in one frame would be lost to the game; keep the release for the next.
        if (e.kind == POINTER_EVENT::UP && input.pointerDown) break;
        if (e.kind == POINTER_EVENT::DOWN && input.pointerUp) break;
        // A drag that starts in the frame of its press: the press is read where it was.
        if (e.kind == POINTER_EVENT::MOVE && input.pointerDown) break;
        events_.pop_front();
        switch (e.kind) {
            case POINTER_EVENT::DOWN:
                input.pointerDown = true;
                input.pointerHeld = true;
                input.pointerPosition = e.screen;
                break;
            case POINTER_EVENT::MOVE:
                input.pointerPosition = e.screen;
                break;
            case POINTER_EVENT::UP:
                input.pointerUp = true;
                input.pointerHeld = false;
                input.pointerPosition = e.screen;
                break;
            case POINTER_EVENT::BACK_KEY:
                input.backKeyDown = true;
                break;
        }
    }
}

void HeadlessBackend::Render(Engine&) {
    ++framesRendered_;
    if (recordDraws) drawRecord_ = DrawRecord::Capture();
}

double HeadlessBackend::NextInputTime() const {
    return events_.empty() ? std::numeric_limits<double>::infinity() : events_.front().at;
}

}  // namespace crumble
