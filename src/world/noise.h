#pragma once

// Smooth value noise in world coordinates, the same wherever and at whatever scale it is drawn.

#include <cmath>
#include <cstdint>

namespace lumera::noise {

inline std::uint32_t Hash(std::int64_t x, std::int64_t y, std::uint32_t seed) {
    // Lattice coordinates fit in 32 bits at every scale the map uses.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^
                      static_cast<std::uint32_t>(y) * 0xd8163841u ^
                      (seed + 0x9e3779b9u) * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

// Uniform in [0, 1).
inline float Unit(std::int64_t x, std::int64_t y, std::uint32_t seed) {
    return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

// Value noise in [-1, 1] with lattice spacing 1.
inline std::int64_t Floor(double v) {
    const auto i = static_cast<std::int64_t>(v);  // cheaper than std::floor on plain x86-64
    return v < static_cast<double>(i) ? i - 1 : i;
}

inline float Value(double x, double y, std::uint32_t seed) {
    const std::int64_t ix = Floor(x);
    const std::int64_t iy = Floor(y);
    const auto tx = static_cast<float>(x - static_cast<double>(ix));
    const auto ty = static_cast<float>(y - static_cast<double>(iy));
    const float sx = tx * tx * (3 - 2 * tx);
    const float sy = ty * ty * (3 - 2 * ty);
    const float a = Unit(ix, iy, seed);
    const float b = Unit(ix + 1, iy, seed);
    const float c = Unit(ix, iy + 1, seed);
    const float d = Unit(ix + 1, iy + 1, seed);
    const float top = a + (b - a) * sx;
    const float bottom = c + (d - c) * sx;
    return (top + (bottom - top) * sy) * 2.0f - 1.0f;
}

// Octaves of wavelength from `longest` down to no less than `shortest`, each half the last,
// amplitude proportional to wavelength^roughness. Roughly in [-1, 1] for roughness near 1.
inline float Fractal(double x, double y, double longest, double shortest, float roughness,
                     std::uint32_t seed) {
    float sum = 0;
    float norm = 0;
    float amp = 1;
    const float step = std::pow(0.5f, roughness);
    for (double w = longest; w >= shortest; w *= 0.5, amp *= step, ++seed) {
        sum += amp * Value(x / w + seed * 17.13, y / w - seed * 7.71, seed);
        norm += amp;
    }
    return norm > 0 ? sum / norm : 0;
}

}  // namespace lumera::noise
