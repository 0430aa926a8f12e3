#pragma once
// The engine: one frame loop over the current scene and the services every layer reaches.
//
// Order in a frame:
//   1. input and clicks (the platform feeds Input; the interface turns touches into clicks)
//   2. host calls (work posted to the main thread between frames)
//   3. first-frame starts
//   4. per-frame work (Update)
//   5. routines, after finished requests and asset loads have been moved in
//   6. contacts
//   7. late work (LateUpdate)
//   8. destruction, then a pending scene load
//   9. drawing (skipped when nothing asked for a redraw and nothing moved)
// Input's frame is then closed (Input::BeginFrame), ready for the next frame's events.
//
// Starts: a component added before step 3 of a frame (between frames, while a scene is built,
// by a host call, or by another Start) starts in that frame's step 3 and updates in step 4. One
// added later in a frame (by Update, a routine, a contact, LateUpdate, destruction) starts in
// the next frame's step 3. A component of a hidden object starts once it is first shown.
//
// While paused, Step runs only the host calls: no game time passes and nothing updates.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/frame_system.h"
#include "engine/http.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "engine/system_info.h"

namespace lumera {

class RoutineScheduler;
class Camera;
class Renderer;
namespace ui {
class UiSystem;
}

// The logical screen of a window: the interface and the map are laid out on it in logical
// pixels, and `scale` real pixels make one. The picture fills the window, with no bars. A
// landscape window shows the design's screen grown in one direction (never smaller than it);
// a window narrower than 9:14 shows the narrow screen instead (1120 x 1991 for a 1280 x 640
// design, or taller), on which every panel still fits, so that a phone held upright shows its
// text larger. The two rules give the same screen at 9:14.
struct LogicalScreen {
    double width = 1280, height = 640;
    double scale = 1;
};
LogicalScreen FitLogicalScreen(double windowWidth, double windowHeight, double designWidth = 1280,
                               double designHeight = 640);

// Builds a scene's objects when it is loaded.
using SceneBuilder = std::function<void(Scene&)>;

struct EngineServices {
    std::unique_ptr<RenderDevice> render;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<Preferences> prefs;
    SystemInfo system;
    std::string assetRoot;
    std::uint64_t seed = 1;
    // The screen the interface is designed for; the window's logical screen grows from it.
    double logicalWidth = 1280, logicalHeight = 640;
};

class Engine {
  public:
    explicit Engine(EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    GameClock& clock() { return clock_; }
    Input& input() { return input_; }
    Physics& physics() { return physics_; }
    Random& random() { return random_; }
    Preferences& prefs() { return *services_.prefs; }
    const SystemInfo& system() const { return services_.system; }
    HttpClient& http() { return *services_.http; }
    RenderDevice& render() { return *services_.render; }
    AudioDevice& audio() { return *services_.audio; }
    AssetLoader& assets() { return *assets_; }
    RoutineScheduler& routines() { return *routines_; }
    // The interface toolkit; only valid once InstallUi has run.
    ui::UiSystem& ui() { return *uiSystem_; }
    bool hasUi() const { return uiSystem_ != nullptr; }
    template <class T>
    void InstallUi(std::unique_ptr<T> system) {
        uiSystem_ = system.get();
        frameSystem_ = std::make_unique<FrameSystemAdapter<T>>(std::move(system));
    }
    // Any other frame system (tests); it replaces the interface, and ui() is then invalid.
    void SetFrameSystem(std::unique_ptr<FrameSystem> system) {
        uiSystem_ = nullptr;
        frameSystem_ = std::move(system);
    }
    // False when there is no interface.
    bool IsPointerOverUI(ScreenPoint point) const {
        return frameSystem_ && frameSystem_->IsPointerOverUI(point);
    }

    // The window's logical screen (FitLogicalScreen of the output's size), followed at once when
    // the window is resized, and its scale to real pixels.
    LogicalScreen logicalScreen() const;
    double logicalWidth() const { return logicalScreen().width; }
    double logicalHeight() const { return logicalScreen().height; }
    double pixelScale() const { return logicalScreen().scale; }
    Rect logicalViewport() const;  // where the logical screen lies in real pixels: all of them
    // The screen the interface is designed for.
    double designWidth() const { return services_.logicalWidth; }
    double designHeight() const { return services_.logicalHeight; }

    // Scenes by index.
    void RegisterScene(int index, SceneBuilder builder);
    // Loads at the end of the current frame (at once when no frame is running).
    void LoadScene(int index);
    Scene* scene() { return scene_.get(); }

    Camera* mainCamera() const { return mainCamera_; }
    void SetMainCamera(Camera* camera) { mainCamera_ = camera; }

    // Runs fn on the main thread between frames (host calls, store callbacks). Safe from any
    // thread.
    void Post(std::function<void()> fn);

    // One frame of 1/60 s. Returns false once Quit has run.
    bool Step();
    void Draw();
    // Draws again only what lies in a region of the logical screen, over the last picture, and
    // shows only that region; for devices that keep their last picture (keepsPicture).
    void DrawRegion(const Rect& logical);
    // Whether Step draws (on by default); the drive tool draws only for screenshots.
    void SetAutoDraw(bool on) { autoDraw_ = on; }
    void RequestRedraw() { redraw_ = true; }
    bool redrawRequested() const { return redraw_; }

    // The application's life.
    void Pause(bool paused);
    bool paused() const { return paused_; }
    void Quit();

  private:
    struct Posted;
    EngineServices services_;
    GameClock clock_;
    Input input_;
    Physics physics_;
    Random random_;
    std::unique_ptr<AssetLoader> assets_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<FrameSystem> frameSystem_;
    ui::UiSystem* uiSystem_ = nullptr;
    std::unique_ptr<Scene> scene_;
    std::map<int, SceneBuilder> builders_;
    int pendingScene_ = -1;
    bool inFrame_ = false;
    bool paused_ = false;
    bool quit_ = false;
    bool redraw_ = true;
    bool autoDraw_ = true;
    bool loading_ = false;
    std::size_t lastDrawSignature_ = 0;
    // The renderers of the frame being drawn, in drawing order; kept to reuse its memory.
    struct DrawEntry {
        int order;
        double y;
        std::size_t woke;
        Renderer* renderer;
    };
    std::vector<DrawEntry> drawList_;
    void Render(const Rect* region);  // real pixels; nullptr: the whole window
    void DoLoadScene(int index);
    void RunPosted();
    std::size_t WorldSignature() const;
    Camera* mainCamera_ = nullptr;
    std::unique_ptr<Posted> posted_;
};

}  // namespace lumera
