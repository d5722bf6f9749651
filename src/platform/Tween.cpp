// The tween store: each tween's value is a function of engine time, applied once per frame.
#include "platform/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace crumble {

namespace {
// Serves as "no such moment": the end of an endless loop and the answer of NextEvent when nothing
// is pending. Being larger than every real time, it drops out of std::min without a special case.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Engine time is a sum of frame steps; this absorbs its rounding so an end due "now" is reached.
constexpr double kEpsilon = 1e-7;
constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// What a tween changes. TweenData::Begin and TweenData::Apply both switch over this, so a new kind
// needs a case in each: one to read its start value, one to write the current one.
enum class TWEEN_KIND {
    MOVE,
    MOVE_LOCAL,
    MOVE_BY,
    PATH,
    PATH_LOCAL,
    SCALE,
    PUNCH_SCALE,
    ROTATE,
    ROTATE_BY,
    SHAKE_ROTATION,
    SHAKE_POSITION,
    VALUE,
};

// Exact at both ends (a*(1-t) + b*t gives b itself at t = 1), unlike a + (b-a)*t.
Vector3 Mix(Vector3 a, Vector3 b, float t) {
    return {a.x * (1 - t) + b.x * t, a.y * (1 - t) + b.y * t, a.z * (1 - t) + b.z * t};
}
float Mix(float a, float b, float t) { return a * (1 - t) + b * t; }
}  // namespace

// The whole state of one tween. No progress is stored: Step derives it from `created`, `delay`,
// `duration` and `loops` each time, so the length of a frame leaves no trace in the result.
struct TweenData {
    TweenId id = 0;
    TWEEN_KIND kind = TWEEN_KIND::VALUE;
    // Tells a tween that never had an object from one whose object is gone; `target` is empty in
    // both cases.
    bool hasTarget = false;
    const GameObject* targetRaw = nullptr;  // for StopFor while the object is being destroyed
    Ref<GameObject> target;
    std::string name;
    EASE ease = kDefaultEase;
    LOOP_TYPE loopType = LOOP_TYPE::NONE;
    int loops = 1;  // −1: forever
    double created = 0;
    double delay = 0;
    double duration = 0;
    std::uint64_t bornFrame = 0;
    std::function<void()> onStart, onComplete;
    std::function<void(float)> onUpdate;
    std::function<void(float)> setter;
    float fromValue = 0, toValue = 0;
    // OfTransform puts its one argument into both `to` and `amount`. The BY kinds overwrite `to`
    // in Begin; punches and shakes use only `amount`.
    Vector3 from, to, amount;
    std::vector<Vector3> path;
    // Same length as `path`: points (0,0), (3,0), (3,4) give 0, 3, 7.
    std::vector<float> along;  // path length up to each point
    bool started = false;
    // Marks a tween as finished or stopped. It stays in the store until a sweep erases it, so
    // searches and counts must test this flag.
    bool dead = false;
    // An endless loop may rest: `burstRounds` rounds, then `rest` seconds still, and again.
    int burstRounds = 0;
    double rest = 0;

    double StartTime() const { return created + delay; }
    // Whenever this holds, Cycle() is above zero, which the fmod and the division by it below
    // depend on.
    bool Rests() const { return loops < 0 && burstRounds > 0 && rest > 0 && duration > 0; }
    double Cycle() const { return duration * burstRounds + rest; }
    // Whether it holds still at `now` (between bursts), and when its next burst begins.
    bool Resting(double now) const {
        // With duration 0.5, 2 rounds and 3 s of rest the cycle is 4 s: it plays from 0 to 1,
        // holds still from 1 to 4, then plays again.
        if (!Rests() || now < StartTime()) return false;
        const double c = std::fmod(now - StartTime(), Cycle());
        return c + kEpsilon >= duration * burstRounds;
    }
    // Needs Cycle() above zero, so ask only when Resting() is true. In the 4 s cycle above, 2.5 s
    // after the start gives floor(0.625) + 1 = 1, so the next burst is at start + 4.
    double NextBurst(double now) const {
        return StartTime() + (std::floor((now - StartTime()) / Cycle()) + 1) * Cycle();
    }
    double EndTime() const { return loops < 0 ? kInfinity : StartTime() + duration * loops; }

