#pragma once
// The world map under the main camera: the map view's tiles, drawn as textures kept per tile.

#include <cstdint>
#include <future>
#include <memory>

#include "engine/render.h"
#include "engine/sprite.h"
#include "world/map_view.h"

namespace lumera {

class Engine;

// The map view is made on a thread of its own as soon as the world data is read and the local
// service runs, while the window opens (it paints its coarsest tiles first), so that the scene
// opens at once; whoever needs it first waits for what is left. (Made before the service starts,
// it would take the processor from that start and show the logo later.)
using MapViewFuture = std::shared_future<std::shared_ptr<MapView>>;

// The map view of a camera at `at`, in real pixels.
MapViewport ViewportAt(const Engine& engine, Vec3 at, double pixelScale);

// Draws the world map's tiles under the camera. Says "World map drawn in full" in the log the
// first time a frame shows every part of its view at the view's own detail.
class WorldMapRenderer : public Renderer {
  public:
    MapViewFuture view;

    // While tiles are being painted, the map is drawn again each time one is done, the last one
    // too, and only then: a frame drawn between two changes no pixel, and would take the
    // processor from the painting.
    void Update() override;
    bool Draw(RenderDevice& device, const Camera& camera, double pixelScale) override;
    bool CoversView(const Camera& camera, double pixelScale) const override;

  private:
    // The textures of a view and its margin with room to spare, so that a short pan back
    // finds its textures made.
    static constexpr std::size_t kTextureBytes = 12u << 20;
    MapTextureCache<TexturePtr> textures_{kTextureBytes};
    bool drawnInFull_ = false;
    bool drewAll_ = false;  // whether the last frame made a texture of every item
    std::uint64_t paintedAtDraw_ = 0;
};

}  // namespace lumera
