#pragma once
// Runs the started routines of a scene. Each frame it resumes every routine whose wait is over,
// innermost nested routine first. The engine owns one; components reach it through
// StartRoutine and StopRoutine.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/routine.h"

namespace lumera {

class Component;
class GameClock;

// The life of one started routine, shared with its handles.
struct RoutineState {
    Routine::Handle root;
    Component* owner = nullptr;
    std::weak_ptr<char> ownerLife;
    std::string name;
    bool stopRequested = false;  // stopped while running: freed once it has suspended
    bool faulted = false;        // a nested routine threw
    bool done = false;           // ended or stopped, frame freed
    int executing = 0;           // resumptions on the stack
};

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const GameClock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the first step at once; returns an empty handle when the routine ended in it.
    RoutineHandle Start(Component* owner, Routine routine, std::string name);
    void Stop(const RoutineHandle& handle);
    void StopNamed(const Component* owner, const std::string& name);
    void StopAll(const Component* owner);
    bool IsRunning(const Component* owner, const std::string& name) const;
    // Resumes every routine whose wait has ended. Called once per frame.
    void Tick();
    // Stops every routine (a scene is being unloaded).
    void Clear();
    int running() const;

    double time() const;
    std::int64_t frame() const;

  private:
    void Resume(const std::shared_ptr<RoutineState>& state, Routine::Handle leaf);
    void Free(RoutineState& state);
    void RequestStop(RoutineState& state);
    bool Due(Routine::promise_type& promise, RoutineState& state);
    // The routines started for owner that are still listed.
    std::vector<std::shared_ptr<RoutineState>> OwnedBy(const Component* owner) const;
    // Drops the routines that are done from the list.
    void Prune();

    const GameClock& clock_;
    std::vector<std::shared_ptr<RoutineState>> states_;
    std::unordered_map<const Component*, int> owners_;  // listed routines by owner
};

}  // namespace lumera
