#pragma once
// Draws the interface in real pixels from logical rectangles: the logical screen is scaled to
// the device with its shape kept and centred. Holds the clip stack, the inherited tint of
// pressed and disabled controls, and the textures the toolkit makes for itself (rounded panels),
// so that panels look finished without art.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render.h"

namespace lumera::ui {

class Painter {
  public:
    explicit Painter(RenderDevice& device) : device_(&device) {}

    // Fits a logical screen of that size into the device.
    void Begin(RenderDevice& device, double logicalWidth, double logicalHeight);
    RenderDevice& device() const { return *device_; }
    double scale() const { return scale_; }
    Vec2 offset() const { return offset_; }
    Rect ToDevice(const Rect& logical) const;
    Vec2 ToDevice(Vec2 logical) const;

    // Tint and a downward nudge for what a pressed or disabled control holds.
    void PushTint(Color tint, double nudgeDown = 0);
    void PopTint();
    Color Tinted(Color c) const;
    bool nudged() const { return nudge_ != 0; }

    // Clipping in logical pixels; nested clips intersect.
    void PushClip(const Rect& logical);
    void PopClip();
    // The current clip in logical pixels, or null.
    const Rect* clip() const { return clips_.empty() ? nullptr : &clips_.back(); }

    // Shapes.
    void FillRect(const Rect& logical, Color color);
    // A rounded rectangle; a radius of half the shorter side gives a pill or a circle.
    void FillRounded(const Rect& logical, double radius, Color color);
    void DrawSprite(const Sprite& sprite, const Rect& logical, Color color, double degrees = 0,
                    bool flipX = false);
    // Nine-slice: the borders keep their size, the middle stretches. borderScale converts
    // texture pixels of the border to logical pixels.
    void DrawSliced(const Sprite& sprite, const Rect& logical, Color color, double borderScale);

    // Text in logical sizes; rasterised by the device at the real size.
    TextSize MeasureText(const std::string& text, TextStyle style) const;
    void DrawText(const std::string& text, TextStyle style, const Rect& logicalBox);

  private:
    void ApplyClip();
    const TexturePtr& RoundedTexture(int radiusPx);

    RenderDevice* device_;
    double scale_ = 1;
    Vec2 offset_{0, 0};
    double nudge_ = 0;
    struct TintEntry {
        Color tint;
        double nudge;
    };
    std::vector<TintEntry> tints_;
    std::vector<Rect> clips_;
    std::map<int, TexturePtr> rounded_;
};

// Packs 8-bit channels into the pixel layout the render device takes: bytes R, G, B, A.
std::uint32_t PackRgba(unsigned r, unsigned g, unsigned b, unsigned a);

Rect Intersect(const Rect& a, const Rect& b);

}  // namespace lumera::ui
