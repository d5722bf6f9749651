// The frame loop and the world it runs: scene roots, routines, tweens, time, input and the backend.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RoutineScheduler.h"

namespace crumble {

class Backend;
class TweenSystem;

class Engine {
public:
    explicit Engine(std::unique_ptr<Backend> backend);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the game runs in; services (Time, Input, GameObject::Find, ...) go through it.
    static Engine& Current();
    static bool HasCurrent();

    // One frame of `dt` seconds: fixed steps, input, Start/Update, routines, tweens, drawing,
    // end-of-frame routines, then the objects destroyed this frame go away.
    void Tick(double dt);
    // Runs frames of `frameTime` for `seconds` of simulated time. With idle skipping on, time
    // jumps straight to the next wake-up whenever nothing needs a frame; while something keeps
    // frames at their pace but none needs each of them, the frames in which nothing is due pass
    // unplayed, so every moment, frame count and result is the one playing them would give.
    void RunFor(double seconds, double frameTime = 1.0 / 60.0);
    // Runs frames until `done` holds or `maxSeconds` passed; returns whether `done` held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds, double frameTime = 1.0 / 60.0);
    bool idleSkip = false;
    // A display frame that took `elapsed` seconds: the game plays the steps of `kGameStep` it
    // holds (none, one or several; the rest waits for the next display frame), drawing only the
    // last. The game's clock then stays on one grid whatever the display's rate or hiccups, so
    // the same inputs at the same steps give the same game as 60 frames a second.
    static constexpr double kGameStep = 1.0 / 60.0;
    void Advance(double elapsed);
    // Runs frames of `frameTime` unseen (nothing drawn, no one-shot sound heard) until `done`
    // holds or `maxSeconds` of simulated time passed: the game skipping a stretch the player
    // chose not to watch, with the same frames it would have shown. Asked for during a frame, it
    // runs as soon as that frame ends.
    void RunUnseen(std::function<bool()> done, double maxSeconds, double frameTime = 1.0 / 60.0);
    bool runningUnseen() const { return unseenRunning_; }

    // Scenes: loading destroys every root object not kept across scenes, then builds the scene
    // named (by the scene builder, normally the template "Scenes/<name>") at the end of the frame.
    void LoadScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    std::function<void(const std::string&)> sceneBuilder;

    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    double time() const { return time_; }
    double deltaTime() const { return deltaTime_; }
    double fixedDeltaTime = 0.02;
    std::uint64_t frameCount() const { return frame_; }

    Backend& backend() { return *backend_; }
    RoutineScheduler& routines() { return routines_; }
    TweenSystem& tweens() { return *tweens_; }
    InputState& input() { return input_; }

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* CreateObject(std::string name, Transform* parent);
    void Destroy(GameObject* object, double delay);
    GameObject* Find(std::string_view name) const;
    // Every live component of type T in the loaded scenes, in tree order.
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        ForEachObject([&](GameObject& o) {
            for (auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        });
        return out;
    }
    void ForEachObject(const std::function<void(GameObject&)>& visit) const;

