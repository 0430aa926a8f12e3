/*
 * Turns polygon edges into per-row changes of coverage that Consume later sums from left to right.
 * AddEdge drops edges that cannot matter, cuts the rest at the left and right sides of the buffer
 * and passes each part to AddInside, which clips it to the rows and writes into acc_. Both rely on
 * closed outlines: the signed changes of opposite sides must cancel for the sum to return to zero
 * past the shape.
 */
#include "world/coverage_raster.h"

#include <algorithm>
#include <cmath>

namespace lumera {

// Each row has two spare columns because an edge clamped to x = width writes at width and width +
// 1. The row range starts reversed, so Consume visits nothing until an edge widens it.
CoverageRaster::CoverageRaster(int width, int height)
    : width_(width),
      height_(height),
      stride_(width + 2),
      acc_(static_cast<std::size_t>(stride_) * height, 0.0f),
      minRow_(height),
      maxRow_(-1) {}

void CoverageRaster::AddEdge(double x0, double y0, double x1, double y1) {
    if (y0 == y1)
        return;
    if ((y0 <= 0 && y1 <= 0) || (y0 >= height_ && y1 >= height_))
        return;
    // Right of the buffer an edge only feeds the column past its end.
    if (x0 >= width_ && x1 >= width_)
        return;
    // Split where the edge leaves the buffer sideways; the parts beyond an edge of the buffer
    // keep their vertical extent on that edge, which is all that matters to the pixels inside.
    const double w = width_;
    double ts[4] = {0, 0, 0, 0};
    int n = 1;
    if (x0 != x1) {
        // With width 10, an edge from x = -5 to 15 is cut at t = 0.25 and 0.75. The outer parts
        // clamp to vertical lines at x = 0 and x = 10.
        double cuts[2] = {(0.0 - x0) / (x1 - x0), (w - x0) / (x1 - x0)};
        if (cuts[0] > cuts[1])
            std::swap(cuts[0], cuts[1]);
        for (double t : cuts) {
            if (t > 0 && t < 1)
                ts[n++] = t;
        }
    }
    ts[n++] = 1;
    for (int i = 0; i + 1 < n; ++i) {
        const double ta = ts[i];
        const double tb = ts[i + 1];
        const double ax = std::clamp(x0 + (x1 - x0) * ta, 0.0, w);
        const double bx = std::clamp(x0 + (x1 - x0) * tb, 0.0, w);
        AddInside(ax, y0 + (y1 - y0) * ta, bx, y0 + (y1 - y0) * tb);
    }
}

void CoverageRaster::AddInside(double x0, double y0, double x1, double y1) {
    if (y0 == y1)
        return;
    // The sign records the direction before the swap: downward edges add and upward ones subtract.
    float dir = 1.0f;
    if (y0 > y1) {
        dir = -1.0f;
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const double dxdy = (x1 - x0) / (y1 - y0);
    double x = x0;
    if (y0 < 0) {
        // y0 is negative here, so this moves x along the edge to row 0: y0 = -2 with dxdy = 0.5
        // adds 1.
        x -= y0 * dxdy;
        y0 = 0;
    }
    y1 = std::min(y1, static_cast<double>(height_));
    if (y0 >= y1)
        return;
    const int rowStart = static_cast<int>(y0);
    const int rowEnd = static_cast<int>(std::ceil(y1));
    minRow_ = std::min(minRow_, rowStart);
    maxRow_ = std::max(maxRow_, rowEnd - 1);
    for (int y = rowStart; y < rowEnd; ++y) {
        float* line = acc_.data() + static_cast<std::size_t>(y) * stride_;
        const double dy = std::min(y + 1.0, y1) - std::max(static_cast<double>(y), y0);
        // Clamping stops accumulated rounding from carrying x, and so the column index, out of the
        // row.
        const double xnext = std::clamp(x + dxdy * dy, 0.0, static_cast<double>(width_));
        const float d = static_cast<float>(dy) * dir;
        const double xa = std::min(x, xnext);
        const double xb = std::max(x, xnext);
        const double xaFloor = std::floor(xa);
        const int ia = static_cast<int>(xaFloor);
        const int ibCeil = static_cast<int>(std::ceil(xb));
        if (ibCeil <= ia + 1) {
            // The edge stays within one pixel column on this row.
            const float xmf = static_cast<float>(0.5 * (x + xnext) - xaFloor);
            line[ia] += d - d * xmf;
            line[ia + 1] += d * xmf;
        } else {
            // The edge crosses several columns, so its change is spread over them and still totals
            // d. From x = 0.5 to 2.5 over a full row, columns 0 to 3 get 0.0625, 0.4375, 0.4375
            // and 0.0625, which sum to 0.0625, 0.5, 0.9375 and 1.
            const double s = 1.0 / (xb - xa);
            const double xaFrac = xa - xaFloor;
            const double a0 = 0.5 * s * (1 - xaFrac) * (1 - xaFrac);
            const double xbFrac = xb - ibCeil + 1;
            const double am = 0.5 * s * xbFrac * xbFrac;
            line[ia] += static_cast<float>(d * a0);
            if (ibCeil == ia + 2) {
                line[ia + 1] += static_cast<float>(d * (1 - a0 - am));
            } else {
                const double a1 = s * (1.5 - xaFrac);
                line[ia + 1] += static_cast<float>(d * (a1 - a0));
                for (int xi = ia + 2; xi < ibCeil - 1; ++xi)
                    line[xi] += static_cast<float>(d * s);
                const double a2 = a1 + (ibCeil - ia - 3) * s;
                line[ibCeil - 1] += static_cast<float>(d * (1 - a2 - am));
            }
            line[ibCeil] += static_cast<float>(d * am);
        }
        x = xnext;
    }
}

}  // namespace lumera
