#pragma once
// Coordinate types. World positions are doubles; screen points are logical pixels of the
// window's logical screen (1280 x 640 or larger), from the top left, y down.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace lumera {

using Vec2 = glm::dvec2;
using Vec3 = glm::dvec3;
using Vec4 = glm::dvec4;

// A point in the game world: x east, y north, z towards the viewer is negative (the camera
// looks along +z from negative z, the map lies in z = 0).
struct WorldPoint {
    double x = 0, y = 0, z = 0;
    Vec3 vec() const { return {x, y, z}; }
    static WorldPoint From(const Vec3& v) { return {v.x, v.y, v.z}; }
    bool operator==(const WorldPoint&) const = default;
};

// A point on the screen in logical interface pixels, from the top left.
struct ScreenPoint {
    double x = 0, y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;  // top left and size
    bool Contains(double px, double py) const {
        return px >= x && py >= y && px < x + w && py < y + h;
    }
    bool operator==(const Rect&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static Color Hex(unsigned rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                alpha};
    }
    bool operator==(const Color&) const = default;
};

}  // namespace lumera
