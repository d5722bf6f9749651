// Routine scheduling: nested routines run as a stack inside one task; waits are checked per phase.
#include "platform/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "platform/Component.h"

namespace crumble {

// Keeps each routine as a task with a stack of coroutine frames and advances it when its wait
// ends. Start runs a new task at once; Resume then goes over the tasks once per phase and hands
// the due ones to Run. Run publishes the scheduler and task in two thread-local pointers, so a
// wait reached inside the coroutine can record itself through SetWait. Stopping only sets a flag;
// Purge, at the end of Resume, destroys the frames.
thread_local RoutineTask* RoutineScheduler::current = nullptr;
static thread_local RoutineScheduler* activeScheduler = nullptr;

namespace detail {
void SetWait(Routine::Handle h, WAIT_KIND kind, double seconds, std::function<bool()> until, double quietUntil) {
    RoutineTask* task = h.promise().task;
    if (!task || !activeScheduler) return;
    task->wait = kind;
    // Counted from the `now` that Resume last set, not from a fresh clock reading: at 12.5 a wait
    // of 2 seconds is due at 14.5. A poll uses the same length for its first look and for the
    // later gaps.
    task->deadline = activeScheduler->now + seconds;
    task->pollSeconds = seconds;
    task->quietUntil = quietUntil;
    task->until = std::move(until);
    task->queuedFrame = activeScheduler->frame;
    task->queuedAtEndOfFrame = activeScheduler->phase == WAIT_KIND::END_OF_FRAME;
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    for (auto& t : tasks_) DestroyStack(*t);
}

void RoutineScheduler::DestroyStack(RoutineTask& task) {
    // Innermost frame first, so a nested routine is gone before the one that called it.
    while (!task.stack.empty()) {
        task.stack.back().destroy();
        task.stack.pop_back();
    }
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return 0;
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->owner = owner;
    if (owner) task->ownerLife = owner->LifeToken();
    task->stack.push_back(handle);
    // The reference outlives growth of `tasks_`: if the routine starts others, the vector may move
    // its pointers but not the task itself.
    RoutineTask& ref = *task;
    tasks_.push_back(std::move(task));
    // Like a function call, a routine runs at once up to its first wait.
    Run(ref);
    return ref.id;
}

void RoutineScheduler::Stop(RoutineId id) {
    // Only flagged, because a routine may stop itself while its own frame is executing.
    for (auto& t : tasks_)
        if (t->id == id) t->stopped = true;
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    // A null owner matches the tasks started without one.
    for (auto& t : tasks_)
        if (t->owner == owner) t->stopped = true;
}

void RoutineScheduler::Run(RoutineTask& task) {
    // Runs nest when a routine starts another, so the outer scheduler and task are saved here and
    // put back before any exception leaves.
    RoutineScheduler* previousScheduler = activeScheduler;
    RoutineTask* previousTask = current;
    activeScheduler = this;
    current = &task;
    task.running = true;
    std::exception_ptr error;
    while (!task.stack.empty() && !task.stopped) {
        Routine::Handle h = task.stack.back();
        h.promise().task = &task;
        h.resume();
        // The failed frame stays on the stack, and the stop flag makes Purge destroy it with its
        // parents.
        if (h.promise().error) {
            error = h.promise().error;
            task.stopped = true;
            break;
        }
        if (h.done()) {
            h.destroy();
            task.stack.pop_back();
            continue;  // the parent goes on in the same frame
        }
        // Taking the handle out of the promise keeps the child from being pushed again when the
        // parent resumes. With A waiting on B the stack is A, B; once B is done, A continues.
        if (auto child = std::exchange(h.promise().child, {})) {
            task.stack.push_back(child);
            continue;
        }
        break;  // waiting
    }
    task.running = false;
    current = previousTask;
    activeScheduler = previousScheduler;
    if (error) std::rethrow_exception(error);
}

void RoutineScheduler::Resume(WAIT_KIND resumePhase, double t, std::uint64_t f) {
    now = t;
    frame = f;
    phase = resumePhase;
    constexpr double kEpsilon = 1e-7;
    // Index loop: routines started while resuming are appended and wait for a later frame.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& task = *tasks_[i];
        if (task.stopped || task.stack.empty() || task.running) continue;
        // Must come before the owner is dereferenced below. A task without an owner also has an
        // expired token, hence the second test.
        if (task.ownerLife.expired() && task.owner) {
            task.stopped = true;
            continue;
        }
        if (task.owner && !task.owner->gameObject().activeInHierarchy()) continue;  // paused
        // A wait never ends in the frame it began in, except end-of-frame waits begun earlier in it.
        bool sameFrameEnd =
            phase == WAIT_KIND::END_OF_FRAME && task.wait == WAIT_KIND::END_OF_FRAME && !task.queuedAtEndOfFrame;
        // A next-frame wait begun in frame 10 is passed over until frame 11. An end-of-frame wait
        // begun in frame 10's earlier phases ends in 10, but one begun during the end-of-frame
        // pass ends in 11.
        if (task.queuedFrame >= frame && !sameFrameEnd) continue;
        bool due = false;
        switch (task.wait) {
            case WAIT_KIND::NEXT_FRAME:
                due = phase == WAIT_KIND::NEXT_FRAME;
                break;
            case WAIT_KIND::SECONDS:
                due = phase == WAIT_KIND::NEXT_FRAME && task.deadline <= now + kEpsilon;
                break;
            case WAIT_KIND::UNTIL:
                due = phase == WAIT_KIND::NEXT_FRAME && (!task.until || task.until());
                break;
            case WAIT_KIND::POLL:
                if (phase != WAIT_KIND::NEXT_FRAME || task.deadline > now + kEpsilon) break;
                // The predicate has the opposite sense to UNTIL: true keeps a poll waiting. With a
                // gap of 0.5, a look at 3.02 that finds it true sets the next for 3.52.
                due = !task.until || !task.until();
                if (!due) {
                    // Still on: look again later, as the loop it stands for would.
                    task.deadline = now + task.pollSeconds;
                    task.queuedFrame = frame;
                }
                break;
            case WAIT_KIND::END_OF_FRAME:
                due = phase == WAIT_KIND::END_OF_FRAME;
                break;
            case WAIT_KIND::FIXED_STEP:
                due = phase == WAIT_KIND::FIXED_STEP;
                break;
        }
        if (due) Run(task);
    }
    Purge();
    // Otherwise a routine started between passes could have its end-of-frame wait marked as begun
    // in the end-of-frame pass.
    phase = WAIT_KIND::NEXT_FRAME;
}

void RoutineScheduler::Purge() {
    std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) {
        // A running task's frame is still on the call stack, so it is left for a later purge even
        // if stopped.
        if (t->running) return false;
        bool ownerGone = t->owner && t->ownerLife.expired();
        if (t->stopped || t->stack.empty() || ownerGone) {
            DestroyStack(*t);
            return true;
        }
        return false;
    });
}

