// The frame loop, the object tree's storage, destruction and scene changes.
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "platform/Component.h"
#include "platform/SettingsStore.h"
#include "platform/Tween.h"

namespace crumble {

namespace {
// Each thread runs its own game: the engine a thread works in is that thread's alone.
thread_local Engine* currentEngine = nullptr;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
}  // namespace

double Backend::NextInputTime() const { return kInfinity; }

Engine::Engine(std::unique_ptr<Backend> backend)
    : backend_(std::move(backend)), tweens_(std::make_unique<TweenSystem>()), previous_(currentEngine) {
    currentEngine = this;
}

Engine::~Engine() {
    // Tear the world down while this engine is still current, so OnDestroy can reach it.
    Engine* outer = previous_;
    currentEngine = this;
    for (auto& root : roots_) root->MarkDestroyed();
    roots_.clear();
    currentEngine = outer;
}

Engine& Engine::Current() {
    if (!currentEngine) throw std::logic_error("no engine is running");
    return *currentEngine;
}

bool Engine::HasCurrent() { return currentEngine != nullptr; }

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    object->engine_ = this;
    GameObject* raw = object.get();
    Adopt(std::move(object), parent ? &parent->gameObject() : nullptr);
    return raw;
}

std::unique_ptr<GameObject> Engine::Detach(GameObject* object) {
    auto& siblings = object->parent_ ? object->parent_->children_ : roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == object; });
    if (it == siblings.end()) return nullptr;
    auto owned = std::move(*it);
    siblings.erase(it);
    if (object->parent_)
        object->parent_->TreeChanged();
    else
        TreeVersion::Bump();
    object->parent_ = nullptr;
    return owned;
}

void Engine::Adopt(std::unique_ptr<GameObject> object, GameObject* parent, int index) {
    object->parent_ = parent;
    auto& siblings = parent ? parent->children_ : roots_;
    if (parent) object->keepAcrossScenes_ = false;
    if (index < 0 || index > static_cast<int>(siblings.size()))
        siblings.push_back(std::move(object));
    else
        siblings.insert(siblings.begin() + index, std::move(object));
    if (parent)
        parent->TreeChanged();
    else
        TreeVersion::Bump();
}

void Engine::Destroy(GameObject* object, double delay) {
    if (!object || !object->IsAlive()) return;
    if (delay > 0) {
        delayedDestroys_.emplace_back(time_ + delay, Ref<GameObject>(object));
        return;
    }
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyQueue_.emplace_back(object);
}

