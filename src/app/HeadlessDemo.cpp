// The headless demo scene: a board of three cookies, a popup and a marker, driven by one routine.
#include "app/HeadlessDemo.h"

#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Animator.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "platform/Tween.h"
#include "platform/backend/headless/HeadlessBackend.h"

namespace crumble::app {

namespace {

// Runs a scripted scene without a window and reports it as time-stamped lines. RunHeadlessDemo
// points this file-wide stream at its caller's, builds the engine and the objects, hands them to
// DemoDirector and starts Play as a coroutine. RunFor then advances the engine, and the routine
// and the tween callbacks both report through Say. Say uses the stream without a check, so it may
// only be called between the moment it is set and the moment it is cleared.
std::ostream* sink = nullptr;

void Say(const std::string& text) {
    // At 0.5 s the stamp reads "[ 0.500 s] ", 11 characters and the terminator, so it fits; the
    // width of 6 keeps the texts aligned up to 99.999 s.
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "[%6.3f s] ", Time::time());
    *sink << stamp << text << '\n';
}

std::string Where(GameObject* o) {
    Vector3 p = o->transform().localPosition;
    char text[48];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", p.x, p.y);
    return text;
}

// Plays the demo's steps in order, as the game's own routines do.
class DemoDirector : public Component {
public:
    GameObject* blue = nullptr;
    GameObject* red = nullptr;
    GameObject* green = nullptr;
    GameObject* cake = nullptr;
    Animator* popup = nullptr;

    // The object fields must be set before this starts, as its first line already reads them. The
    // waits add up to 2.7 s, so the last punch ends near 2.95 s, just inside the 3 s that
    // RunHeadlessDemo simulates; a longer script needs a longer run.
    Routine Play() {
        Say("scene built: a board with blue " + Where(blue) + ", red " + Where(red) + " and green " + Where(green));
        co_await WaitSeconds(0.5);

        Say("swap blue and red (0.2 s, linear)");
        // Both places are read before either tween starts, so each cookie heads for where the
        // other stood: blue to x 0.88, red to x 0.
        Vector3 a = blue->transform().localPosition, b = red->transform().localPosition;
        Tween::MoveLocal(blue, b, 0.2).SetEase(EASE::LINEAR).OnComplete([this] {
            Say("swap done: blue at " + Where(blue));
        });
        Tween::MoveLocal(red, a, 0.2).SetEase(EASE::LINEAR);
        co_await WaitSeconds(0.5);

        Say("red drops two cells along its path (0.2 s)");
        // Read again after the swap: red now stands at (0, 1.76), so the path runs through y 0.88
        // down to y 0.
        Vector3 r = red->transform().localPosition;
        Tween::MovePathLocal(red, {r, r - Vector3{0, 0.88f, 0}, r - Vector3{0, 1.76f, 0}}, 0.2)
            .SetEase(EASE::LINEAR)
            .OnComplete([this] { Say("red landed at " + Where(red)); });
        co_await WaitSeconds(0.5);

        Say("hint: green shakes (named HintAnimation, 1 s, out-back)");
        Tween::ShakeRotation(green, {0, 0, 50}, 1.0).SetEase(EASE::OUT_BACK).SetName("HintAnimation").OnComplete([] {
            Say("this line never shows: the hint is stopped first");
        });
        co_await WaitSeconds(0.4);
        Tween::StopByName(green, "HintAnimation");
        // The shake is cut off at about 0.4 s of its 1 s, at whatever angle it had reached, so a
        // tween of its own brings green back to zero.
        Tween::Rotate(green, Vector3::zero(), 0.2).OnComplete([] { Say("hint stopped, green turned back upright"); });
        co_await WaitSeconds(0.3);

        Say("popup opens (animator state Open)");
        popup->OnStateEnd = [](const std::string& state) { Say("popup state " + state + " ended"); };
        popup->SetTrigger("Open");
        co_await WaitSeconds(0.5);

        Say("cake punches (0.25 s)");
        Tween::PunchScale(cake, {0.5f, 0.5f, 0}, 0.25).OnComplete([this] {
            char text[64];
            std::snprintf(text, sizeof text, "cake back at scale %.2f", cake->transform().localScale.x);
            Say(text);
        });
    }
};

}  // namespace

int RunHeadlessDemo(std::ostream& out) {
    sink = &out;
    Log::SetEcho(false);
    Engine engine(std::make_unique<HeadlessBackend>());
    engine.idleSkip = true;  // jump over stretches where only timers run

    auto* board = GameObject::Create("Board");
    board->transform().localPosition = {0, -1, 0};
    auto cookie = [&](const char* name, float x, float y) {
        // Cookies are children of the board, so their coordinates are relative to it and the
        // board's own offset of -1 on y does not show in the printed places.
        auto* o = GameObject::Create(name, &board->transform());
        o->transform().localPosition = {x, y, 0};
        return o;
    };
    auto* director = GameObject::Create("Director")->AddComponent<DemoDirector>();
    director->blue = cookie("blue", 0, 1.76f);
    director->red = cookie("red", 0.88f, 1.76f);
    director->green = cookie("green", 1.76f, 0);
    director->cake = GameObject::Create("Cake");
    director->popup = Templates::InstantiateFromJson(
                          nlohmann::json::parse(
                              R"({"name":"WinPopup","animator":{"Open":{"scale":[0,1],"time":0.3,"ease":"outBack"}}})"))
                          ->GetComponent<Animator>();

    auto* marker = GameObject::Create("Person");
    // This tween has no end, so it is still running when the closing line counts tweens. After 3 s
    // it has gone up, down and up again, which leaves y near 0.2.
    Tween::MoveBy(marker, {0, 0.2f, 0}, 1.0).SetEase(EASE::LINEAR).SetLoops(-1, LOOP_TYPE::PING_PONG);
    Say("marker bobs by +0.2 on y, ping-pong, forever");

    director->StartCoroutine(director->Play());
    engine.RunFor(3.0);

    char text[96];
    std::snprintf(text, sizeof text, "done: 3 s simulated in %llu frames; marker at y %.2f; %zu tween(s) still running",
                  static_cast<unsigned long long>(engine.frameCount()), marker->transform().localPosition.y,
                  engine.tweens().Count());
    Say(text);
    sink = nullptr;
    return 0;
}

}  // namespace crumble::app
