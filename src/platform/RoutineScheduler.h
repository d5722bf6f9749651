// Runs the routines started by components: resumes each when its wait is over.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Routine.h"

namespace crumble {

class Component;

struct RoutineTask {
    RoutineId id = 0;
    Component* owner = nullptr;
    std::weak_ptr<char> ownerLife;
    std::vector<Routine::Handle> stack;  // innermost nested routine last
    WAIT_KIND wait = WAIT_KIND::NEXT_FRAME;
    double deadline = 0;
    double pollSeconds = 0;  // poll waits: the time between looks
    double quietUntil = 0;   // fixed-step waits: the steps before this may be passed unplayed
    std::function<bool()> until;
    std::uint64_t queuedFrame = 0;    // the frame the current wait began in
    bool queuedAtEndOfFrame = false;  // began during the end-of-frame pass
    bool running = false;
    bool stopped = false;
};

class RoutineScheduler {
public:
    ~RoutineScheduler();

    RoutineId Start(Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopOwnedBy(const Component* owner);

    // Resumes every routine whose wait of this kind is over at time `now` in frame `frame`.
    void Resume(WAIT_KIND phase, double now, std::uint64_t frame);

    // For skipping idle time: the earliest deadline of a timed wait, and whether any routine
    // needs each frame (a frame, end-of-frame, fixed-step or predicate wait).
    double NextDeadline() const;
    bool NeedsFrames() const;
    // Whether a routine has work in every frame (a frame, end-of-frame or predicate wait): a
    // fixed-step wait alone keeps frames at their pace without needing each of them.
    bool NeedsEveryFrame() const;
    // The earliest moment from which a fixed step is due to resume a routine that is not paused
    // (minus infinity: the next fixed step); infinity when none waits on one.
    double NextFixedStepFrom() const;
    // Whether every timed wait due by `at` (frame `frame`) is a poll that would only look again,
    // with none so close to due that a look might come or not; then notes the looks as made in
    // that frame. Nothing else may be due in it.
    bool PassPolls(double at, std::uint64_t atFrame, double margin);
    std::size_t Count() const;

    // The task currently being resumed; waits record themselves on it.
    static thread_local RoutineTask* current;
    double now = 0;
    std::uint64_t frame = 0;
    WAIT_KIND phase = WAIT_KIND::NEXT_FRAME;

private:
    void Run(RoutineTask& task);
    void Purge();
    static void DestroyStack(RoutineTask& task);

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    RoutineId nextId_ = 1;
};

}  // namespace crumble