namespace {
GameObject* FindIn(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
    for (auto& o : list) {
        if (!o->IsAlive() || !o->activeSelf()) continue;
        if (o->name == name) return o.get();
        if (GameObject* found = FindIn(o->children(), name)) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* Engine::Find(std::string_view name) const { return FindIn(roots_, name); }

void Engine::Walk(const std::vector<std::unique_ptr<GameObject>>& list,
                  const std::function<void(GameObject&)>& visit) const {
    for (std::size_t i = 0; i < list.size(); ++i) {
        GameObject& o = *list[i];
        if (!o.IsAlive()) continue;
        visit(o);
        Walk(o.children_, visit);
    }
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& visit) const { Walk(roots_, visit); }

void Engine::CollectFrom(const std::vector<std::unique_ptr<GameObject>>& list, std::vector<Component*>& out) const {
    for (auto& o : list) {
        if (!o->IsAlive() || !o->activeSelf_) continue;
        // An object keeps what it collected until something below it changes, so after a change
        // only the objects above it walk their children again; the others hand over their list.
        if (o->collectedStale_) {
            o->collected_.clear();
            for (auto& c : o->components_) {
                if (!c->IsAlive() || !c->awoken_) continue;
                // A started component whose type has neither Update nor FixedUpdate of its own
                // has nothing for the frame passes, now or later.
                if (!c->started_ || !c->plainUpdate_ || !c->plainFixedUpdate_) o->collected_.push_back(c.get());
            }
            CollectFrom(o->children_, o->collected_);
            o->collectedStale_ = false;
        }
        out.insert(out.end(), o->collected_.begin(), o->collected_.end());
    }
}

namespace {
void CollectAll(const std::vector<std::unique_ptr<GameObject>>& list, std::vector<Component*>& out) {
    for (auto& o : list) {
        if (!o->IsAlive() || !o->activeSelf()) continue;
        for (auto& c : o->components())
            if (c->IsAlive() && c->awoken()) out.push_back(c.get());
        CollectAll(o->children(), out);
    }
}
}  // namespace

const std::vector<Component*>& Engine::Components() {
    // Kept between frames: only a change to the tree, or a component leaving the passes for
    // good, changes what a walk would collect.
    if (componentsVersion_ != TreeVersion::Now() || componentsStale_) {
        components_.clear();
        CollectFrom(roots_, components_);
        componentsVersion_ = TreeVersion::Now();
        componentsStale_ = false;
    }
    return components_;
}

std::vector<Component*> Engine::AllComponents() const {
    std::vector<Component*> out;
    CollectAll(roots_, out);
    return out;
}

void Engine::Tick(double dt) {
    Engine* outer = currentEngine;
    currentEngine = this;
    inFrame_ = true;
    ++frame_;
    ++framesPlayed_;
    deltaTime_ = dt;
    time_ += dt;
    routines_.now = time_;
    routines_.frame = frame_;

    // A pass works on the components as they were when it began (those added meanwhile wait for
    // the next pass); one that ended or was switched off meanwhile is left out.
    std::vector<Component*>& comps = passComponents_;
    // `wanted` only reads flags, so it may go first.
    auto eachLive = [&](auto&& wanted, auto&& call) {
        for (std::size_t i = 0; i < comps.size(); ++i) {
            Component& c = *comps[i];
            if (wanted(c) && c.IsAlive() && c.enabled && c.gameObject().activeInHierarchy()) call(c);
        }
    };

    fixedAccumulator_ += dt;
    while (fixedAccumulator_ + 1e-9 >= fixedDeltaTime) {
        fixedAccumulator_ -= fixedDeltaTime;
        comps = Components();
        eachLive([](const Component& c) { return c.started_ && !c.plainFixedUpdate_; },
                 [](Component& c) {
                     c.FixedUpdate();
                     c.LeavePassesIfIdle();
                 });
        routines_.Resume(WAIT_KIND::FIXED_STEP, time_, frame_);
    }

    backend_->BeginFrame(input_, time_);

    comps = Components();
    eachLive([](const Component& c) { return !c.started_; },
             [](Component& c) {
                 c.started_ = true;
                 c.RefreshFrameNeed();
                 c.Start();
             });
    eachLive([](const Component& c) { return c.started_ && !c.plainUpdate_; },
             [](Component& c) {
                 c.Update();
                 c.LeavePassesIfIdle();
             });

    routines_.Resume(WAIT_KIND::NEXT_FRAME, time_, frame_);
    tweens_->Advance(time_);

    for (std::size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].first <= time_ + 1e-7) {
            Ref<GameObject> target = delayedDestroys_[i].second;
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
            if (target) Destroy(target.get(), 0);
        } else {
            ++i;
        }
    }

    if (!unseenRunning_ && !drawHeld_) backend_->Render(*this);
    routines_.Resume(WAIT_KIND::END_OF_FRAME, time_, frame_);
    FinishDestroy();
    if (scenePending_) BuildPendingScene();
    currentEngine = outer;
    inFrame_ = false;
    if (unseenDone_ && !unseenRunning_) RunPendingUnseen();
}

void Engine::RunUnseen(std::function<bool()> done, double maxSeconds, double frameTime) {
    if (!done || frameTime <= 0) return;
    unseenDone_ = std::move(done);
    unseenLimit_ = maxSeconds;
    unseenFrame_ = frameTime;
    // Outside a frame (a tool or a test between frames) it runs at once.
    if (!inFrame_ && !unseenRunning_) RunPendingUnseen();
}

void Engine::RunPendingUnseen() {
    std::function<bool()> done = std::move(unseenDone_);
    unseenDone_ = nullptr;
    unseenRunning_ = true;
    const double end = time_ + unseenLimit_;
    while (time_ < end - 1e-9) {
        Engine* outer = currentEngine;
        currentEngine = this;
        const bool finished = done();
        currentEngine = outer;
        if (finished) break;
        Tick(std::min(unseenFrame_, end - time_));
    }
    unseenRunning_ = false;
}

void Engine::FinishDestroy() {
    // Destruction may queue more destruction (OnDestroy handlers); repeat until quiet.
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            GameObject* o = ref.get();
            if (!o) continue;
            o->MarkDestroyed();
            auto owned = Detach(o);  // freed here
        }
    }
}

