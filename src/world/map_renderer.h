#pragma once
// The world map drawn in the scene: the view's tiles under the camera, a texture kept per tile.

#include <future>
#include <memory>

#include "engine/sprite.h"
#include "world/map_view.h"

namespace lumera {

class Engine;

// The map view of a camera at `at`, in real pixels.
MapViewport MapViewportAt(const Engine& engine, Vec3 at, double pixelScale);

// The map view may be made on a thread of its own (it paints its coarsest tiles first), so that
// a scene opens at once; whoever needs it first waits for what is left.
using MapViewFuture = std::shared_future<std::shared_ptr<MapView>>;

// Draws the world map's tiles under the camera, keeping a texture per tile.
class WorldMapRenderer : public Renderer {
  public:
    MapViewFuture view;

    bool Draw(RenderDevice& device, const Camera& camera, double pixelScale) override;
    bool CoversView(const Camera& camera, double pixelScale) const override;

  private:
    // The textures of a view and its margin with room to spare, so that a short pan back
    // finds its textures made.
    static constexpr std::size_t kTextureBytes = 12u << 20;
    MapTextureCache<TexturePtr> textures_{kTextureBytes};
    bool drawnInFull_ = false;
    bool drewAll_ = false;  // whether the last frame made a texture of every item
};

}  // namespace lumera
