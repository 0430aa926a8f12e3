/*
 * Runs coroutines in steps: an awaitable stores its wait in the promise, and the scheduler resumes
 * the coroutine once that wait is over. Start takes the frame out of its Routine and runs the
 * first step through Resume. Later steps come from Tick, which follows the child links to the
 * innermost coroutine and asks Due about its wait. Nested coroutines share the RoutineState of the
 * one that awaits them, so an exception in one ends the whole chain. A stop requested during a
 * step sets a flag, and Resume frees the frame after the step.
 */
#include "engine/routine.h"

#include <algorithm>
#include <exception>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/routine_scheduler.h"

namespace lumera {

// ---- coroutine plumbing ----

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    p.finished = true;
    // When a nested routine throws, the root never reaches its own end, so Resume learns of the
    // failure through the shared state instead.
    if (p.failed && p.state != nullptr) {
        p.state->faulted = true;
    }
    if (p.parent && !p.failed) {
        // The awaiting routine goes on at once; its temporary Routine frees this frame.
        p.parent.promise().child = {};
        return p.parent;
    }
    // With no parent to continue, or after a failure, control returns to Resume. A parent must not
    // go on after its nested routine threw.
    return std::noop_coroutine();
}

// Called while the exception is being handled, so the bare throw below raises it again for the
// catch clauses to read its text.
void Routine::promise_type::unhandled_exception() {
    failed = true;
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string name = state != nullptr ? state->name : std::string();
    std::string where;
    // The routine may have destroyed its owner before it threw, so the lifetime is tested before
    // the pointer is followed.
    if (state != nullptr && state->owner != nullptr && !state->ownerLife.expired()) {
        where = " on '" + state->owner->gameObject()->name + "'";
    }
    log::Error("Routine '" + name + "'" + where + " stopped by an exception: " + what);
}

// Returning the nested handle runs its first step inside the current resume. Tick needs the child
// link to find the coroutine to resume; FinalAwaiter needs the parent link to come back.
std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& child = handle_.promise();
    promise_type& parent = awaiting.promise();
    child.parent = awaiting;
    child.scheduler = parent.scheduler;
    child.state = parent.state;
    parent.child = handle_;
    parent.wait = RoutineWait{RoutineWait::Kind::Child, 0, {}, 0};
    return handle_;
}

namespace {
long long FrameOf(const Routine::promise_type& p) {
    return p.scheduler != nullptr ? p.scheduler->frame() : 0;
}
double TimeOf(const Routine::promise_type& p) {
    return p.scheduler != nullptr ? p.scheduler->time() : 0;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = RoutineWait{RoutineWait::Kind::NextFrame, 0, {}, FrameOf(p)};
}

// Stores an absolute game time: Seconds(0.5) awaited at time 10 gives resumeAt 10.5. With zero or
// less the time is reached already, and only the frame test in Due delays it.
void Seconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = RoutineWait{RoutineWait::Kind::Seconds, TimeOf(p) + seconds, {}, FrameOf(p)};
}

void Until::await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = RoutineWait{RoutineWait::Kind::Until, 0, std::move(condition), FrameOf(p)};
}

Until MakeUntil(std::function<bool()> c) {
    return Until(Until::Checked{}, std::move(c));
}

bool RoutineHandle::running() const {
    return state_ && !state_->done && !state_->stopRequested;
}

// ---- scheduler ----

RoutineScheduler::RoutineScheduler(const GameClock& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

double RoutineScheduler::time() const {
    return clock_.time();
}
std::int64_t RoutineScheduler::frame() const {
    return clock_.frameCount();
}

// Takes the frame over from routine; an empty one gives an empty handle. The promise and the lists
// are filled before Resume, because the first step may already read the clock, nest routines or
// stop itself.
RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, std::string name) {
    Routine::Handle h = routine.Release();
    if (!h) {
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->root = h;
    state->owner = owner;
    if (owner != nullptr) {
        state->ownerLife = owner->lifetime().Watch();
    }
    state->name = std::move(name);
    h.promise().scheduler = this;
    h.promise().state = state.get();
    states_.push_back(state);
    ++owners_[owner];
    Resume(state, h);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state, Routine::Handle leaf) {
    // The shared_ptr keeps the state alive even if the routine clears the scheduler.
    ++state->executing;
    leaf.resume();
    --state->executing;
    // Free empties root, so done has to be tested before the promise of root is read.
    if (state->executing == 0 && !state->done &&
        (state->stopRequested || state->faulted || state->root.promise().finished)) {
        Free(*state);
    }
}

void RoutineScheduler::Free(RoutineState& state) {
    // done is set and root emptied before the frame goes: destructors of its locals may call the
    // scheduler, and must find this routine ended rather than destroy it twice.
    state.done = true;
    if (state.root) {
        // Destroying the root frame also frees the nested routines it awaits.
        Routine::Handle h = std::exchange(state.root, {});
        h.destroy();
    }
}

void RoutineScheduler::RequestStop(RoutineState& state) {
    if (state.done) {
        return;
    }
    state.stopRequested = true;
    if (state.executing == 0) {
        Free(state);
    }
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle.state()) {
        RequestStop(*handle.state());
    }
}