    // Finds the point at share e of the path's length, not of its point count, which keeps the
    // speed even. An ease that overshoots is held at the first or last point.
    Vector3 PathPoint(float e) const {
        if (path.empty()) return {};
        float total = along.back();
        // A path without length (a single point, or all points equal) stays at its first point
        // until e reaches 1, and is never divided by its length.
        if (e <= 0 || total <= 0) return e >= 1 ? path.back() : path.front();
        if (e >= 1) return path.back();
        float d = e * total;
        // Picks the first point strictly beyond d, so repeated points are stepped over. With
        // lengths 0, 3, 7 and e = 0.5, d is 3.5 and i is 2: (3.5 − 3) / 4 puts it 0.125 along the
        // second segment.
        auto it = std::upper_bound(along.begin(), along.end(), d);
        std::size_t i = static_cast<std::size_t>(it - along.begin());
        // Rounding can make d equal to the total even with e below 1; no point lies beyond it
        // then.
        if (i >= path.size()) return path.back();
        float segment = along[i] - along[i - 1];
        return Mix(path[i - 1], path[i], segment > 0 ? (d - along[i - 1]) / segment : 1);
    }

    // Reads the start values from the object as it is now.
    void Begin(GameObject& g) {
        Transform& t = g.transform();
        switch (kind) {
            case TWEEN_KIND::MOVE:
                from = t.position();
                break;
            case TWEEN_KIND::MOVE_LOCAL:
                from = t.localPosition;
                break;
            case TWEEN_KIND::MOVE_BY:
                from = t.localPosition;
                // Worked out here and not at creation, so the offset counts from where the object
                // stands once the delay is over.
                to = from + amount;
                break;
            case TWEEN_KIND::SCALE:
            case TWEEN_KIND::PUNCH_SCALE:
                from = t.localScale;
                break;
            case TWEEN_KIND::ROTATE:
            case TWEEN_KIND::SHAKE_ROTATION:
                from = t.localEulerAngles;
                break;
            case TWEEN_KIND::ROTATE_BY:
                from = t.localEulerAngles;
                to = from + amount;
                break;
            case TWEEN_KIND::SHAKE_POSITION:
                from = t.localPosition;
                break;
            case TWEEN_KIND::PATH:
            case TWEEN_KIND::PATH_LOCAL:
            case TWEEN_KIND::VALUE:
                // These carry their own start values; an object on a path jumps to the first point
                // whatever its position was.
                break;
        }
    }

