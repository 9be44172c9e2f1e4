/*
 * Runs coroutines cooperatively on game time. Start runs a routine up to its first wait,
 * SuspendCurrent notes what the running one waits for, and Tick resumes those whose wait is over.
 * All tasks sit in one unlocked list, so calls must not overlap across threads. Stopping or ending
 * a routine only marks its task dead; Compact destroys it once no Tick or Resume is on the stack.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

namespace {

struct Task {
    int id = 0;
    const Component* owner = nullptr;
    Routine root;
    std::coroutine_handle<> resume;  // innermost suspended coroutine
    detail::WaitKind wait = detail::WaitKind::None;
    double wakeAt = 0;
    int64_t tickAtSuspend = 0;
    std::shared_ptr<CompletionStateBase> completion;
    bool dead = false;
};

struct State {
    std::vector<std::unique_ptr<Task>> tasks;
    Task* running = nullptr;
    double now = 0;
    int64_t tick = 0;
    int nextId = 0;
    int depth = 0;  // nested Tick/Start calls
};

State& S() {
    static State s;
    return s;
}

// Runs a task until it suspends or ends; false when it is over.
bool Resume(Task& t) {
    State& s = S();
    // A routine may start another while it runs, so the outer task is restored afterwards.
    Task* prev = s.running;
    s.running = &t;
    // SuspendCurrent sets this again. If it is still None after a suspension, nothing recorded how
    // to wake the routine, and the check below ends it.
    t.wait = detail::WaitKind::None;
    auto h = t.resume;
    t.resume = {};
    ++s.depth;
    try {
        h.resume();
    } catch (const std::exception& e) {
        LogError("routine {} failed: {}", t.id, e.what());
        t.dead = true;
    } catch (...) {
        LogError("routine {} failed", t.id);
        t.dead = true;
    }
    --s.depth;
    s.running = prev;
    if (!t.dead && t.root.Done()) {
        // An exception kept in the root's promise is only logged here; it does not reach the
        // caller of Start or Tick.
        auto err = t.root.handle().promise().error;
        if (err) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                LogError("routine {} failed: {}", t.id, e.what());
            } catch (...) {
                LogError("routine {} failed", t.id);
            }
        }
        t.dead = true;
    }
    if (!t.dead && t.wait == detail::WaitKind::None) {
        LogError("routine {} suspended on something the scheduler cannot resume", t.id);
        t.dead = true;
    }
    return !t.dead;
}

void Compact() {
    State& s = S();
    // Callers further up the stack still use their Task and list positions; the outermost one
    // cleans up.
    if (s.depth > 0) return;
    // Destroying a frame can run destructors that stop other routines: collect first.
    std::vector<std::unique_ptr<Task>> doomed;
    auto& v = s.tasks;
    for (auto& t : v)
        if (t->dead) doomed.push_back(std::move(t));
    // The emptied slots go before any frame is destroyed, so a destructor that calls back into the
    // scheduler finds a consistent list.
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
    doomed.clear();
}

}  // namespace

void detail::SuspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds,
                            std::shared_ptr<CompletionStateBase> completion) {
    State& s = S();
    Task* t = s.running;
    if (!t) {
        // Awaited outside the scheduler: nobody will resume it.
        LogError("a routine waited outside the routine scheduler");
        return;
    }
    // This may be a coroutine nested inside the root; resuming it directly continues at the
    // innermost wait.
    t->resume = h;
    t->wait = kind;
    t->tickAtSuspend = s.tick;
    // A wait of 0.5 s begun at 10.0 ends on the first tick where now has reached 10.5.
    t->wakeAt = s.now + seconds;
    t->completion = std::move(completion);
}

int RoutineScheduler::Start(Routine r, Component* owner) {
    if (!r.Valid() || r.Done()) return 0;
    State& s = S();
    auto t = std::make_unique<Task>();
    t->id = ++s.nextId;
    t->owner = owner;
    // Taken before r is moved from on the next line.
    t->resume = r.handle();
    t->root = std::move(r);
    Task& ref = *t;
    s.tasks.push_back(std::move(t));
    int id = ref.id;
    Resume(ref);
    // Read before Compact, which may destroy the task. Ids start at 1, so 0 can mean that nothing
    // is left running.
    bool alive = !ref.dead;
    Compact();
    return alive ? id : 0;
}

void RoutineScheduler::Stop(int id) {
    State& s = S();
    // Only a mark: a routine that stops itself runs on to its next suspension before its frame is
    // destroyed.
    for (auto& t : s.tasks)
        if (t && t->id == id) t->dead = true;
    Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    // Without this, null would match every routine started without an owner.
    if (!owner) return;
    State& s = S();
    bool any = false;
    for (auto& t : s.tasks)
        if (t && t->owner == owner && !t->dead) {
            t->dead = true;
            any = true;
        }
    if (any) Compact();
}

bool RoutineScheduler::IsRunning(int id) {
    for (auto& t : S().tasks)
        if (t && t->id == id) return !t->dead;
    return false;
}

void RoutineScheduler::Tick(double dt) {
    State& s = S();
    // With dt of 0 time stands still, yet the tick still counts, so next-frame waits go on.
    if (dt > 0) s.now += dt;
    ++s.tick;
    // Keeps Compact from shrinking the list while the loop below indexes it.
    ++s.depth;
    // Routines started during this tick wait for the next one.
    size_t n = s.tasks.size();
    for (size_t i = 0; i < n && i < s.tasks.size(); ++i) {
        Task* t = s.tasks[i].get();
        if (!t || t->dead) continue;
        bool ready = false;
        switch (t->wait) {
            case detail::WaitKind::NextFrame: ready = t->tickAtSuspend < s.tick; break;
            case detail::WaitKind::Seconds: ready = s.now >= t->wakeAt && t->tickAtSuspend < s.tick; break;
            // No tick check here: a completion finished by an earlier routine in the list resumes
            // its waiter within the same tick.
            case detail::WaitKind::Completion: ready = t->completion && t->completion->done; break;
            case detail::WaitKind::None: break;
        }
        if (!ready) continue;
        // Cleared before resuming, because the routine may store its next completion while it
        // runs.
        t->completion.reset();
        Resume(*t);
    }
    --s.depth;
    Compact();
}

int RoutineScheduler::Count() {
    int n = 0;
    for (auto& t : S().tasks)
        if (t && !t->dead) ++n;
    return n;
}

double RoutineScheduler::Now() { return S().now; }

void RoutineScheduler::Reset() {
    State& s = S();
    for (auto& t : s.tasks) t->dead = true;
    Compact();
    // Time and ticks restart but nextId does not, so an id from before the reset cannot match a
    // later routine.
    s.now = 0;
    s.tick = 0;
}

}  // namespace eng
