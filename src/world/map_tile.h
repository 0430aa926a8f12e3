#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/geo.h"

namespace lumera {

class WorldData;

// The drawn map is cut into square tiles of kMapTileSize pixels. Level 0 has two tiles side by
// side covering the whole map; each level down halves the tile's side.
inline constexpr int kMapTileSize = 256;
// Tiles painted at the screen's own scale are as large: a view and its ring of margin hold 35 of
// them at 1280 x 640 (9 MB), where tiles twice the side would hold 30 MB.
inline constexpr int kMapExactTileSize = 256;
inline constexpr int kMapMaxLevel = 17;

struct MapTileKey {
    int level = 0;
    int column = 0;  // from the left (longitude -180)
    int row = 0;     // from the top (latitude 90)

    bool operator==(const MapTileKey&) const = default;
    // Unique among all tiles of all levels.
    std::uint64_t Id() const {
        return (std::uint64_t(level) << 56) | (std::uint64_t(column) << 28) | std::uint64_t(row);
    }
    int Columns() const { return 2 << level; }
    int Rows() const { return 1 << level; }
    MapTileKey Parent() const { return {level - 1, column / 2, row / 2}; }
};

inline double MapTileSide(int level) {
    return 2.0 * kMapHalfHeight / double(1 << level);
}

inline WorldRect MapTileRect(MapTileKey k) {
    const double s = MapTileSide(k.level);
    const double left = -kMapHalfWidth + k.column * s;
    const double top = kMapHalfHeight - k.row * s;
    return {left, top - s, left + s, top};
}

// Pixels in memory order R, G, B, A (SDL_PIXELFORMAT_RGBA32), rows from the top.
struct MapImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct MapPaintOptions {
    bool clouds = true;  // the faint cloud layer seen far out
};

// A square of the map: its top left corner and the size of a texel, in world units, and its
// texels a side.
struct MapArea {
    double left = 0;
    double top = 0;
    double texel = 1;
    int size = kMapTileSize;
};

// Draws a square of the map. Pure and thread-safe: the same area always gives the same pixels,
// and what lies on the ground is fixed in world units, so that neighbouring squares and squares
// drawn at nearby scales agree.
MapImage PaintMapArea(const WorldData& world, const MapArea& area,
                      const MapPaintOptions& options = {});

// Draws one tile of the pyramid.
MapImage PaintMapTile(const WorldData& world, MapTileKey key, const MapPaintOptions& options = {});

}  // namespace lumera
