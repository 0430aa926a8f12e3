// Paints map tiles on the CPU: land by country, coasts, borders, relief and close-up detail.

#include <algorithm>
#include <array>
#include <cmath>

#include "world/coverage_raster.h"
#include "world/land_geometry.h"
#include "world/map_style.h"
#include "world/map_tile.h"
#include "world/noise.h"
#include "world/world_data.h"

namespace lumera {

namespace {

using map_style::Rgb;

constexpr int kMargin = 12;  // texels around the tile that coasts and detail are worked out from

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// One octave of a noise field: value noise of a wavelength, turned and shifted its own way.
struct Octave {
    double wave;
    float amp;
    std::uint32_t seed;
    double ca = 1;  // cosine and sine of its turn
    double sa = 0;
    double ox = 0;  // shift, in wavelengths
    double oy = 0;

    float At(double x, double y) const {
        const double inv = 1.0 / wave;
        const double u = (x * ca - y * sa) * inv + ox;
        const double v = (x * sa + y * ca) * inv + oy;
        return amp * noise::Value(u, v, seed);
    }
};
using Octaves = std::vector<Octave>;

// The octaves of noise::Fractal, so that a field sums to the same values.
Octaves FractalOctaves(double longest, double shortest, float roughness, std::uint32_t seed) {
    Octaves out;
    float norm = 0;
    float amp = 1;
    const float step = std::pow(0.5f, roughness);
    for (double w = longest; w >= shortest; w *= 0.5, amp *= step, ++seed) {
        out.push_back({w, amp, seed, 1, 0, seed * 17.13, -seed * 7.71});
        norm += amp;
    }
    for (Octave& o : out)
        o.amp /= norm;
    return out;
}

float Sum(const Octaves& octaves, double x, double y) {
    float s = 0;
    for (const Octave& o : octaves)
        s += o.At(x, y);
    return s;
}

const Octaves& VariationOctaves() {
    static const Octaves o = FractalOctaves(120, 15, 0.8f, 101);
    return o;
}
const Octaves& DrynessOctaves() {
    static const Octaves o = FractalOctaves(90, 10, 0.9f, 202);
    return o;
}
const Octaves& WoodsOctaves() {
    static const Octaves o{{0.09, 1.0f, 808}, {0.023, 0.5f, 809}};
    return o;
}
const Octaves& OpenOctaves() {
    static const Octaves o{{0.4, 1.0f, 1204}};
    return o;
}
// Meadows: patches of warmer and cooler green at fixed sizes on the ground.
const Octaves& MeadowOctaves() {
    static const Octaves o = [] {
        Octaves m;
        double wave = 1.6;
        for (std::uint32_t k = 0; k < 11; ++k, wave *= 0.5)
            m.push_back({wave, 1.0f, 600 + k, 1, 0, 3.7 * k, -1.3 * k});
        return m;
    }();
    return o;
}

Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb a, float s) {
    return {a.r * s, a.g * s, a.b * s};
}

// A country's own shade: a small shift of brightness and warmth, fixed by its index.
Rgb CountryTint(int country) {
    const float a = noise::Unit(country, 11, 0xC0FFEE) * 2 - 1;
    const float b = noise::Unit(country, 29, 0xC0FFEE) * 2 - 1;
    const float bright = 1.0f + 0.085f * a;
    const float warm = 0.085f * b;
    return {bright * (1 + warm), bright * (1 + 0.3f * warm), bright * (1 - warm)};
}

// Where a place lies between lush, dry, cold and frozen ground.
struct Biome {
    float dry = 0;     // sand and steppe
    float cold = 0;    // tundra
    float frozen = 0;  // snow and ice
    float lush = 0;    // the wettest greens
};

Biome BiomeFrom(double y, float variation, float dryness) {
    const float lat = static_cast<float>(std::abs(y / kUnitsPerDegree)) + 9.0f * variation;
    Biome b;
    b.dry = Smooth(0.75f, 0.1f, std::abs(lat - 24.0f) / 13.0f) * Smooth(-0.6f, 0.1f, dryness);
    b.lush = Smooth(16.0f, 4.0f, lat) * (1 - b.dry);
    b.cold = Smooth(56.0f, 64.0f, lat);
    b.frozen = Smooth(64.0f, 72.0f, lat);
    return b;
}

Biome BiomeAt(double x, double y) {
    return BiomeFrom(y, Sum(VariationOctaves(), x, y), Sum(DrynessOctaves(), x, y));
}

// How wooded the ground is, 0 to 1; fields lie where it is low.
float WoodsFrom(float raw) {
    return Smooth(-0.45f, 0.35f, raw);
}
float Woods(double x, double y) {
    return WoodsFrom(Sum(WoodsOctaves(), x, y));
}

// A patchwork of fields in plots of ground, each plot's rows turned its own way. Returns the
// field's tint (0 for none) and how close the point is to a hedge, in world units.
struct Field {
    Rgb tint{1, 1, 1};
    double hedge = 1e9;  // distance to the field's edge
    bool any = false;
};

// How much of the ground is open farmland, 0 to 1.
float OpenFrom(float woods, float raw, const Biome& b) {
    return (1 - woods) * (1 - b.dry) * (1 - b.cold) * Smooth(-0.15f, 0.35f, raw);
}
float OpenCountry(double x, double y, const Biome& b) {
    return OpenFrom(Woods(x, y), Sum(OpenOctaves(), x, y), b);
}

constexpr double kFieldSize = 0.032;  // world units (about 600 m)
constexpr double kPlotSize = 0.55;

Field FieldAt(double x, double y) {
    Field f;
    const auto px = static_cast<std::int64_t>(std::floor(x / kPlotSize));
    const auto py = static_cast<std::int64_t>(std::floor(y / kPlotSize));
    const double angle = noise::Unit(px, py, 1201) * 1.5707963;
    const double ca = std::cos(angle);
    const double sa = std::sin(angle);
    const double u = (x * ca - y * sa) / kFieldSize;
    const double v = (x * sa + y * ca) / (kFieldSize * 0.62);
    const double rowFloor = std::floor(v);
    const auto row = static_cast<std::int64_t>(rowFloor);
    const double shifted = u + noise::Unit(row, px * 31 + py, 1202) * 3.0;
    const double columnFloor = std::floor(shifted);
    const auto column = static_cast<std::int64_t>(columnFloor);
    const float pick = noise::Unit(column, row, 1203 + static_cast<std::uint32_t>(px * 7 + py));
    static constexpr Rgb kCrops[] = {
        {1.10f, 1.06f, 0.82f},  // ripe, yellow
        {0.93f, 1.02f, 0.92f},  // young, deep green
        {1.05f, 0.93f, 0.80f},  // ploughed, brown
        {1.02f, 1.04f, 0.96f},  // pasture
        {1.13f, 1.10f, 0.88f},  // straw
    };
    f.tint = kCrops[static_cast<int>(pick * 5) % 5];
    const double du = std::min(shifted - columnFloor, 1 - (shifted - columnFloor)) * kFieldSize;
    const double dv = std::min(v - rowFloor, 1 - (v - rowFloor)) * kFieldSize * 0.62;
    f.hedge = std::min(du, dv);
    f.any = true;
    return f;
}

Rgb LandColour(const Biome& b, Rgb tint) {
    Rgb c = Mix(map_style::kGrass, map_style::kLushGrass, b.lush);
    c = Mix(c, map_style::kSand, b.dry);
    c = {c.r * tint.r, c.g * tint.g, c.b * tint.b};
    c = Mix(c, map_style::kTundra, b.cold);
    return Mix(c, map_style::kSnow, b.frozen);
}

// Two-pass chamfer distance, in texels, from every cell to the nearest cell where `inside` is set.
void DistanceTo(const std::vector<std::uint8_t>& inside, std::vector<float>& dist, int n) {
    constexpr float kFar = 1e6f;
    constexpr float kDiag = 1.41421356f;
    for (int i = 0; i < n * n; ++i)
        dist[i] = inside[i] ? 0.0f : kFar;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float& d = dist[y * n + x];
            if (d == 0)
                continue;
            if (x > 0)
                d = std::min(d, dist[y * n + x - 1] + 1);
            if (y > 0) {
                d = std::min(d, dist[(y - 1) * n + x] + 1);
                if (x > 0)
                    d = std::min(d, dist[(y - 1) * n + x - 1] + kDiag);
                if (x + 1 < n)
                    d = std::min(d, dist[(y - 1) * n + x + 1] + kDiag);
            }
        }
    }
    for (int y = n - 1; y >= 0; --y) {
        for (int x = n - 1; x >= 0; --x) {
            float& d = dist[y * n + x];
            if (d == 0)
                continue;
            if (x + 1 < n)
                d = std::min(d, dist[y * n + x + 1] + 1);
            if (y + 1 < n) {
                d = std::min(d, dist[(y + 1) * n + x] + 1);
                if (x + 1 < n)
                    d = std::min(d, dist[(y + 1) * n + x + 1] + kDiag);
                if (x > 0)
                    d = std::min(d, dist[(y + 1) * n + x - 1] + kDiag);
            }
        }
    }
}