// Returns copies of the pointers, so callers can free frames whose destructors add to states_
// during the loop.
std::vector<std::shared_ptr<RoutineState>> RoutineScheduler::OwnedBy(const Component* owner) const {
    // Most objects that leave own no routine: they cost a lookup, not a walk over all routines.
    std::vector<std::shared_ptr<RoutineState>> owned;
    if (owners_.count(owner) == 0) {
        return owned;
    }
    for (const auto& s : states_) {
        if (s->owner == owner) {
            owned.push_back(s);
        }
    }
    return owned;
}

void RoutineScheduler::StopNamed(const Component* owner, const std::string& name) {
    for (auto& s : OwnedBy(owner)) {
        if (s->name == name) {
            RequestStop(*s);
        }
    }
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& s : OwnedBy(owner)) {
        RequestStop(*s);
    }
}

void RoutineScheduler::Prune() {
    std::erase_if(states_, [this](const auto& s) {
        if (!s->done) {
            return false;
        }
        // owners_ counts listed routines, done ones included. With two listed for an owner, the
        // first removal leaves 1 and the second erases the entry, so OwnedBy returns early again.
        auto it = owners_.find(s->owner);
        if (it != owners_.end() && --it->second <= 0) {
            owners_.erase(it);
        }
        return true;
    });
}

bool RoutineScheduler::IsRunning(const Component* owner, const std::string& name) const {
    if (owners_.count(owner) == 0) {
        return false;
    }
    return std::any_of(states_.begin(), states_.end(), [&](const auto& s) {
        return s->owner == owner && s->name == name && !s->done && !s->stopRequested;
    });
}

int RoutineScheduler::running() const {
    return static_cast<int>(std::count_if(states_.begin(), states_.end(), [](const auto& s) {
        return !s->done && !s->stopRequested;
    }));
}

bool RoutineScheduler::Due(Routine::promise_type& p, RoutineState& state) {
    const RoutineWait& w = p.wait;
    // A wait begun in frame 7 is refused throughout frame 7 and first examined in frame 8.
    if (clock_.frameCount() <= w.suspendedFrame) {
        return false;
    }
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Seconds:
            // The margin absorbs rounding: a wait until 10.5 also ends at 10.4999999995.
            return clock_.time() >= w.resumeAt - 1e-9;
        case RoutineWait::Kind::Until:
            try {
                return !w.condition || w.condition();
            } catch (const std::exception& e) {
                log::Error("Routine '" + state.name + "' stopped: its wait threw: " + e.what());
                // Tick looks at faulted before due, so returning false here still ends the
                // routine.
                state.faulted = true;
                return false;
            }
        case RoutineWait::Kind::Child:
            return !p.child;
    }
    return true;
}

void RoutineScheduler::Tick() {
    // Routines started during this pass have run their first step already and wait for a
    // later frame, so walking a snapshot loses nothing.
    auto snapshot = states_;
    for (auto& s : snapshot) {
        if (s->done) {
            continue;
        }
        if (s->owner != nullptr && (s->ownerLife.expired() || !s->owner->isActiveAndEnabled())) {
            Free(*s);
            continue;
        }
        // Only the innermost wait matters: if the root awaits a second routine and that awaits a
        // third, the third is tested and resumed.
        Routine::Handle leaf = s->root;
        while (leaf.promise().child) {
            leaf = leaf.promise().child;
        }
        bool due = Due(leaf.promise(), *s);
        if (s->faulted) {
            Free(*s);
        } else if (due) {
            Resume(s, leaf);
        }
    }
    Prune();
}

void RoutineScheduler::Clear() {
    // Freeing a frame runs its locals' destructors, which may start or stop routines, so walk
    // copies until nothing is left. A routine that cleared the scheduler from inside itself is
    // freed once it suspends.
    for (int round = 0; round < 16; ++round) {
        auto all = states_;
        // Set only when a round newly stops a routine. One still executing is flagged once and
        // then does not keep the loop going; the round limit bounds destructors that keep starting
        // routines.
        bool any = false;
        for (auto& s : all) {
            if (!s->done && !s->stopRequested) {
                any = true;
                RequestStop(*s);
            } else if (!s->done && s->executing == 0) {
                Free(*s);
            }
        }
        Prune();
        if (!any) {
            break;
        }
    }
}

}  // namespace lumera