double RoutineScheduler::NextDeadline() const {
    double best = std::numeric_limits<double>::infinity();
    for (auto& t : tasks_)
        if (!t->stopped && !t->stack.empty() && (t->wait == WAIT_KIND::SECONDS || t->wait == WAIT_KIND::POLL))
            best = std::min(best, t->deadline);
    return best;
}

bool RoutineScheduler::NeedsFrames() const {
    return std::any_of(tasks_.begin(), tasks_.end(), [](const std::unique_ptr<RoutineTask>& t) {
        // Differs from NeedsEveryFrame only in counting fixed-step waits. Paused routines count in
        // both.
        return !t->stopped && !t->stack.empty() && t->wait != WAIT_KIND::SECONDS && t->wait != WAIT_KIND::POLL;
    });
}

bool RoutineScheduler::NeedsEveryFrame() const {
    return std::any_of(tasks_.begin(), tasks_.end(), [](const std::unique_ptr<RoutineTask>& t) {
        return !t->stopped && !t->stack.empty() && t->wait != WAIT_KIND::SECONDS && t->wait != WAIT_KIND::POLL &&
               t->wait != WAIT_KIND::FIXED_STEP;
    });
}

double RoutineScheduler::NextFixedStepFrom() const {
    double best = std::numeric_limits<double>::infinity();
    for (auto& t : tasks_) {
        if (t->stopped || t->stack.empty() || t->wait != WAIT_KIND::FIXED_STEP) continue;
        // A paused routine (its object inactive) is not resumed; its object wakes only in a
        // frame that is played.
        if (t->owner && !t->ownerLife.expired() && !t->owner->gameObject().activeInHierarchy()) continue;
        best = std::min(best, t->quietUntil);
    }
    return best;
}

bool RoutineScheduler::PassPolls(double at, std::uint64_t atFrame, double margin) {
    constexpr double kEpsilon = 1e-7;  // as in Resume
    std::vector<RoutineTask*> looks;
    for (auto& t : tasks_) {
        if (t->stopped || t->stack.empty() || (t->wait != WAIT_KIND::SECONDS && t->wait != WAIT_KIND::POLL)) continue;
        // With `at` 5.0 and a margin of 0.01, a poll due at 4.99 is looked at, one due at 5.005
        // makes the call fail as too close to tell, and one due at 5.02 is ignored.
        if (t->deadline > at + margin) continue;
        if (t->wait != WAIT_KIND::POLL || t->deadline > at + kEpsilon) return false;
        // A paused routine's look waits for its object; a look that ends the wait resumes it.
        if (t->owner && (t->ownerLife.expired() || !t->owner->gameObject().activeInHierarchy())) return false;
        if (!t->until || !t->until()) return false;
        looks.push_back(t.get());
    }
    if (looks.empty()) return false;
    // Deadlines move only after every check has passed, so a false return leaves all of them as
    // they were. The update matches the one Resume makes for a poll that goes on.
    for (RoutineTask* t : looks) {
        t->deadline = at + t->pollSeconds;
        t->queuedFrame = atFrame;
    }
    return true;
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(tasks_.begin(), tasks_.end(),
                      [](const std::unique_ptr<RoutineTask>& t) { return !t->stopped && !t->stack.empty(); }));
}

}  // namespace crumble
