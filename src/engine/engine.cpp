/*
 * Runs the frame loop and owns the services, the scene and what works on them. Step advances the
 * clock, lets input, posted calls, scene, routines and physics work in turn, then loads a pending
 * scene and draws if something changed. Whether to draw is decided by a hash of the visible world,
 * the redraw_ flag and the frame system. Scene loads asked for while a frame or another load is
 * running are held in pendingScene_, so objects are not torn down under the code that is using
 * them.
 */
#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <mutex>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/routine_scheduler.h"
#include "engine/sprite.h"

namespace lumera {

// Work handed over from other threads; the mutex guards the queue and nothing else in the engine.
struct Engine::Posted {
    std::mutex mutex;
    std::vector<std::function<void()>> queue;
};

Engine::Engine(EngineServices services)
    : services_(std::move(services)), random_(services_.seed), posted_(std::make_unique<Posted>()) {
    // Each service left null gets a substitute that does without the hardware, network or file, so
    // the accessors can dereference without a check. This has to come before the asset loader is
    // built, since that takes the render device by reference.
    if (!services_.render) {
        services_.render = MakeNullRenderDevice(static_cast<int>(services_.logicalWidth),
                                                static_cast<int>(services_.logicalHeight));
    }
    if (!services_.audio) {
        services_.audio = MakeSilentAudioDevice();
    }
    if (!services_.http) {
        services_.http = MakeOfflineHttpClient();
    }
    if (!services_.prefs) {
        services_.prefs = std::make_unique<Preferences>(std::string());
    }
    assets_ = std::make_unique<AssetLoader>(services_.assetRoot, *services_.render);
    routines_ = std::make_unique<RoutineScheduler>(clock_);
}

Engine::~Engine() {
    routines_->Clear();
    services_.http->CancelAll();
    scene_.reset();
    // Cleared a second time because objects may start routines while they are being destroyed, and
    // those would otherwise outlive the scene.
    routines_->Clear();
    physics_.Clear();
    frameSystem_.reset();
    uiSystem_ = nullptr;
    assets_.reset();
}

LogicalScreen FitLogicalScreen(double windowWidth, double windowHeight, double designWidth,
                               double designHeight) {
    // Sizes below one pixel count as one, so the scale is never zero and the divisions below are
    // valid.
    const double w = std::max(1.0, windowWidth), h = std::max(1.0, windowHeight);
    // The narrow screen, 9:16 and seven eighths of the design's width across: the widest panels
    // and cards still fit it.
    const double narrowWidth = designWidth * 7 / 8, narrowHeight = narrowWidth * 16 / 9;
    const double wide = std::min(w / designWidth, h / designHeight);
    const double narrow = std::min(w / narrowWidth, h / narrowHeight);
    LogicalScreen screen;
    // The larger scale gives the smaller logical screen and so the larger picture. For a 1280 x
    // 640 design, a 1920 x 1080 window has wide 1.5 and narrow 0.54, giving 1280 x 720. A 1080 x
    // 1920 window has wide 0.84 and narrow 0.96, giving 1120 x 1991.
    screen.scale = std::max(wide, narrow);
    screen.width = w / screen.scale;
    screen.height = h / screen.scale;
    return screen;
}

LogicalScreen Engine::logicalScreen() const {
    return FitLogicalScreen(services_.render->width(), services_.render->height(),
                            services_.logicalWidth, services_.logicalHeight);
}

Rect Engine::logicalViewport() const {
    return {0, 0, double(services_.render->width()), double(services_.render->height())};
}

void Engine::RegisterScene(int index, SceneBuilder builder) {
    builders_[index] = std::move(builder);
}

void Engine::LoadScene(int index) {
    // Only the index is kept, so of several requests in one frame the last one wins.
    if (inFrame_ || loading_) {
        pendingScene_ = index;
        return;
    }
    DoLoadScene(index);
}

void Engine::DoLoadScene(int index) {
    auto it = builders_.find(index);
    // An unknown index leaves the current scene running untouched.
    if (it == builders_.end()) {
        log::Error("LoadScene: no scene " + std::to_string(index));
        return;
    }
    loading_ = true;
    // Nothing of the old scene survives: its routines, pending replies, objects and contacts.
    routines_->Clear();
    services_.http->CancelAll();
    if (frameSystem_) {
        frameSystem_->OnSceneUnloaded();
    }
    scene_.reset();
    routines_->Clear();
    physics_.Clear();
    // Reset before the new scene is built: Camera::Awake takes the role of main camera only when
    // this is null.
    mainCamera_ = nullptr;
    scene_ = std::make_unique<Scene>(*this, index);
    // A copy is run, so the builder stays alive even if it registers another one for the same
    // index.
    SceneBuilder build = it->second;
    build(*scene_);
    loading_ = false;
    redraw_ = true;
    // A builder that itself calls LoadScene has only set pendingScene_, because loading_ was true.
    // That scene is loaded now, once the first is complete.
    if (pendingScene_ >= 0 && !inFrame_) {
        int next = std::exchange(pendingScene_, -1);
        DoLoadScene(next);
    }
}

void Engine::Post(std::function<void()> fn) {
    std::lock_guard lock(posted_->mutex);
    posted_->queue.push_back(std::move(fn));
}

void Engine::RunPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(posted_->mutex);
        // The queue is emptied under the lock but run outside it. A call may therefore Post again
        // without deadlocking, and its work waits for the next RunPosted.
        work.swap(posted_->queue);
    }
    for (auto& fn : work) {
        // One failing call is logged and the rest still run.
        try {
            fn();
        } catch (const std::exception& e) {
            log::Error(std::string("A posted call threw: ") + e.what());
        }
    }
}

