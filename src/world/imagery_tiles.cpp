/*
 * Chooses, addresses, places and shrinks imagery tiles. The two height functions read one table in
 * opposite directions, so a change to kSteps moves both the zoom choice and the nearest height of
 * each band. ImageryTilesForView works outward from the camera, which puts nearer rows and columns
 * ahead of farther ones on each side. ShrinkImagery works on decoded pixels alone and needs no
 * placement data.
 */
#include "world/imagery_tiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace lumera {

// Works in one pass, so inserted numbers are not scanned again. A placeholder may occur
// repeatedly, and an unknown one such as {q} is copied unchanged.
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

namespace {

// Entries must stay ordered from high to low, since the first match wins. A height of -1000 fails
// -1850 but passes -950, giving zoom 5; exactly -950 falls through to zoom 6.
struct Step {
    double below;
    int zoom;
};
// Zooms by camera height: each is asked for below the last step's height and above its own.
constexpr Step kSteps[] = {{-1850, 4}, {-950, 5}, {-480, 6}, {-220, 7},  {-120, 8},   {-60, 9},
                           {-27, 10},  {-14, 11}, {-8, 12},  {-3.7, 13}, {-1.78, 14}, {-0.92, 15}};

// For each of `to` pixels, the `from` pixels it covers and how much of each (summing to 1).
struct Cover {
    int first = 0;
    std::vector<float> weights;
};
// Shrinking 5 pixels to 2 gives a step of 2.5: the first cover starts at 0 with weights 0.4, 0.4,
// 0.2 and the second at 2 with 0.2, 0.4, 0.4. The shared middle pixel is split between them.
std::vector<Cover> Covers(int from, int to) {
    std::vector<Cover> covers(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double begin = i * step, end = (i + 1) * step;
        Cover& c = covers[static_cast<std::size_t>(i)];
        c.first = static_cast<int>(begin);
        // The test against `from` keeps a rounded-up end from reaching past the last source pixel.
        for (int j = c.first; j < from && j < end; ++j) {
            const double part = std::min<double>(end, j + 1) - std::max<double>(begin, j);
            c.weights.push_back(static_cast<float>(part / step));
        }
    }
    return covers;
}

}  // namespace

int ImageryZoomForHeight(double z) {
    for (const Step& s : kSteps) {
        if (z < s.below)
            return s.zoom;
    }
    return kImageryMaxZoom;
}

// Heights are negative, so std::min picks the higher position: zoom 15 with a limit of -1.5 gives
// -1.5, not -0.92. A zoom outside the table, such as 16, gets the limit itself.
double ImageryNearestHeight(int zoom, double closest) {
    for (const Step& s : kSteps) {
        if (s.zoom == zoom)
            return std::min(s.below, closest);
    }
    return closest;
}

void ShrinkImagery(RenderDevice::Image& image, int w, int h) {
    // The inner max keeps the clamp bounds in order even for an empty image, which the next test
    // then leaves untouched.
    w = std::clamp(w, 1, std::max(1, image.w));
    h = std::clamp(h, 1, std::max(1, image.h));
    if (image.w <= 0 || image.h <= 0 || (w == image.w && h == image.h) ||
        image.rgba.size() < static_cast<std::size_t>(image.w) * image.h) {
        return;
    }
    // Opacity-weighted colour sums, across each row first, then down each column.
    const std::vector<Cover> across = Covers(image.w, w), down = Covers(image.h, h);
    std::vector<float> rows(static_cast<std::size_t>(w) * image.h * 4, 0.0f);
    for (int y = 0; y < image.h; ++y) {
        const auto* in = reinterpret_cast<const std::uint8_t*>(
            image.rgba.data() + static_cast<std::size_t>(y) * image.w);
        float* out = rows.data() + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const Cover& c = across[static_cast<std::size_t>(x)];
            for (std::size_t k = 0; k < c.weights.size(); ++k) {
                const std::uint8_t* p = in + (c.first + static_cast<int>(k)) * 4;
                // Weighting by opacity keeps the hidden colour of transparent pixels out of the
                // average.
                const float a = c.weights[k] * p[3];
                out[x * 4 + 0] += a * p[0];
                out[x * 4 + 1] += a * p[1];
                out[x * 4 + 2] += a * p[2];
                out[x * 4 + 3] += a;
            }
        }
    }
    std::vector<std::uint32_t> shrunk(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const Cover& c = down[static_cast<std::size_t>(y)];
        auto* out =
            reinterpret_cast<std::uint8_t*>(shrunk.data() + static_cast<std::size_t>(y) * w);
        for (int x = 0; x < w; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < c.weights.size(); ++k) {
                const float* p =
                    rows.data() +
                    (static_cast<std::size_t>(c.first + static_cast<int>(k)) * w + x) * 4;
                for (int ch = 0; ch < 4; ++ch)
                    sum[ch] += c.weights[k] * p[ch];
            }
            // Dividing by the summed opacity undoes the weighting. An opaque 200 averaged equally
            // with a fully transparent pixel gives opacity 127.5 and colour 200, not 100; with no
            // opacity at all the colour becomes black.
            const float alpha = sum[3];
            for (int ch = 0; ch < 3; ++ch) {
                const float v = alpha > 0 ? sum[ch] / alpha : 0.0f;
                out[x * 4 + ch] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
            }
            out[x * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 255.0f)));
        }
    }
    // The size changes only now because the loops above still index the old pixels by it.
    image.w = w;
    image.h = h;
    image.rgba = std::move(shrunk);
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
    // A centre may lie up to one row height outside the view, which provides the vertical margin.
    const auto use = [&](double centre, double h, int index) {
        if (view.bottom - h < centre && centre < view.top + h)
            rows.push_back({centre, h, index});
    };
    for (std::size_t j = c; j + 1 < kImageryRowEdges.size() && kImageryRowEdges[j] <= view.top;
         ++j) {
        const double h = (kImageryRowEdges[j + 1] - kImageryRowEdges[j]) * share;
        for (int k = 0; k < n; ++k) {
            // Edges count from the bottom but tile rows from the top, hence the reversal. At zoom
            // 5 (n = 2), the slices above the equator edge, j = 8, get rows 15 and 14.
            use(kImageryRowEdges[j] + h / 2 + k * h, h, n * (16 - static_cast<int>(j)) - 1 - k);
        }
    }
    // Stopping at 1 keeps e - 1 within the array and the unsigned counter from wrapping.
    for (std::size_t e = c; e >= 1 && kImageryRowEdges[e] >= view.bottom; --e) {
        const double h = (kImageryRowEdges[e] - kImageryRowEdges[e - 1]) * share;
        for (int i = 0; i < n; ++i) {
            use(kImageryRowEdges[e] - h / 2 - i * h, h, n * (16 - static_cast<int>(e)) + i);
        }
    }

    const double w = ImageryTileWidth(zoom);
    // This is the column edge nearest the camera. At zoom 4 columns are 125 wide, so camera x = 70
    // gives r = 125, with first centres 187.5 to the right and 62.5 to the left.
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
        // Takes the column's left edge: centre 62.5 at zoom 4 gives (62.5 + 1000 - 62.5) / 125 =
        // 8.
        const int x = static_cast<int>((centre + kMapHalfWidth - w / 2) / w);
        for (const Row& row : rows)
            tiles.push_back({x, row.index, zoom, {centre, row.centre, 0}, w, row.height});
    }
    return tiles;
}

}  // namespace lumera
