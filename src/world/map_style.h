#pragma once

// The colours of the drawn map, linear 0..1 sRGB values.

namespace lumera::map_style {

struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;
};

constexpr Rgb Hex(unsigned v) {
    return {((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f};
}

inline constexpr Rgb kDeepSea = Hex(0x1d5b8c);
inline constexpr Rgb kShallowSea = Hex(0x3f93c4);
inline constexpr Rgb kGrass = Hex(0x9cc47a);
inline constexpr Rgb kLushGrass = Hex(0x7fb468);
inline constexpr Rgb kSand = Hex(0xdcc797);
inline constexpr Rgb kTundra = Hex(0xb9c3a6);
inline constexpr Rgb kSnow = Hex(0xf3f6f8);
inline constexpr Rgb kBeach = Hex(0xeadcaf);
inline constexpr Rgb kCanopy = Hex(0x4f8a48);
inline constexpr Rgb kStone = Hex(0xa79a80);
inline constexpr Rgb kBorder = Hex(0xf7f1dc);
inline constexpr Rgb kCloud = Hex(0xf6f9fc);

// Shown where no tile is, beyond the map's edge.
inline constexpr unsigned kBackgroundRgb = 0x174d78;

}  // namespace lumera::map_style