// Scattered things on the ground, fixed in world units so that they stay put across levels.
struct Scatter {
    double spacing;
    double radius;
    float chance;    // on green ground; dry ground has a quarter of it
    float darkness;  // how much darker than the ground a canopy is
    float softness;  // 0: crisp edge, 1: a soft patch
    std::uint32_t seed;
};

constexpr std::array<Scatter, 4> kScatter{{
    {0.16, 0.045, 0.55f, 0.24f, 0.55f, 7001},    // woods: soft darker patches
    {0.016, 0.0030, 0.75f, 0.30f, 0.15f, 7002},  // trees
    {0.0045, 0.0009, 0.55f, 0.26f, 0.1f, 7003},  // bushes and stones
    {0.0012, 0.00022, 0.5f, 0.2f, 0.1f, 7004},   // tufts
}};

constexpr float kRoughness = 1.15f;  // of the relief

class Painter {
  public:
    Painter(const WorldData& world, const MapArea& area, const MapPaintOptions& options)
        : world_(world),
          options_(options),
          size_(area.size),
          padded_(area.size + 2 * kMargin),
          rect_{area.left, area.top - area.texel * size_, area.left + area.texel * size_, area.top},
          texel_(area.texel),
          side_(area.texel * size_),
          level_(std::log2(MapTileSide(0) / side_)),
          originX_(rect_.left - kMargin * texel_),
          originY_(rect_.top + kMargin * texel_),
          cover_(padded_ * padded_, 0.0f),
          tint_(padded_ * padded_, Rgb{0, 0, 0}) {}