void Engine::LoadScene(const std::string& name) {
    pendingScene_ = name;
    scenePending_ = true;
}

void Engine::BuildPendingScene() {
    scenePending_ = false;
    for (auto& root : roots_)
        if (!root->keepAcrossScenes_) Destroy(root.get(), 0);
    FinishDestroy();
    std::erase_if(delayedDestroys_, [](auto& d) { return !d.second; });
    sceneName_ = pendingScene_;
    if (sceneBuilder) sceneBuilder(sceneName_);
}

void Engine::SendApplicationPause(bool paused) {
    const std::vector<Component*> comps = AllComponents();
    for (Component* c : comps)
        if (c->IsAlive()) c->OnApplicationPause(paused);
    // What the handlers stored (lives, timers) must reach the disk before the app may be killed.
    if (paused) SettingsStore::Save();
}

void Engine::SendApplicationQuit() {
    const std::vector<Component*> comps = AllComponents();
    for (Component* c : comps)
        if (c->IsAlive()) c->OnApplicationQuit();
    SettingsStore::Save();
}

bool Engine::NeedsEveryFrame() const {
    return scenePending_ || !destroyQueue_.empty() || componentsNeedingFrames_ > 0 || routines_.NeedsEveryFrame();
}

bool Engine::NeedsFrames() const { return NeedsEveryFrame() || componentsPacingFrames_ > 0 || routines_.NeedsFrames(); }

bool Engine::Animates() const {
    return NeedsFrames() || tweens_->Animating(time_, false) || tweens_->Animating(time_, true);
}

bool Engine::AnimatesOnlyEndlessly() const {
    return !NeedsFrames() && !tweens_->Animating(time_, false) && tweens_->Animating(time_, true);
}

double Engine::NextWakeTime() const {
    double next = std::min(routines_.NextDeadline(), tweens_->NextEvent(time_));
    for (auto& d : delayedDestroys_) next = std::min(next, d.first);
    next = std::min(next, backend_->NextInputTime());
    return next;
}

namespace {
// Wider than every due test's own tolerance (1e-7 at most): a frame in doubt is played, and
// playing a frame is always what stepping would have done.
constexpr double kDueMargin = 1e-6;
}  // namespace

double Engine::NextStep(double frameTime, double end) {
    double dt = std::min(frameTime, end - time_);
    bool passed = false;
    while (idleSkip && !NeedsEveryFrame() && time_ < end - 1e-9) {
        dt = std::min(frameTime, end - time_);
        if (!NeedsFrames()) {
            const double wake = NextWakeTime();
            if (wake > time_ + dt) dt = std::min(wake, end) - time_;
        } else {
            passed = PassQuietFrames(frameTime, end) || passed;
            if (time_ >= end - 1e-9) break;
            dt = std::min(frameTime, end - time_);
        }
        // Something is due in the frame found; it is played unless that is only polls looking again.
        if (!PassPollFrame(dt)) break;
        passed = true;
    }
    if (passed) {
        // Routines started before the next frame count their waits from the passed frame's
        // time, and tweens stand where it would have left them, so the next frame reads the same
        // positions as after stepping (nothing starts or ends in a passed frame).
        routines_.now = time_;
        routines_.frame = frame_;
        Engine* outer = currentEngine;
        currentEngine = this;
        tweens_->Advance(time_);
        currentEngine = outer;
    }
    return dt;
}

