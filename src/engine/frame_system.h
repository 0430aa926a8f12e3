#pragma once
// A system that takes part in every frame beside the scene: the interface toolkit turns touches
// into clicks before the frame's work and draws over the world after it. The engine talks to it
// only through this, so it can be built and tested without the toolkit.

#include <memory>
#include <type_traits>
#include <utility>

#include "engine/math.h"

namespace lumera {

class Engine;
class RenderDevice;

class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    // Step 1 of a frame: reads Input and delivers clicks.
    virtual void ProcessInput(Engine& engine) = 0;
    // After the world has been drawn.
    virtual void Draw(RenderDevice& device) = 0;
    virtual bool IsPointerOverUI(ScreenPoint point) = 0;
    // Whether the next frame must be drawn even if nothing in the world moved.
    virtual bool NeedsRedraw() { return true; }
    // After NeedsRedraw said yes: whether all that changed since the last draw lies within
    // `region` (logical pixels), which it then sets; false when the whole screen must be drawn.
    virtual bool ChangedRegion(Rect& /*region*/) { return false; }
    // A scene is being unloaded: drop what belongs to it.
    virtual void OnSceneUnloaded() {}
};

// Wraps any class with the three calls (ProcessInput, Draw, IsPointerOverUI), and NeedsRedraw
// and OnSceneUnloaded when it has them.
template <class T>
class FrameSystemAdapter final : public FrameSystem {
  public:
    explicit FrameSystemAdapter(std::unique_ptr<T> system) : system_(std::move(system)) {}
    void ProcessInput(Engine& engine) override { system_->ProcessInput(engine); }
    void Draw(RenderDevice& device) override { system_->Draw(device); }
    bool IsPointerOverUI(ScreenPoint point) override { return system_->IsPointerOverUI(point); }
    bool NeedsRedraw() override {
        if constexpr (requires(T & t) { t.NeedsRedraw(); }) {
            return system_->NeedsRedraw();
        } else {
            return true;
        }
    }
    bool ChangedRegion(Rect& region) override {
        if constexpr (requires(T & t, Rect & r) { t.ChangedRegion(r); }) {
            return system_->ChangedRegion(region);
        } else {
            return false;
        }
    }
    void OnSceneUnloaded() override {
        if constexpr (requires(T & t) { t.OnSceneUnloaded(); }) {
            system_->OnSceneUnloaded();
        }
    }
    T* get() const { return system_.get(); }

  private:
    std::unique_ptr<T> system_;
};

}  // namespace lumera
