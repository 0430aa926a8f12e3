#pragma once
// The desktop window: opens it, feeds the engine's input from SDL's events each frame, turns
// minimising into a pause and closing into a quit, and paces frames at 60 Hz, sleeping while
// nothing happens.

#include <map>
#include <memory>
#include <string>

#include "platform/touch_feeder.h"

struct SDL_Window;
union SDL_Event;

namespace lumera {

class Engine;
class SdlRenderDevice;

struct WindowOptions {
    int width = 1280, height = 640;
    std::string title = "Lumera";
};

class SdlPlatform {
  public:
    // Opens the window and its renderer; null with a one-line reason when there is no display.
    static std::unique_ptr<SdlPlatform> Open(const WindowOptions& options, std::string& error);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // The window's drawing device, handed once to the engine's services. The platform keeps
    // using it to map window points; the engine must not outlive the platform.
    std::unique_ptr<SdlRenderDevice> TakeRenderDevice();

    // Runs frames until the engine quits.
    void Run(Engine& engine);

    SDL_Window* window() const { return window_; }

  private:
    SdlPlatform() = default;
    void Handle(const SDL_Event& event, Engine& engine);
    ScreenPoint ToLogical(Engine& engine, double windowX, double windowY) const;
    int FingerFor(long long sdlFinger, bool create);

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderDevice> ownDevice_;
    SdlRenderDevice* device_ = nullptr;
    TouchFeeder feeder_;
    bool mouseDown_ = false;
    bool minimised_ = false;
    ScreenPoint pointer_;
    std::map<long long, int> fingers_;  // SDL finger id -> engine finger id
    int nextFinger_ = 1;
};

}  // namespace lumera
