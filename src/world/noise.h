#pragma once

// Smooth value noise in world coordinates, the same wherever and at whatever scale it is drawn.

#include <cmath>
#include <cstdint>

namespace lumera::noise {

inline std::uint32_t Hash(std::int64_t x, std::int64_t y, std::uint32_t seed) {
    std::uint64_t h =
        static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
        (static_cast<std::uint64_t>(y) + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full ^
        seed * 0x165667B19E3779F9ull;
    h ^= h >> 31;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return static_cast<std::uint32_t>(h);
}

// Uniform in [0, 1).
inline float Unit(std::int64_t x, std::int64_t y, std::uint32_t seed) {
    return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

// Value noise in [-1, 1] with lattice spacing 1.
inline float Value(double x, double y, std::uint32_t seed) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx);
    const auto iy = static_cast<std::int64_t>(fy);
    const auto tx = static_cast<float>(x - fx);
    const auto ty = static_cast<float>(y - fy);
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