    // Sets the value at eased progress e (raw progress p drives the wobbles). `last` sets the
    // exact resting value of the kinds that return to where they began.
    void Apply(GameObject* g, float e, float p, bool last) {
        // Handled before the object check because a value tween may have no object at all.
        if (kind == TWEEN_KIND::VALUE) {
            if (setter) setter(Mix(fromValue, toValue, e));
            return;
        }
        if (!g) return;
        Transform& t = g->transform();
        switch (kind) {
            case TWEEN_KIND::MOVE:
                t.SetPosition(Mix(from, to, e));
                break;
            case TWEEN_KIND::MOVE_LOCAL:
            case TWEEN_KIND::MOVE_BY:
                t.localPosition = Mix(from, to, e);
                break;
            case TWEEN_KIND::PATH:
                t.SetPosition(PathPoint(e));
                break;
            case TWEEN_KIND::PATH_LOCAL:
                t.localPosition = PathPoint(e);
                break;
            case TWEEN_KIND::SCALE:
                t.localScale = Mix(from, to, e);
                break;
            case TWEEN_KIND::ROTATE:
            case TWEEN_KIND::ROTATE_BY:
                t.localEulerAngles = Mix(from, to, e);
                break;
            case TWEEN_KIND::PUNCH_SCALE: {
                // Three swings that shrink to nothing at the end.
                float k = last ? 0 : std::sin(e * kTwoPi * 1.5f) * (1 - e);
                // Swings out, inwards and out again, crossing zero at e = 1/3 and 2/3. At e = 1/6
                // the sine is 1 and k is 0.83, so an amount of 0.2 on a scale of 1 shows about
                // 1.17.
                t.localScale = from + amount * k;
                break;
            }
            case TWEEN_KIND::SHAKE_ROTATION:
            case TWEEN_KIND::SHAKE_POSITION: {
                // A steady wobble (about six a second) whose size the ease lets die down.
                float wobbles = std::max(1.0f, std::round(static_cast<float>(duration) * 6));
                // The count is a whole number, so each round begins and ends at a zero of the
                // sine: 0.5 s gives 3 wobbles, 0.05 s rounds to 0 and is raised to 1. The sine
                // follows p to keep its pace even; only the size follows the ease.
                float k = last ? 0 : std::sin(p * kTwoPi * wobbles) * (1 - e);
                (kind == TWEEN_KIND::SHAKE_ROTATION ? t.localEulerAngles : t.localPosition) = from + amount * k;
                break;
            }
            case TWEEN_KIND::VALUE:
                break;
        }
    }
};

// ---- TweenHandle ----

TweenData* TweenHandle::Data() const {
    // `life_` expires together with the system, so it must be tested before `system_` is followed:
    // a handle may outlive the engine's store.
    if (!system_ || life_.expired()) return nullptr;
    TweenData* d = system_->Find(id_);
    return d && !d->dead ? d : nullptr;
}

TweenHandle& TweenHandle::SetEase(EASE ease) {
    // Works on a running tween too: the next step evaluates the new curve at the current progress,
    // so the value may jump.
    if (auto* d = Data()) d->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LOOP_TYPE type) {
    if (auto* d = Data()) {
        d->loopType = type;
        // Step and EndTime rely on `loops` being −1 or at least 1. NONE ignores the count;
        // otherwise −5 becomes −1 and 0 becomes 1.
        d->loops = type == LOOP_TYPE::NONE ? 1 : count < 0 ? -1 : std::max(count, 1);
    }
    return *this;
}