    MapImage Paint() {
        FillLand();
        Coasts();
        Shelf();
        Relief();
        MapImage image{size_, size_, std::vector<std::uint8_t>(size_ * size_ * 4)};
        Compose();
        ScatterDetail();
        Borders();
        Clouds();
        for (int y = 0; y < size_; ++y) {
            for (int x = 0; x < size_; ++x) {
                const Rgb& c = colour_[Index(x + kMargin, y + kMargin)];
                std::uint8_t* px = &image.rgba[(y * size_ + x) * 4];
                px[0] = ToByte(c.r);
                px[1] = ToByte(c.g);
                px[2] = ToByte(c.b);
                px[3] = 255;
            }
        }
        return image;
    }

  private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * padded_ + x; }
    static std::uint8_t ToByte(float v) {
        return static_cast<std::uint8_t>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f));
    }
    double PixelX(double worldX) const { return (worldX - originX_) / texel_; }
    double PixelY(double worldY) const { return (originY_ - worldY) / texel_; }
    double WorldX(double px) const { return originX_ + px * texel_; }
    double WorldY(double py) const { return originY_ - py * texel_; }
    land::Box PaddedBox(double extra) const {
        const double m = (kMargin + extra) * texel_;
        return {{rect_.left - m, rect_.bottom - m}, {rect_.right + m, rect_.top + m}};
    }

    void AddRing(CoverageRaster& raster, const land::Ring& ring) {
        for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
            raster.AddEdge(PixelX(ring[i].x()), PixelY(ring[i].y()), PixelX(ring[i + 1].x()),
                           PixelY(ring[i + 1].y()));
        }
    }

    void FillLand() {
        const land::Layer& layer = world_.Geometry().ForTexel(texel_);
        CoverageRaster raster(padded_, padded_);
        layer.ForPolygonsIn(PaddedBox(1), [&](const land::CountryPolygon& cp) {
            AddRing(raster, cp.polygon.outer());
            for (const land::Ring& hole : cp.polygon.inners())
                AddRing(raster, hole);
            const Rgb tint = CountryTint(cp.country);
            raster.Consume([&](std::size_t i, float c) {
                cover_[i] += c;
                tint_[i].r += tint.r * c;
                tint_[i].g += tint.g * c;
                tint_[i].b += tint.b * c;
            });
        });
        for (std::size_t i = 0; i < cover_.size(); ++i) {
            if (cover_[i] > 0)
                tint_[i] = Scale(tint_[i], 1.0f / cover_[i]);
            cover_[i] = std::min(cover_[i], 1.0f);
        }
    }

    // A coarse distance to land over three tiles' width, for the wide pale shelf close in,
    // where the tile's own margin is too narrow to see the coast from open water.
    void Shelf() {
        constexpr int kCells = 48;
        const double side = side_;
        const double cell = 3 * side / kCells;
        const double left = rect_.left - side;
        const double top = rect_.top + side;
        CoverageRaster raster(kCells, kCells);
        const land::Layer& layer = world_.Geometry().ForTexel(cell);
        std::vector<float> cover(kCells * kCells, 0.0f);
        const land::Box box{{left, top - 3 * side}, {left + 3 * side, top}};
        const auto addRing = [&](const land::Ring& ring) {
            for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
                raster.AddEdge((ring[i].x() - left) / cell, (top - ring[i].y()) / cell,
                               (ring[i + 1].x() - left) / cell, (top - ring[i + 1].y()) / cell);
            }
        };
        layer.ForPolygonsIn(box, [&](const land::CountryPolygon& cp) {
            addRing(cp.polygon.outer());
            for (const land::Ring& hole : cp.polygon.inners())
                addRing(hole);
        });
        raster.Consume([&](std::size_t i, float c) { cover[i] += c; });
        std::vector<std::uint8_t> mask(cover.size());
        for (std::size_t i = 0; i < cover.size(); ++i)
            mask[i] = cover[i] >= 0.3f;
        std::vector<float> dist(cover.size());
        DistanceTo(mask, dist, kCells);
        shelf_.assign(cover_.size(), 0.0f);
        // The shelf is a fixed share of the view wide, but never wider than about 60 km.
        const double width = std::min(0.22 * side, 2.5);
        for (int y = 0; y < padded_; ++y) {
            const double gy = std::clamp((top - WorldY(y + 0.5)) / cell - 0.5, 0.0, kCells - 1.001);
            const int iy = static_cast<int>(gy);
            const auto fy = static_cast<float>(gy - iy);
            for (int x = 0; x < padded_; ++x) {
                const double gx =
                    std::clamp((WorldX(x + 0.5) - left) / cell - 0.5, 0.0, kCells - 1.001);
                const int ix = static_cast<int>(gx);
                const auto fx = static_cast<float>(gx - ix);
                const float* d = &dist[iy * kCells + ix];
                const float a = d[0] + (d[1] - d[0]) * fx;
                const float b = d[kCells] + (d[kCells + 1] - d[kCells]) * fx;
                const double meters = (a + (b - a) * fy) * cell;
                shelf_[Index(x, y)] = static_cast<float>(std::exp(-meters / width));
            }
        }
    }

    void Coasts() {
        std::vector<std::uint8_t> mask(cover_.size());
        seaDistance_.resize(cover_.size());
        landDistance_.resize(cover_.size());
        for (std::size_t i = 0; i < cover_.size(); ++i)
            mask[i] = cover_[i] >= 0.5f;
        DistanceTo(mask, seaDistance_, padded_);
        for (auto& m : mask)
            m = !m;
        DistanceTo(mask, landDistance_, padded_);
    }

    // Heights of a fractal relief, one a texel, whose slopes look alike at every level: each
    // octave's amplitude follows its wavelength, and octaves finer than three texels are left out.
    // Sums octaves into one value a texel. Octaves as long as the tile or longer barely change
    // across it: they are sampled on a coarse grid and interpolated. The grid's nodes lie on
    // world positions shared with the neighbouring tiles (an eighth of a tile apart, from the
    // corner), so seams match. Octaves shorter than `shortest` are left out.
    // With landOnly, texels more than two from land are left at 0.
    void Sample(const Octaves& octaves, double shortest, std::vector<float>& out,
                bool landOnly = true) const {
        out.assign(cover_.size(), 0.0f);
        constexpr int kGrid = 11;
        const double gridStep = side_ / 8;
        const double gridLeft = rect_.left - gridStep;
        const double gridTop = rect_.top + gridStep;
        std::array<float, kGrid * kGrid> coarse{};
        bool anyCoarse = false;
        for (const Octave& o : octaves) {
            if (o.wave < shortest)
                continue;
            if (o.wave >= side_) {
                anyCoarse = true;
                for (int gy = 0; gy < kGrid; ++gy) {
                    for (int gx = 0; gx < kGrid; ++gx) {
                        coarse[gy * kGrid + gx] +=
                            o.At(gridLeft + gx * gridStep, gridTop - gy * gridStep);
                    }
                }
                continue;
            }
            for (int y = 0; y < padded_; ++y) {
                const double wy = WorldY(y + 0.5);
                for (int x = 0; x < padded_; ++x) {
                    const std::size_t i = Index(x, y);
                    if (!landOnly || seaDistance_[i] <= 2)
                        out[i] += o.At(WorldX(x + 0.5), wy);
                }
            }
        }
        if (!anyCoarse)
            return;
        for (int y = 0; y < padded_; ++y) {
            const double gy =
                std::clamp((gridTop - WorldY(y + 0.5)) / gridStep, 0.0, kGrid - 1.001);
            const int iy = static_cast<int>(gy);
            const auto fy = static_cast<float>(gy - iy);
            for (int x = 0; x < padded_; ++x) {
                const double gx =
                    std::clamp((WorldX(x + 0.5) - gridLeft) / gridStep, 0.0, kGrid - 1.001);
                const int ix = static_cast<int>(gx);
                const auto fx = static_cast<float>(gx - ix);
                const float* c = &coarse[iy * kGrid + ix];
                const float a = c[0] + (c[1] - c[0]) * fx;
                const float b = c[kGrid] + (c[kGrid + 1] - c[kGrid]) * fx;
                out[Index(x, y)] += a + (b - a) * fy;
            }
        }
    }

    // Heights of a fractal relief, whose slopes look alike at every level: each octave's
    // amplitude follows its wavelength, and octaves finer than three texels are left out.
    void Relief() {
        static const Octaves kRelief = [] {
            Octaves o;
            std::uint32_t seed = 301;
            for (double wave = 256.0; wave > 1e-5; wave *= 0.5, ++seed) {
                // Each octave turned its own way, so that the lattice never lines up into streaks.
                const double angle = seed * 2.399963;
                o.push_back({wave, static_cast<float>(std::pow(wave, kRoughness)), seed,
                             std::cos(angle), std::sin(angle)});
            }
            return o;
        }();
        Sample(kRelief, 3.0 * texel_, height_);
        slopeScale_ = static_cast<float>(1.0 / std::pow(texel_, kRoughness));
        Sample(VariationOctaves(), 0, variation_);
        Sample(DrynessOctaves(), 0, dryness_);
        Sample(WoodsOctaves(), 3.0 * texel_, woods_);
        Sample(OpenOctaves(), 0, open_);
        Sample(MeadowOctaves(), 3.0 * texel_, meadow_);
    }

    // Light from the upper left, as on the buildings.
    float Shade(int x, int y) const {
        const float dx = height_[Index(x + 1, y)] - height_[Index(x - 1, y)];
        const float dy = height_[Index(x, y + 1)] - height_[Index(x, y - 1)];
        const float s = (-dx - dy) * slopeScale_;
        return 1.0f + 0.055f * std::tanh(0.25f * s);
    }

    void Compose() {
        colour_.assign(cover_.size(), Rgb{0, 0, 0});
        const bool closeUp = level_ >= 8.5;
        for (int y = 1; y < padded_ - 1; ++y) {
            const double wy = WorldY(y + 0.5);
            for (int x = 1; x < padded_ - 1; ++x) {
                const std::size_t i = Index(x, y);
                const double wx = WorldX(x + 0.5);
                const float grain = noise::Value(wx / (texel_ * 1.3), wy / (texel_ * 1.3), 404);
                // Sea: deep far out, paler over the shelf along the coasts.
                const float near = std::exp(-seaDistance_[i] / 4.5f) *
                                   Smooth(kMargin, kMargin * 0.6f, seaDistance_[i]);
                const float glow = std::max(near, 0.8f * shelf_[i]);
                const float swell = noise::Fractal(wx, wy, texel_ * 64, texel_ * 12, 0.7f, 505);
                Rgb sea = Mix(map_style::kDeepSea, map_style::kShallowSea, 0.25f + 0.75f * glow);
                sea = Scale(sea, 1.0f + 0.035f * swell + 0.012f * grain);
                // Close in, ripples: long low crests at a few fixed sizes.
                float ripple = 0;
                for (double wave : {0.012, 0.004, 0.0013}) {
                    const float seen = Smooth(3.0f, 8.0f, static_cast<float>(wave / texel_));
                    if (seen <= 0)
                        continue;
                    const float n = noise::Value(wx / (wave * 2.5), wy / wave,
                                                 1300 + static_cast<std::uint32_t>(wave * 1e4));
                    ripple += seen * Smooth(0.35f, 0.8f, n);
                }
                sea = Mix(sea, map_style::kShallowSea,
                          0.18f * std::min(1.0f, ripple) * (1 - 0.5f * glow));
                if (cover_[i] <= 0) {
                    colour_[i] = sea;
                    continue;
                }
                const Biome b = BiomeFrom(wy, variation_[i], dryness_[i]);
                Rgb ground = LandColour(b, tint_[i]);
                // Meadows: warmer and cooler patches, the finer ones coming in close up.
                const float patch = meadow_[i];
                const float warmth = 0.035f * patch * (1 - b.frozen);
                ground = {ground.r * (1 + warmth), ground.g * (1 + 0.3f * warmth),
                          ground.b * (1 - 0.5f * warmth)};
                // Fields in the open country, coming in once they are a few texels wide.
                const float fieldFade =
                    Smooth(5.0f, 14.0f, static_cast<float>(kFieldSize / texel_));
                if (fieldFade > 0) {
                    const float open = OpenFrom(WoodsFrom(woods_[i]), open_[i], b);
                    if (open > 0.02f) {
                        const Field f = FieldAt(wx, wy);
                        const float amount = fieldFade * open;
                        ground = {ground.r * (1 + (f.tint.r - 1) * amount),
                                  ground.g * (1 + (f.tint.g - 1) * amount),
                                  ground.b * (1 + (f.tint.b - 1) * amount)};
                        const float hedge =
                            Smooth(1.6f, 0.4f, static_cast<float>(f.hedge / texel_));
                        ground = Scale(ground, 1 - 0.18f * hedge * amount);
                    }
                }
                // Close up, a strip of beach where land meets the sea.
                if (closeUp) {
                    const float beach = Smooth(2.5f, 0.5f, landDistance_[i]) * (1 - b.frozen);
                    ground = Mix(ground, map_style::kBeach, beach * 0.8f);
                }
                ground = Scale(ground, Shade(x, y) * (1.0f + 0.035f * grain));
                colour_[i] = Mix(sea, ground, cover_[i]);
            }
        }
    }

    void ScatterDetail() {
        for (const Scatter& s : kScatter) {
            const double radiusPx = s.radius / texel_;
            if (radiusPx < 0.9 || radiusPx > 600)
                continue;
            const float fade = Smooth(0.9f, 1.8f, static_cast<float>(radiusPx));
            const double reach = s.radius * 1.6;
            const auto i0 = static_cast<std::int64_t>(std::floor((WorldX(0) - reach) / s.spacing));
            const auto i1 =
                static_cast<std::int64_t>(std::floor((WorldX(padded_) + reach) / s.spacing));
            const auto j0 =
                static_cast<std::int64_t>(std::floor((WorldY(padded_) - reach) / s.spacing));
            const auto j1 = static_cast<std::int64_t>(std::floor((WorldY(0) + reach) / s.spacing));
            for (std::int64_t j = j0; j <= j1; ++j) {
                for (std::int64_t i = i0; i <= i1; ++i) {
                    const float roll = noise::Unit(i, j, s.seed);
                    const double cx = (i + 0.15 + 0.7 * noise::Unit(i, j, s.seed + 1)) * s.spacing;
                    const double cy = (j + 0.15 + 0.7 * noise::Unit(i, j, s.seed + 2)) * s.spacing;
                    const Biome b = BiomeAt(cx, cy);
                    // Woods and clearings: the density itself varies over the ground.
                    const float woods = Woods(cx, cy);
                    // Single trees stand in the woods and along the hedges, not in the crops.
                    const float clear =
                        s.softness > 0.5f
                            ? 1.0f
                            : (0.25f + 0.95f * woods) * (1 - 0.85f * OpenCountry(cx, cy, b));
                    const float chance = s.chance * clear * (1 - b.frozen) * (1 - 0.75f * b.dry) *
                                         (1 - 0.6f * b.cold);
                    if (roll >= chance)
                        continue;
                    const float size = 0.7f + 0.6f * noise::Unit(i, j, s.seed + 3);
                    Blob(cx, cy, s.radius * size, s, fade, b);
                }
            }
        }
    }

    // A canopy with its shadow to the lower right and a highlight to the upper left.
    void Blob(double cx, double cy, double radius, const Scatter& s, float fade, const Biome& b) {
        const double r = radius / texel_;
        const double px = PixelX(cx);
        const double py = PixelY(cy);
        const double shadowShift = 0.45 * r;
        const int x0 = std::max(1, static_cast<int>(px - r * 1.1 - 1));
        const int x1 = std::min(padded_ - 2, static_cast<int>(px + r * 1.1 + shadowShift + 2));
        const int y0 = std::max(1, static_cast<int>(py - r * 1.1 - 1));
        const int y1 = std::min(padded_ - 2, static_cast<int>(py + r * 1.1 + shadowShift + 2));
        if (x0 > x1 || y0 > y1)
            return;
        const float edge = static_cast<float>(std::max(0.7, s.softness * 0.5 * r));
        const float dryTone = b.dry;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const std::size_t i = Index(x, y);
                if (cover_[i] <= 0.02f)
                    continue;
                const float land = cover_[i] * Smooth(0.0f, 2.0f, landDistance_[i]);
                const double dx = x + 0.5 - px;
                const double dy = y + 0.5 - py;
                const float d = static_cast<float>(std::sqrt(dx * dx + dy * dy));
                const float sdx = static_cast<float>(dx - shadowShift);
                const float sdy = static_cast<float>(dy - shadowShift);
                const float ds = std::sqrt(sdx * sdx + sdy * sdy);
                const float body = Smooth(static_cast<float>(r) + edge * 0.5f,
                                          static_cast<float>(r) - edge * 0.5f, d);
                const float shadow =
                    Smooth(static_cast<float>(r) + edge, static_cast<float>(r) - edge, ds) *
                    (1 - body);
                Rgb& c = colour_[i];
                c = Scale(c, 1.0f - 0.22f * shadow * fade * land * (1 - s.softness * 0.7f));
                if (body <= 0)
                    continue;
                // Upper-left lit, lower-right in shade; dry ground gets stones instead of leaves.
                const float light =
                    std::clamp(static_cast<float>(-(dx + dy) / (r * 1.4)), -1.0f, 1.0f);
                Rgb canopy = Mix(map_style::kCanopy, map_style::kStone, dryTone);
                canopy = Scale(canopy, 1.0f + 0.22f * light);
                const float amount =
                    body * fade * land * (s.softness > 0.5f ? s.darkness * 2.2f : 0.85f);
                c = Mix(c, Mix(c, canopy, std::min(1.0f, s.darkness * 3.0f)),
                        std::min(1.0f, amount));
            }
        }
    }

    void Borders() {
        const land::Layer& layer = world_.Geometry().ForTexel(texel_);
        CoverageRaster raster(padded_, padded_);
        const double half = std::clamp(0.55 + 0.04 * level_, 0.55, 1.1);  // half width, texels
        bool any = false;
        layer.ForBordersIn(PaddedBox(2), [&](const land::Line& line) {
            for (std::size_t i = 0; i + 1 < line.size(); ++i) {
                const double ax = PixelX(line[i].x());
                const double ay = PixelY(line[i].y());
                const double bx = PixelX(line[i + 1].x());
                const double by = PixelY(line[i + 1].y());
                if (std::max(ax, bx) < -2 || std::min(ax, bx) > padded_ + 2 ||
                    std::max(ay, by) < -2 || std::min(ay, by) > padded_ + 2) {
                    continue;
                }
                const double len = std::hypot(bx - ax, by - ay);
                if (len < 1e-9)
                    continue;
                // A thin quad along the segment, extended by half a width at both ends so that
                // joints close; overlaps clamp to full coverage.
                const double ux = (bx - ax) / len * half;
                const double uy = (by - ay) / len * half;
                const double p0x = ax - ux - uy, p0y = ay - uy + ux;
                const double p1x = bx + ux - uy, p1y = by + uy + ux;
                const double p2x = bx + ux + uy, p2y = by + uy - ux;
                const double p3x = ax - ux + uy, p3y = ay - uy - ux;
                raster.AddEdge(p0x, p0y, p1x, p1y);
                raster.AddEdge(p1x, p1y, p2x, p2y);
                raster.AddEdge(p2x, p2y, p3x, p3y);
                raster.AddEdge(p3x, p3y, p0x, p0y);
                any = true;
            }
        });
        if (!any)
            return;
        raster.Consume([&](std::size_t i, float c) {
            colour_[i] = Mix(colour_[i], map_style::kBorder, c * 0.7f * cover_[i]);
        });
    }

    // A faint layer of cloud, seen far out only: it thins with each level and is gone by the
    // time a continent fills the screen.
    void Clouds() {
        if (!options_.clouds || level_ >= 4.6)
            return;
        const float strength = 0.4f * Smooth(4.6f, 1.8f, static_cast<float>(level_));
        for (int y = kMargin; y < kMargin + size_; ++y) {
            const double wy = WorldY(y + 0.5);
            for (int x = kMargin; x < kMargin + size_; ++x) {
                const double wx = WorldX(x + 0.5);
                // Stretched a little east-west, as weather bands are.
                const float body = noise::Fractal(wx * 0.6, wy, 160, 4, 0.75f, 909);
                const float wisps = noise::Fractal(wx, wy, 24, 4, 0.6f, 910);
                const float cloud = Smooth(0.05f, 0.6f, body + 0.25f * wisps);
                if (cloud <= 0)
                    continue;
                Rgb& c = colour_[Index(x, y)];
                c = Mix(c, map_style::kCloud, cloud * strength);
            }
        }
    }

    const WorldData& world_;
    MapPaintOptions options_;
    int size_;    // texels a side
    int padded_;  // with the margin
    WorldRect rect_;
    double texel_;
    double side_;
    double level_;  // the pyramid level this scale matches, fractional between levels
    double originX_;
    double originY_;
    std::vector<float> cover_;
    std::vector<Rgb> tint_;
    std::vector<float> seaDistance_;
    std::vector<float> landDistance_;
    std::vector<float> shelf_;
    std::vector<float> height_;
    std::vector<float> variation_;
    std::vector<float> dryness_;
    std::vector<float> woods_;
    std::vector<float> open_;
    std::vector<float> meadow_;
    float slopeScale_ = 1;
    std::vector<Rgb> colour_;
};

}  // namespace

MapImage PaintMapArea(const WorldData& world, const MapArea& area, const MapPaintOptions& options) {
    return Painter(world, area, options).Paint();
}

MapImage PaintMapTile(const WorldData& world, MapTileKey key, const MapPaintOptions& options) {
    const WorldRect r = MapTileRect(key);
    return PaintMapArea(world, {r.left, r.top, MapTileSide(key.level) / kMapTileSize}, options);
}

}  // namespace lumera
