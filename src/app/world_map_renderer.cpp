/*
 * Draws the map view's tiles at the camera's position and tells when they need drawing again. Draw
 * notes how far the painting had come, which Update compares with the present state, and whether
 * each texture could be made, which CoversView reads. Update and Draw wait for the view if it is
 * still being made; CoversView does not.
 */
#include "app/world_map_renderer.h"

#include <chrono>
#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace lumera {

MapViewport ViewportAt(const Engine& engine, Vec3 at, double pixelScale) {
    MapViewport viewport;
    viewport.x = at.x;
    viewport.y = at.y;
    viewport.z = at.z;
    // Rounded to the nearest real pixel: 427 logical pixels at a scale of 1.5 make 641.
    viewport.widthPx = static_cast<int>(std::lround(engine.logicalWidth() * pixelScale));
    viewport.heightPx = static_cast<int>(std::lround(engine.logicalHeight() * pixelScale));
    return viewport;
}

void WorldMapRenderer::Update() {
    if (view.get()->Painted() != paintedAtDraw_) {
        engine().RequestRedraw();
    }
}

// valid() must be asked before wait_for, which may not be called on an empty future; the wait of
// zero only asks whether the view is ready.
bool WorldMapRenderer::CoversView(const Camera& camera, double pixelScale) const {
    using namespace std::chrono_literals;
    // Where a texture could not be made, the last frame left a hole: the view is cleared then.
    return drewAll_ && view.valid() && view.wait_for(0s) == std::future_status::ready &&
           MapView::Covers(ViewportAt(engine(), camera.transform()->position(), pixelScale));
}

bool WorldMapRenderer::Draw(RenderDevice& device, const Camera& camera, double pixelScale) {
    Rect screen = engine().logicalViewport();
    MapView& mapView = *view.get();
    const MapViewport viewport = ViewportAt(engine(), camera.transform()->position(), pixelScale);
    // Read before Frame, so a tile finished during the drawing still differs from this number and
    // brings another redraw.
    paintedAtDraw_ = mapView.Painted();
    textures_.BeginFrame();
    drewAll_ = true;
    for (const MapDrawItem& item : mapView.Frame(viewport)) {
        const TexturePtr& texture = textures_.Get(item, [&] {
            return device.CreateTexture(
                item.image->width, item.image->height,
                reinterpret_cast<const std::uint32_t*>(item.image->rgba.data()));
        });
        if (!texture) {
            drewAll_ = false;
            continue;
        }
        Rect src{double(item.source.x), double(item.source.y), double(item.source.w),
                 double(item.source.h)};
        // Item positions count from the view's corner, so the viewport's origin is added.
        Rect dst{screen.x + item.dest.x, screen.y + item.dest.y, item.dest.w, item.dest.h};
        device.DrawTexture(*texture, src, dst, Color{1, 1, 1, 1});
    }
    if (!drawnInFull_ && mapView.DrawnInFull()) {
        drawnInFull_ = true;
        log::Info("World map drawn in full");
    }
    textures_.Evict();
    return true;
}

}  // namespace lumera