bool Engine::PassPollFrame(double dt) {
    const double at = time_ + dt;
    if (tweens_->NextEvent(time_) <= at + kDueMargin || backend_->NextInputTime() <= at + kDueMargin) return false;
    for (auto& d : delayedDestroys_)
        if (d.first <= at + kDueMargin) return false;
    double accumulator = fixedAccumulator_ + dt;
    if (accumulator + 1e-9 >= fixedDeltaTime && routines_.NextFixedStepFrom() <= at + kDueMargin) return false;
    Engine* outer = currentEngine;
    currentEngine = this;  // the polls' tests may look things up
    const bool onlyLooks = routines_.PassPolls(at, frame_ + 1, kDueMargin);
    currentEngine = outer;
    if (!onlyLooks) return false;
    while (accumulator + 1e-9 >= fixedDeltaTime) accumulator -= fixedDeltaTime;
    fixedAccumulator_ = accumulator;
    time_ = at;
    deltaTime_ = dt;
    ++frame_;
    return true;
}

bool Engine::PassQuietFrames(double frameTime, double end) {
    const double wake = NextWakeTime() - kDueMargin;
    const double fixedFrom = routines_.NextFixedStepFrom() - kDueMargin;
    bool passed = false;
    while (time_ < end - 1e-9) {
        const double dt = std::min(frameTime, end - time_);
        const double at = time_ + dt;
        if (at >= wake) break;
        // The fixed steps this frame would take, counted as Tick counts them.
        double accumulator = fixedAccumulator_ + dt;
        if (accumulator + 1e-9 >= fixedDeltaTime && at >= fixedFrom) break;
        while (accumulator + 1e-9 >= fixedDeltaTime) accumulator -= fixedDeltaTime;
        // Nothing is due in it: only its clock moves, exactly as playing it would move it.
        fixedAccumulator_ = accumulator;
        time_ = at;
        deltaTime_ = dt;
        ++frame_;
        passed = true;
    }
    return passed;
}

void Engine::Advance(double elapsed) {
    advancePending_ += std::max(0.0, elapsed);
    for (;;) {
        double dt = kGameStep;
        // At rest the time up to the next wake-up passes in one step, as an idle-skipping run
        // passes it, so a wait ends at its own moment and not at the display's next frame.
        if (!Animates()) {
            const double wake = NextWakeTime() - time_;
            if (wake > kGameStep) dt = std::min(wake, std::max(kGameStep, advancePending_));
        }
        if (dt > advancePending_ + 1e-9) break;
        advancePending_ = std::max(0.0, advancePending_ - dt);
        drawHeld_ = advancePending_ + 1e-9 >= kGameStep;  // another step follows: only it is drawn
        Tick(dt);
        drawHeld_ = false;
    }
}

void Engine::RunFor(double seconds, double frameTime) {
    const double end = time_ + seconds;
    while (time_ < end - 1e-9) {
        const double dt = NextStep(frameTime, end);
        if (time_ >= end - 1e-9) break;  // the rest passed unplayed
        Tick(dt);
    }
}

bool Engine::RunUntil(const std::function<bool()>& done, double maxSeconds, double frameTime) {
    const double end = time_ + maxSeconds;
    while (!done()) {
        if (time_ >= end - 1e-9) return false;
        const double dt = NextStep(frameTime, end);
        if (time_ >= end - 1e-9) continue;  // the rest passed unplayed
        Tick(dt);
    }
    return true;
}

}  // namespace crumble
