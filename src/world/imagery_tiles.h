#pragma once

// Addresses and placement of web-map imagery tiles (the usual x, y, zoom scheme: Web Mercator
// rows, row 0 at the top) over the map.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render.h"
#include "world/geo.h"

namespace lumera {

// The first and last imagery zooms the map asks for.
inline constexpr int kImageryMinZoom = 4;
inline constexpr int kImageryMaxZoom = 16;

// World-y edges of the 16 Web Mercator rows of zoom 4, from the bottom. Rows of deeper zooms are
// equal slices of a zoom-4 row.
inline constexpr std::array<double, 17> kImageryRowEdges{
    -472.50074, -459.30722, -439.83525, -411.21432, -369.51235, -309.86407, -227.6603, -121.9,   0,
    121.9,      227.6603,   309.86407,  369.51235,  411.21432,  439.83525,  459.30722, 472.50074};

struct ImageryTile {
    int x = 0;  // column, 0 at longitude -180
    int y = 0;  // row, 0 at the top of the map
    int zoom = 0;
    WorldPoint centre;
    double width = 0;   // world units
    double height = 0;  // world units
};

// The address of a tile: the template with {z}, {x} and {y} replaced. Other text is kept.
std::string ImageryTileAddress(std::string_view urlTemplate, int x, int y, int zoom);

// The imagery zoom for a camera height (negative; more negative is higher).
int ImageryZoomForHeight(double cameraZ);

// The camera height nearest the map at which a zoom is still asked for (the lower edge of its
// band of heights); `closest` is the camera's own limit, which bounds the deepest zoom.
double ImageryNearestHeight(int zoom, double closest);

// Shrinks a decoded tile to at most w x h pixels, each side on its own, averaging the pixels each
// new one covers (weighted by their opacity): a tile is never drawn larger than its band's
// nearest height shows it, and pixels beyond that are memory that no frame shows. A side already
// within its bound is kept.
void ShrinkImagery(RenderDevice::Image& image, int w, int h);

// Width in world units of a column at a zoom: 2000 / 2^zoom.
double ImageryTileWidth(int zoom);

// The tiles of one zoom that cover a view (with one tile of margin on every side), columns first
// to the right of the camera then to the left, rows upward then downward from the row edge
// nearest the camera. Columns outside the map are left out.
std::vector<ImageryTile> ImageryTilesForView(const WorldRect& view, WorldPoint camera, int zoom);

}  // namespace lumera
