/*
 * Draws numbers and ids from two separate 64-bit Mersenne Twister streams. Value and both Range
 * overloads share the seeded one, so repeating a run takes the same calls in the same order; Guid
 * uses the other and leaves that sequence undisturbed.
 */
#include "engine/random.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace lumera {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
}

float Random::Range(float min, float max) {
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min)) {
        return min;
    }
    float v = min + static_cast<float>(Value()) * (max - min);
    // Rounding to float can carry the result past max.
    return std::clamp(v, min, max);
}

double Random::Value() {
    // 53 random bits give every double in [0, 1) on an even grid.
    return static_cast<double>(gen_() >> 11) * 0x1.0p-53;
}

std::mt19937_64 Random::IdSource() {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device()};
    return std::mt19937_64(seed);
}

std::string Random::Guid() {
    std::array<unsigned char, 16> b{};
    for (int i = 0; i < 16; i += 8) {
        std::uint64_t v = ids_();
        for (int k = 0; k < 8; ++k) {
            b[i + k] = static_cast<unsigned char>(v >> (8 * k));
        }
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);  // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);  // RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

}  // namespace lumera
