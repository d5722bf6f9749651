// Tweens: timed changes of an object's position, scale or rotation (or any float), with easing and loops.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ease.h"
#include "platform/Math.h"

namespace crumble {

class GameObject;
class TweenSystem;
struct TweenData;

enum class LOOP_TYPE : int32_t {
    NONE,       // plays once
    LOOP,       // each round starts again from the start value
    PING_PONG,  // every second round plays backwards, so two rounds end where it began
};

using TweenId = std::uint64_t;

// The ease a tween has unless told otherwise (as the facility has always done: ease-out
// exponential). Board moves ask for EASE::LINEAR explicitly.
inline constexpr EASE kDefaultEase = EASE::OUT_EXPO;

// A handle to a tween just started; set its options right away (they apply from its start).
// A handle to a finished or stopped tween is harmless: its setters do nothing.
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(EASE ease);
    // count rounds (−1 forever; 0 or 1 once). With PING_PONG a round is one way.
    TweenHandle& SetLoops(int count, LOOP_TYPE type = LOOP_TYPE::LOOP);
    // An endless loop's rest: after every `rounds` rounds it holds still for `seconds` (at its
    // first value) and plays again. A decoration that rests lets a window draw nothing meanwhile.
    TweenHandle& SetRests(int rounds, double seconds);
    TweenHandle& SetDelay(double seconds);
    TweenHandle& SetName(std::string name);
    // Called once when the tween starts (after its delay, on a frame after the one that made it).
    TweenHandle& OnStart(std::function<void()> callback);
    // Called once when the last round ends, after the end value is set; never when stopped.
    TweenHandle& OnComplete(std::function<void()> callback);
    // Called after every change with the eased progress (0..1, beyond it while overshooting).
    TweenHandle& OnUpdate(std::function<void(float)> callback);

    // Whether the tween is still waiting or running.
    bool IsActive() const;
    // Stops it where it is; no completion callback.
    void Stop();
    TweenId id() const { return id_; }
    explicit operator bool() const { return IsActive(); }

private:
    friend class TweenSystem;
    TweenHandle(TweenSystem* system, std::weak_ptr<char> life, TweenId id)
        : system_(system), life_(std::move(life)), id_(id) {}
    TweenData* Data() const;

    TweenSystem* system_ = nullptr;
    std::weak_ptr<char> life_;
    TweenId id_ = 0;
};

// Starting and stopping tweens in the current engine. Start values are read when the tween
// starts (after its delay), so a chain of delayed tweens picks up where the previous one ended.
// A tween of a missing (null) object does nothing and returns an inactive handle.
namespace Tween {
// Position in world space, or local to the parent.
TweenHandle Move(GameObject* object, Vector3 to, double duration);
TweenHandle MoveLocal(GameObject* object, Vector3 to, double duration);
// Along a path of points (world or local), at even speed over the path's length, starting at
// the first point; a single point is a plain move to it.
TweenHandle MovePath(GameObject* object, std::vector<Vector3> points, double duration);
TweenHandle MovePathLocal(GameObject* object, std::vector<Vector3> points, double duration);
// Local position by an offset from where it is when the tween starts (each loop round restarts there).
TweenHandle MoveBy(GameObject* object, Vector3 offset, double duration);
// Local scale to a value.
TweenHandle Scale(GameObject* object, Vector3 to, double duration);
// Local scale swings out by `amount` and back, ending exactly at the scale it started from.
TweenHandle PunchScale(GameObject* object, Vector3 amount, double duration);
// Local Euler angles (degrees) to a value, or by an amount.
TweenHandle Rotate(GameObject* object, Vector3 toEulerAngles, double duration);
TweenHandle RotateBy(GameObject* object, Vector3 byEulerAngles, double duration);
// Rotation wobbles up to ±amount degrees and dies down (its ease shapes the dying), ending
// exactly at the rotation it started from.
TweenHandle ShakeRotation(GameObject* object, Vector3 amount, double duration);
// The same wobble for the local position.
TweenHandle ShakePosition(GameObject* object, Vector3 amount, double duration);
// A float from → to handed to `setter` (fades, bars). With an object, the tween stops when the
// object is destroyed; without, it runs until it ends or is stopped.
TweenHandle Value(float from, float to, double duration, std::function<void(float)> setter);
TweenHandle Value(GameObject* object, float from, float to, double duration, std::function<void(float)> setter);

// Stops every tween with this name (on any object, or on this object only). No completion.
void StopByName(std::string_view name);
void StopByName(GameObject* object, std::string_view name);
// Stops every tween on this object. No completion.
void StopAll(GameObject* object);
// Whether the object has a waiting or running tween (of this name, when one is given).
bool IsTweening(const GameObject* object, std::string_view name = {});
}  // namespace Tween

// The engine's store of tweens; the frame loop advances it once per frame.
class TweenSystem {
public:
    TweenSystem();
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Moves every running tween to time `now`, firing start and completion callbacks. Values
    // come from `now` alone, so a large step lands exactly where small steps would.
    void Advance(double now);
    // Earliest pending start or end of a tween (a moment at or before `now` means one is due on
    // the next frame); infinity when none.
    double NextEvent(double now) const;
    // Whether a tween is under way at `now` (started, not yet ended): something moves on screen.
    // `endless` picks the ones that loop forever (slow decorations: a bob, a pulse), or the others.
    bool Animating(double now, bool endless) const;
    bool Empty() const;
    // Stops (without completion callbacks) every tween on this object.
    void StopFor(const GameObject* object);

    void StopByName(std::string_view name, const GameObject* object = nullptr);
    bool IsTweening(const GameObject* object, std::string_view name = {}) const;
    // Waiting and running tweens.
    std::size_t Count() const;

    // Registers a tween made by the Tween functions.
    TweenHandle Add(std::unique_ptr<TweenData> tween);
    TweenData* Find(TweenId id) const;

private:
    void Step(TweenData& tween, double now);

    std::vector<std::unique_ptr<TweenData>> tweens_;
    std::shared_ptr<char> life_;
    TweenId nextId_ = 1;
    bool advancing_ = false;
};

}  // namespace crumble