TweenHandle& TweenHandle::SetRests(int rounds, double seconds) {
    if (auto* d = Data()) {
        // Zero rounds or zero seconds switch resting off through Rests(). The loop count is looked
        // at only there, so SetLoops may come before or after this call.
        d->burstRounds = std::max(0, rounds);
        d->rest = std::max(0.0, seconds);
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(double seconds) {
    // Refused once started: moving the start time would shift the progress of a tween already
    // under way.
    if (auto* d = Data(); d && !d->started) d->delay = std::max(0.0, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetName(std::string name) {
    if (auto* d = Data()) d->name = std::move(name);
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
    if (auto* d = Data()) d->onStart = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto* d = Data()) d->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> callback) {
    if (auto* d = Data()) d->onUpdate = std::move(callback);
    return *this;
}

bool TweenHandle::IsActive() const { return Data() != nullptr; }

void TweenHandle::Stop() {
    // Only marks it. The data stays in place until a sweep, so a callback may stop the very tween
    // that is calling it.
    if (auto* d = Data()) d->dead = true;
}

// ---- TweenSystem ----

TweenSystem::TweenSystem() : life_(std::make_shared<char>(0)) {}
// Defined here because destroying the store needs the full TweenData, which the header only
// declares.
TweenSystem::~TweenSystem() = default;

TweenHandle TweenSystem::Add(std::unique_ptr<TweenData> tween) {
    // Ids rise from 1 and are not reused, so an old handle can't reach a newer tween and the 0 of
    // an empty handle matches none.
    tween->id = nextId_++;
    TweenId id = tween->id;
    tweens_.push_back(std::move(tween));
    return TweenHandle(this, life_, id);
}

TweenData* TweenSystem::Find(TweenId id) const {
    // Handles are mostly used right after the tween is made: look from the newest.
    for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it)
        if ((*it)->id == id) return it->get();
    return nullptr;
}

void TweenSystem::Advance(double now) {
    // Tweens made during this frame (also by callbacks below) start on a later frame.
    const std::uint64_t frame = Engine::HasCurrent() ? Engine::Current().frameCount() : 0;
    // While this is set StopFor only marks tweens; erasing would shift the list under the loop
    // below.
    advancing_ = true;
    // Fixed before the loop so that tweens added by callbacks are left for a later frame. The loop
    // uses an index because such an addition may reallocate the vector.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenData* t = tweens_[i].get();  // stays put while callbacks add tweens
        // A tween made in frame 12 is first stepped when the count reaches 13. Without a current
        // engine `frame` is 0 and nothing is stepped.
        if (!t->dead && t->bornFrame < frame) Step(*t, now);
    }
    advancing_ = false;
    std::erase_if(tweens_, [](const std::unique_ptr<TweenData>& t) { return t->dead; });
}

// Takes one tween through its stages: drop it if its object is gone, wait out the delay, start,
// then rest, end or show the value for `now`. A large step may start and complete it in the same
// call.
void TweenSystem::Step(TweenData& t, double now) {
    auto targetGone = [&] { return t.hasTarget && !t.target; };
    if (targetGone()) {
        t.dead = true;
        return;
    }
    const double start = t.StartTime();
    if (!t.started) {
        if (now + kEpsilon < start) return;
        t.started = true;
        // Start values are read before the start callback runs, so what the callback does to the
        // object doesn't change them.
        if (GameObject* g = t.target.get()) t.Begin(*g);
        if (t.onStart) {
            auto callback = t.onStart;  // the callback may replace it
            callback();
            // The callback may have stopped this tween or destroyed its object, so both are
            // checked again before anything is written.
            if (t.dead) return;
            if (targetGone()) {
                t.dead = true;
                return;
            }
        }
    }
    GameObject* g = t.target.get();
    // Counted from the planned start, not from the frame that noticed it: with a start at 0.20 and
    // a frame at 0.25, 0.05 s have already passed.
    double elapsed = now - start;
    if (t.Rests()) {
        // Between bursts it holds its first value (a ping-pong burst of even rounds ends there).
        if (t.Resting(now)) {
            // The update callback isn't called during a rest.
            t.Apply(g, Ease::Evaluate(t.ease, 0), 0, false);
            return;
        }
        // Each burst counts its rounds from zero again: in a 4 s cycle, 4.3 s becomes 0.3 s.
        elapsed = std::fmod(elapsed, t.Cycle());
    }
    // A duration of zero ends at the first step, even in an endless loop, which also keeps it from
    // the divisions by duration below.
    if (t.duration <= 0 || (t.loops > 0 && elapsed + kEpsilon >= t.duration * t.loops)) {
        // The end: an even number of ping-pong rounds comes back to the start value.
        bool back = t.loopType == LOOP_TYPE::PING_PONG && t.loops % 2 == 0 && t.duration > 0;
        // The ease is bypassed here, so the end value is exact whatever the curve gives: two
        // ping-pong rounds finish at 0, three at 1.
        float e = back ? 0.0f : 1.0f;
        t.Apply(g, e, e, true);
        if (t.onUpdate) t.onUpdate(e);
        // Set before the completion callback, so that callback already sees the handle as inactive
        // and can start a follow-up on the same object without this one being counted.
        t.dead = true;
        if (t.onComplete) {
            auto callback = std::move(t.onComplete);
            callback();
        }
        return;
    }
    // At 0.8 s with a duration of 0.5, round is 1 and p is 0.6; a ping-pong turns that into 0.4.
    double round = std::floor(elapsed / t.duration);
    float p = static_cast<float>((elapsed - round * t.duration) / t.duration);
    if (t.loopType == LOOP_TYPE::PING_PONG && static_cast<std::int64_t>(round) % 2 == 1) p = 1 - p;
    // Eased after the turn, so the way back retraces the same curve in reverse instead of easing
    // afresh.
    float e = Ease::Evaluate(t.ease, p);
    t.Apply(g, e, p, false);
    if (t.onUpdate) t.onUpdate(e);
}

double TweenSystem::NextEvent(double now) const {
    double next = kInfinity;
    for (auto& t : tweens_) {
        if (t->dead) continue;
        // A resting loop has no end to report, but its next burst is a moment when frames are
        // needed again.
        if (t->started && t->Resting(now)) {
            next = std::min(next, t->NextBurst(now));
            continue;
        }
        // A running endless loop contributes infinity here; that it needs frames is told by
        // Animating.
        next = std::min(next, t->started ? t->EndTime() : t->StartTime());
    }
    return next;
}

bool TweenSystem::Animating(double now, bool endless) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [now, endless](auto& t) {
        // A tween that is due but not yet stepped counts as under way; one waiting for its delay
        // or resting between bursts doesn't.
        return !t->dead && (t->loops < 0) == endless && (t->started || t->StartTime() <= now) && !t->Resting(now);
    });
}

