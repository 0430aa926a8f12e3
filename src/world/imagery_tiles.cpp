#include "world/imagery_tiles.h"

#include <cmath>
#include <cstdlib>

namespace lumera {

std::string ImageryTileAddress(std::string_view urlTemplate, int x, int y, int zoom) {
    std::string out;
    out.reserve(urlTemplate.size() + 16);
    for (std::size_t i = 0; i < urlTemplate.size(); ++i) {
        if (urlTemplate[i] == '{' && i + 2 < urlTemplate.size() && urlTemplate[i + 2] == '}') {
            const char key = urlTemplate[i + 1];
            const int* value = key == 'x' ? &x : key == 'y' ? &y : key == 'z' ? &zoom : nullptr;
            if (value != nullptr) {
                out += std::to_string(*value);
                i += 2;
                continue;
            }
        }
        out += urlTemplate[i];
    }
    return out;
}

int ImageryZoomForHeight(double z) {
    struct Step {
        double below;
        int zoom;
    };
    static constexpr Step kSteps[] = {{-1850, 4}, {-950, 5},  {-480, 6},   {-220, 7},
                                      {-120, 8},  {-60, 9},   {-27, 10},   {-14, 11},
                                      {-8, 12},   {-3.7, 13}, {-1.78, 14}, {-0.92, 15}};
    for (const Step& s : kSteps) {
        if (z < s.below)
            return s.zoom;
    }
    return kImageryMaxZoom;
}

double ImageryTileWidth(int zoom) {
    return 2.0 * kMapHalfWidth / std::ldexp(1.0, zoom);
}

std::vector<ImageryTile> ImageryTilesForView(const WorldRect& view, WorldPoint camera, int zoom) {
    const int n = 1 << std::max(0, zoom - kImageryMinZoom);  // rows per zoom-4 row
    const double share = 1.0 / n;

    // The row edge nearest the camera; on a tie the lower one.
    std::size_t c = 0;
    for (std::size_t i = 1; i < kImageryRowEdges.size(); ++i) {
        if (std::abs(kImageryRowEdges[i] - camera.y) < std::abs(kImageryRowEdges[c] - camera.y))
            c = i;
    }

    struct Row {
        double centre;
        double height;
        int index;
    };
    std::vector<Row> rows;
    const auto use = [&](double centre, double h, int index) {
        if (view.bottom - h < centre && centre < view.top + h)
            rows.push_back({centre, h, index});
    };
    for (std::size_t j = c; j + 1 < kImageryRowEdges.size() && kImageryRowEdges[j] <= view.top;
         ++j) {
        const double h = (kImageryRowEdges[j + 1] - kImageryRowEdges[j]) * share;
        for (int k = 0; k < n; ++k) {
            use(kImageryRowEdges[j] + h / 2 + k * h, h, n * (16 - static_cast<int>(j)) - 1 - k);
        }
    }
    for (std::size_t e = c; e >= 1 && kImageryRowEdges[e] >= view.bottom; --e) {
        const double h = (kImageryRowEdges[e] - kImageryRowEdges[e - 1]) * share;
        for (int i = 0; i < n; ++i) {
            use(kImageryRowEdges[e] - h / 2 - i * h, h, n * (16 - static_cast<int>(e)) + i);
        }
    }

    const double w = ImageryTileWidth(zoom);
    const double r = w * std::round(camera.x / w);  // std::round takes halves away from zero
    std::vector<double> columns;
    for (double centre = r + w / 2; centre <= view.right + w; centre += w)
        columns.push_back(centre);
    for (double centre = r - w / 2; centre >= view.left - w; centre -= w)
        columns.push_back(centre);

    std::vector<ImageryTile> tiles;
    for (double centre : columns) {
        if (!(centre > -kMapHalfWidth && centre < kMapHalfWidth))
            continue;
        const int x = static_cast<int>((centre + kMapHalfWidth - w / 2) / w);
        for (const Row& row : rows)
            tiles.push_back({x, row.index, zoom, {centre, row.centre, 0}, w, row.height});
    }
    return tiles;
}

}  // namespace lumera