bool Engine::Step() {
    if (quit_) {
        return false;
    }
    // From here until it is cleared, LoadScene only notes the index.
    inFrame_ = true;
    if (paused_) {
        RunPosted();
        inFrame_ = false;
        input_.BeginFrame();
        return !quit_;
    }
    clock_.Advance();
    if (frameSystem_) {
        frameSystem_->ProcessInput(*this);  // 1
    }
    RunPosted();  // 2
    if (scene_) {
        scene_->RunStarts();   // 3
        scene_->RunUpdates();  // 4
    }
    services_.http->Poll();  // 5
    assets_->Poll();
    routines_->Tick();
    physics_.Step();  // 6
    if (scene_) {
        scene_->RunLateUpdates();  // 7
        scene_->RunDestruction();  // 8
    }
    inFrame_ = false;
    if (pendingScene_ >= 0) {
        DoLoadScene(std::exchange(pendingScene_, -1));
    }
    input_.BeginFrame();
    if (autoDraw_ && !quit_) {  // 9
        // Measured after all the frame's work and any scene load, so it describes what is about to
        // be drawn.
        std::size_t signature = WorldSignature();
        const bool world = redraw_ || signature != lastDrawSignature_;
        if (world || (frameSystem_ && frameSystem_->NeedsRedraw())) {
            // When only a part of the interface moved (a hint's hand, a spinner) and the device
            // keeps its last picture, only that part is drawn again and shown.
            Rect region;
            // When world is false, the condition above can only have held through frameSystem_, so
            // the pointer is not null here.
            if (!world && services_.render->keepsPicture() && frameSystem_->ChangedRegion(region)) {
                DrawRegion(region);
            } else {
                Draw();
            }
            // Drawing moves nothing: the world it showed is the one just measured.
            lastDrawSignature_ = signature;
        }
    }
    return !quit_;
}

