// A backend without a window: scripted pointer input at simulated times, no drawing.
#pragma once

#include <deque>

#include "platform/Engine.h"
#include "platform/backend/headless/DrawRecord.h"

namespace crumble {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend(int width = 720, int height = 1280) : width_(width), height_(height) {}

    enum class POINTER_EVENT { DOWN, MOVE, UP, BACK_KEY };
    // Queues a pointer event (screen pixels, origin bottom left) for the first frame at or after `at`.
    void Queue(double at, POINTER_EVENT kind, Vector3 screen = {});

    void BeginFrame(InputState& input, double now) override;
    void Render(Engine& engine) override;
    double NextInputTime() const override;
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    void SetScreenSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    // A phone unless told it is a desktop window.
    bool handheld() const override { return handheld_; }
    void SetHandheld(bool handheld) { handheld_ = handheld; }

    std::uint64_t framesRendered() const { return framesRendered_; }

    // What the last rendered frame would have drawn, when asked for: a caller that reads it
    // turns recording on (nobody watches a simulated game, and recording costs a frame's work).
    const DrawRecord& drawRecord() const { return drawRecord_; }
    bool recordDraws = false;

private:
    struct Event {
        double at;
        POINTER_EVENT kind;
        Vector3 screen;
    };
    std::deque<Event> events_;
    int width_, height_;
    bool handheld_ = true;
    std::uint64_t framesRendered_ = 0;
    DrawRecord drawRecord_;
};

}  // namespace crumble