bool TweenSystem::Empty() const { return Count() == 0; }

std::size_t TweenSystem::Count() const {
    // The size of the list would count too many, as stopped tweens stay in it until the next
    // sweep.
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->dead; }));
}

void TweenSystem::StopFor(const GameObject* object) {
    if (!object) return;
    // Compares addresses, because the Ref may no longer give the object while it is being
    // destroyed.
    for (auto& t : tweens_)
        if (t->hasTarget && t->targetRaw == object) t->dead = true;
    // During Advance the marked ones are left to the sweep at its end.
    if (!advancing_) std::erase_if(tweens_, [](const std::unique_ptr<TweenData>& t) { return t->dead; });
}

void TweenSystem::StopByName(std::string_view name, const GameObject* object) {
    // Unnamed tweens have an empty name, so without this check an empty argument would stop all of
    // them.
    if (name.empty()) return;
    for (auto& t : tweens_)
        if (t->name == name && (!object || (t->hasTarget && t->targetRaw == object))) t->dead = true;
}

bool TweenSystem::IsTweening(const GameObject* object, std::string_view name) const {
    // The address alone isn't enough: a new object may occupy the place of a destroyed one, so the
    // tween's own Ref must still hold.
    for (auto& t : tweens_)
        if (!t->dead && t->hasTarget && t->targetRaw == object && t->target && (name.empty() || t->name == name))
            return true;
    return false;
}

// ---- Tween ----

namespace Tween {

namespace {
// Stamps the tween with the engine's time and frame, so it needs a current engine. A negative
// duration becomes 0 and ends at the first step.
std::unique_ptr<TweenData> Make(TWEEN_KIND kind, GameObject* object, double duration) {
    auto t = std::make_unique<TweenData>();
    t->kind = kind;
    if (object) {
        t->hasTarget = true;
        t->targetRaw = object;
        t->target = Ref<GameObject>(object);
    }
    Engine& engine = Engine::Current();
    t->created = engine.time();
    t->bornFrame = engine.frameCount();
    t->duration = std::max(0.0, duration);
    return t;
}

TweenHandle Add(std::unique_ptr<TweenData> t) { return Engine::Current().tweens().Add(std::move(t)); }

TweenHandle OfTransform(TWEEN_KIND kind, GameObject* object, Vector3 value, double duration) {
    if (!object || !object->IsAlive()) return {};
    auto t = Make(kind, object, duration);
    t->to = value;
    t->amount = value;
    return Add(std::move(t));
}

TweenHandle Path(TWEEN_KIND kind, GameObject* object, std::vector<Vector3> points, double duration) {
    // PathPoint reads the last entry of `along`, so a path without points gets an inactive handle
    // instead of a tween.
    if (!object || !object->IsAlive() || points.empty()) return {};
    auto t = Make(kind, object, duration);
    t->along.reserve(points.size());
    float sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) sum += Vector3::Distance(points[i - 1], points[i]);
        t->along.push_back(sum);
    }
    t->path = std::move(points);
    return Add(std::move(t));
}
}  // namespace

