#pragma once

// The map camera looks straight down at the map plane from a negative z.

#include <cmath>
#include <numbers>

#include "world/geo.h"

namespace lumera {

inline constexpr double kMapCameraVerticalFovDegrees = 11.048;

// What the map camera sees: its position and the screen it draws on.
struct MapViewport {
    double x = 0;
    double y = 0;
    double z = -4800;  // height; more negative is higher
    int widthPx = 1280;
    int heightPx = 640;

    // World units seen from the top of the screen to the bottom.
    double VisibleHeight() const {
        return 2.0 * std::abs(z) *
               std::tan(kMapCameraVerticalFovDegrees * 0.5 * std::numbers::pi / 180.0);
    }
    double PixelsPerUnit() const { return heightPx / VisibleHeight(); }
    WorldRect Visible() const {
        const double h = VisibleHeight() * 0.5;
        const double w = h * widthPx / heightPx;
        return {x - w, y - h, x + w, y + h};
    }
    // Screen pixels from the top left of the screen.
    double ScreenX(double worldX) const { return widthPx * 0.5 + (worldX - x) * PixelsPerUnit(); }
    double ScreenY(double worldY) const { return heightPx * 0.5 - (worldY - y) * PixelsPerUnit(); }
};

}  // namespace lumera