    // Earliest future moment anything is due (a routine deadline, a tween event, a delayed destroy).
    double NextWakeTime() const;
    // Whether time must move in whole frames (something under way asks for them); without,
    // idle skipping jumps straight to the next wake-up.
    bool NeedsFrames() const;
    // Whether the next frame has work whatever its time (a start, a frame wait, an Update that
    // must see every frame): a frame that is only paced may be passed when nothing is due in it.
    bool NeedsEveryFrame() const;
    // Live, enabled components on active objects that have not started or ask for every frame;
    // kept as they change, so the frames check never walks the tree.
    std::size_t componentsNeedingFrames() const { return componentsNeedingFrames_; }
    // Frames played by Tick (passed frames are not), for tests and benchmarks.
    std::uint64_t framesPlayed() const { return framesPlayed_; }
    // Whether the next frame would look different from the last one drawn without any input:
    // something needs frames or a tween is under way. A window waits for events otherwise.
    bool Animates() const;
    // Whether the only motion is endless decoration (a bob, a pulse): a window may draw it at a
    // lower rate.
    bool AnimatesOnlyEndlessly() const;

private:
    friend class Component;
    friend class GameObject;
    friend class Transform;
    std::unique_ptr<GameObject> Detach(GameObject* object);
    void Adopt(std::unique_ptr<GameObject> object, GameObject* parent, int index = -1);
    void FinishDestroy();
    void BuildPendingScene();
    void Walk(const std::vector<std::unique_ptr<GameObject>>& list,
              const std::function<void(GameObject&)>& visit) const;
    void CollectFrom(const std::vector<std::unique_ptr<GameObject>>& list, std::vector<Component*>& out) const;
    // Idle skipping: the length of the next frame to play towards `end`, after passing the
    // frames in which nothing would happen.
    double NextStep(double frameTime, double end);
    // Passes the paced frames in which nothing is due; whether it passed any.
    bool PassQuietFrames(double frameTime, double end);
    // Passes the frame of `dt` when all that is due in it is polls that would look again.
    bool PassPollFrame(double dt);
    // The awoken, live components on an active-self chain that a frame pass may call (to start
    // them, or with an Update or FixedUpdate of their own), in tree order.
    const std::vector<Component*>& Components();
    // Every awoken, live component on an active-self chain, in tree order.
    std::vector<Component*> AllComponents() const;

    std::unique_ptr<Backend> backend_;
    std::unique_ptr<TweenSystem> tweens_;
    RoutineScheduler routines_;
    InputState input_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::pair<double, Ref<GameObject>>> delayedDestroys_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::string sceneName_;
    std::string pendingScene_;
    bool scenePending_ = false;
    double time_ = 0;
    double deltaTime_ = 0;
    double fixedAccumulator_ = 0;
    std::uint64_t frame_ = 0;
    Engine* previous_ = nullptr;
    std::vector<Component*> components_;
    std::uint64_t componentsVersion_ = 0;
    bool componentsStale_ = false;  // a component left the passes for good
    std::size_t componentsNeedingFrames_ = 0;
    std::size_t componentsPacingFrames_ = 0;
    std::uint64_t framesPlayed_ = 0;
    std::vector<Component*> passComponents_;
    std::function<bool()> unseenDone_;
    double unseenLimit_ = 0, unseenFrame_ = 0;
    bool unseenRunning_ = false;
    bool drawHeld_ = false;      // a step Advance plays before its last: nothing is drawn
    double advancePending_ = 0;  // display time Advance has not yet played as game steps
    bool inFrame_ = false;
    void RunPendingUnseen();
};

// The source of frames: what the player does and where the frame is drawn.
class Backend {
public:
    virtual ~Backend() = default;
    // Fills this frame's input (pointer presses, position, back key) at time `now`.
    virtual void BeginFrame(InputState& input, double now) = 0;
    // Draws (or records) the scene as it stands at the end of the frame.
    virtual void Render(Engine& engine) = 0;
    // The next moment scripted input is due, for idle skipping; infinity when none is pending.
    virtual double NextInputTime() const;
    // Screen size in pixels.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // Whether the screen is a phone's or tablet's, held in the hand and turned at will (a touch
    // screen first); false for a desktop window, which the player cannot turn.
    virtual bool handheld() const { return true; }
};

namespace Time {
inline double time() { return Engine::Current().time(); }
inline float deltaTime() { return static_cast<float>(Engine::Current().deltaTime()); }
inline float fixedDeltaTime() { return static_cast<float>(Engine::Current().fixedDeltaTime); }
inline std::uint64_t frameCount() { return Engine::Current().frameCount(); }
}  // namespace Time

namespace Screen {
inline int width();
inline int height();
inline bool handheld();
}  // namespace Screen

}  // namespace crumble

namespace crumble::Screen {
inline int width() { return Engine::Current().backend().screenWidth(); }
inline int height() { return Engine::Current().backend().screenHeight(); }
inline bool handheld() { return Engine::Current().backend().handheld(); }
}  // namespace crumble::Screen