TweenHandle Move(GameObject* object, Vector3 to, double duration) {
    return OfTransform(TWEEN_KIND::MOVE, object, to, duration);
}
TweenHandle MoveLocal(GameObject* object, Vector3 to, double duration) {
    return OfTransform(TWEEN_KIND::MOVE_LOCAL, object, to, duration);
}
TweenHandle MovePath(GameObject* object, std::vector<Vector3> points, double duration) {
    return Path(TWEEN_KIND::PATH, object, std::move(points), duration);
}
TweenHandle MovePathLocal(GameObject* object, std::vector<Vector3> points, double duration) {
    return Path(TWEEN_KIND::PATH_LOCAL, object, std::move(points), duration);
}
TweenHandle MoveBy(GameObject* object, Vector3 offset, double duration) {
    return OfTransform(TWEEN_KIND::MOVE_BY, object, offset, duration);
}
TweenHandle Scale(GameObject* object, Vector3 to, double duration) {
    return OfTransform(TWEEN_KIND::SCALE, object, to, duration);
}
TweenHandle PunchScale(GameObject* object, Vector3 amount, double duration) {
    return OfTransform(TWEEN_KIND::PUNCH_SCALE, object, amount, duration);
}
TweenHandle Rotate(GameObject* object, Vector3 toEulerAngles, double duration) {
    return OfTransform(TWEEN_KIND::ROTATE, object, toEulerAngles, duration);
}
TweenHandle RotateBy(GameObject* object, Vector3 byEulerAngles, double duration) {
    return OfTransform(TWEEN_KIND::ROTATE_BY, object, byEulerAngles, duration);
}
TweenHandle ShakeRotation(GameObject* object, Vector3 amount, double duration) {
    return OfTransform(TWEEN_KIND::SHAKE_ROTATION, object, amount, duration);
}
TweenHandle ShakePosition(GameObject* object, Vector3 amount, double duration) {
    return OfTransform(TWEEN_KIND::SHAKE_POSITION, object, amount, duration);
}

TweenHandle Value(float from, float to, double duration, std::function<void(float)> setter) {
    // With no object, `hasTarget` stays false and nothing ends this tween early; whatever the
    // setter captures must last until it ends or is stopped.
    auto t = Make(TWEEN_KIND::VALUE, nullptr, duration);
    t->fromValue = from;
    t->toValue = to;
    t->setter = std::move(setter);
    return Add(std::move(t));
}

TweenHandle Value(GameObject* object, float from, float to, double duration, std::function<void(float)> setter) {
    if (!object || !object->IsAlive()) return {};
    // Tied to the object: Step checks the target before applying a value, so the setter isn't
    // called once the object is gone.
    auto t = Make(TWEEN_KIND::VALUE, object, duration);
    t->fromValue = from;
    t->toValue = to;
    t->setter = std::move(setter);
    return Add(std::move(t));
}

void StopByName(std::string_view name) { Engine::Current().tweens().StopByName(name); }
void StopByName(GameObject* object, std::string_view name) {
    // Null must be turned away here, since the system takes a null object to mean any object and
    // would stop the name everywhere.
    if (object) Engine::Current().tweens().StopByName(name, object);
}
void StopAll(GameObject* object) { Engine::Current().tweens().StopFor(object); }
bool IsTweening(const GameObject* object, std::string_view name) {
    return object && Engine::Current().tweens().IsTweening(object, name);
}

}  // namespace Tween

}  // namespace crumble