namespace {
// The shifted copies of h make the result depend on order, so two values that swap places normally
// change the signature.
void Mix(std::size_t& h, double v) {
    h ^= std::hash<double>{}(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}
}  // namespace

std::size_t Engine::WorldSignature() const {
    // What the world would show: a change in any of it calls for a new picture.
    std::size_t h = 0;
    Mix(h, services_.render->width());
    Mix(h, services_.render->height());
    if (mainCamera_ != nullptr) {
        Vec3 p = mainCamera_->transform()->position();
        Mix(h, p.x);
        Mix(h, p.y);
        Mix(h, p.z);
    }
    if (!scene_) {
        return h;
    }
    for (const Renderer* r : scene_->renderers()) {
        if (!r->isActiveAndEnabled()) {
            continue;
        }
        const Transform* t = r->transform();
        Vec3 p = t->position();
        Vec3 s = t->lossyScale();
        // The address stands for the object itself, so showing, hiding or replacing a renderer
        // alters the hash even where the other values agree.
        Mix(h, static_cast<double>(reinterpret_cast<std::uintptr_t>(r)));
        for (double v : {p.x, p.y, p.z, s.x, s.y, t->rotation(), double(r->sortingOrder)}) {
            Mix(h, v);
        }
        // A renderer of any other kind is measured by its place, scale, rotation and order alone;
        // a change in the rest of its state does not alter the signature.
        if (const auto* sr = dynamic_cast<const SpriteRenderer*>(r)) {
            Mix(h, static_cast<double>(reinterpret_cast<std::uintptr_t>(sr->sprite.get())));
            for (double v : {double(sr->color.r), double(sr->color.g), double(sr->color.b),
                             double(sr->color.a), sr->size.x, sr->size.y, double(sr->flipX)}) {
                Mix(h, v);
            }
        } else if (const auto* wt = dynamic_cast<const WorldText*>(r)) {
            h ^= std::hash<std::string>{}(wt->text) + (h << 6);
            Mix(h, wt->style.size);
            Mix(h, wt->style.color.a);
        }
    }
    return h;
}

void Engine::Draw() {
    Render(nullptr);
}

void Engine::DrawRegion(const Rect& logical) {
    // Logical pixels to real ones, grown to whole pixels, within the output.
    const Rect view = logicalViewport();
    const double scale = pixelScale();
    RenderDevice& device = *services_.render;
    // The near edges round down and the far edges up, so partly touched pixels are included. At
    // scale 1.5, a region from 10.5 to 15.5 covers real pixels 15 to 24.
    const double x0 = std::max(0.0, std::floor(view.x + logical.x * scale));
    const double y0 = std::max(0.0, std::floor(view.y + logical.y * scale));
    const double x1 =
        std::min(double(device.width()), std::ceil(view.x + (logical.x + logical.w) * scale));
    const double y1 =
        std::min(double(device.height()), std::ceil(view.y + (logical.y + logical.h) * scale));
    // A region wholly outside the output gets size zero instead of a negative one.
    const Rect region{x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
    Render(&region);
}

void Engine::Render(const Rect* region) {
    // Cleared first: a renderer still waiting for its pictures asks for the next frame here.
    redraw_ = false;
    RenderDevice& device = *services_.render;
    device.SetRegion(region);
    device.SetClip(nullptr);
    Rect view = logicalViewport();
    const bool world = scene_ && mainCamera_ != nullptr && mainCamera_->isActiveAndEnabled();
    const double scale = pixelScale();
    // The list is rebuilt only in this branch. Without a world it may still hold renderers of an
    // earlier frame, so later uses test world first.
    if (world) {
        // Back to front: sorting order, then north before south; ties keep their wake order.
        // Each renderer's place is worked out once, not in every comparison.
        drawList_.clear();
        const auto& renderers = scene_->renderers();
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            Renderer* r = renderers[i];
            if (r->isActiveAndEnabled()) {
                drawList_.push_back({r->sortingOrder, r->transform()->position().y, i, r});
            } else {
                // Inactive renderers never reach the draw loop that sets the flag, so it is
                // cleared here.
                r->SetVisibleFlag(false);
            }
        }
        std::sort(drawList_.begin(), drawList_.end(), [](const DrawEntry& a, const DrawEntry& b) {
            if (a.order != b.order) {
                return a.order < b.order;
            }
            if (a.y != b.y) {
                return a.y > b.y;
            }
            // std::sort does not keep equal elements in order, so the index settles ties;
            // otherwise overlapping sprites could swap between frames.
            return a.woke < b.woke;
        });
    }
    // The camera's background fills the window, unless what is drawn first covers it (the map
    // does, once the view lies within it): each pixel is then written once.
    const bool covered =
        world && !drawList_.empty() && drawList_.front().renderer->CoversView(*mainCamera_, scale);
    if (!covered) {
        device.Clear(mainCamera_ != nullptr ? mainCamera_->background : Color{0, 0, 0, 1});
    }
    if (world) {
        device.SetClip(&view);
        for (const DrawEntry& e : drawList_) {
            e.renderer->SetVisibleFlag(e.renderer->Draw(device, *mainCamera_, scale));
        }
        device.SetClip(nullptr);
    }
    if (frameSystem_) {
        frameSystem_->Draw(device);
    }
    device.SetRegion(nullptr);
    if (region != nullptr) {
        device.PresentRegion(*region);
    } else {
        device.Present();
    }
}

void Engine::Pause(bool paused) {
    // Repeating the current state does nothing, so the scene hears of each change once.
    if (paused_ == paused) {
        return;
    }
    paused_ = paused;
    services_.audio->PauseAll(paused);
    if (scene_) {
        scene_->BroadcastPause(paused);
    }
    if (paused) {
        services_.prefs->Save();
    }
    redraw_ = true;
}

void Engine::Quit() {
    if (quit_) {
        return;
    }
    if (scene_) {
        // Objects are told before the save, so preferences they set in response are written too.
        scene_->BroadcastQuit();
    }
    services_.prefs->Save();
    quit_ = true;
}

}  // namespace lumera
