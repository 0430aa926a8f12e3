/*
 * Turns logical rectangles, sprites and text into device calls. Begin comes first in a frame: it
 * sets the scale and offset that ToDevice applies and empties the tint and clip stacks, so an
 * unmatched push does not reach the next frame. The draw methods pass their rectangles through
 * ToDevice and their colours through Tinted, while the clip is state held by the device and is
 * sent again at each push and pop. Corner textures for rounded panels are kept by radius and
 * outlive Begin.
 */
#include "engine/ui/painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lumera::ui {

std::uint32_t PackRgba(unsigned r, unsigned g, unsigned b, unsigned a) {
    // The bytes lie in memory in the order R, G, B, A, whatever the machine's byte order.
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                   static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)};
    // Copying the bytes instead of shifting them keeps R first in memory; on a little-endian
    // machine PackRgba(1, 2, 3, 4) therefore reads as 0x04030201.
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, bytes, sizeof pixel);
    return pixel;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const double x0 = std::max(a.x, b.x);
    const double y0 = std::max(a.y, b.y);
    const double x1 = std::min(a.x + a.w, b.x + b.w);
    const double y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that are apart or only touch give a size of 0, never a negative one: spans 0..10
    // and 20..30 give x 20, width 0.
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

void Painter::Begin(RenderDevice& device, double logicalWidth, double logicalHeight) {
    device_ = &device;
    const double w = device.width(), h = device.height();
    // The smaller ratio lets the whole logical screen fit: 1280x640 on a 1920x1080 device gives
    // min(1.5, 1.6875) = 1.5, and offset_ becomes (0, 60).
    scale_ = std::min(w / logicalWidth, h / logicalHeight);
    // Written as a negation so that NaN is caught along with zero and negative scales; MeasureText
    // divides by this value.
    if (!(scale_ > 0)) {
        scale_ = 1;
    }
    offset_ = {(w - logicalWidth * scale_) / 2, (h - logicalHeight * scale_) / 2};
    tints_.clear();
    nudge_ = 0;
    clips_.clear();
    device.SetClip(nullptr);
}

Rect Painter::ToDevice(const Rect& r) const {
    // The nudge is added before scaling, so it is in logical pixels; it shifts the rectangle and
    // leaves its size alone.
    return {offset_.x + r.x * scale_, offset_.y + (r.y + nudge_) * scale_, r.w * scale_,
            r.h * scale_};
}

Vec2 Painter::ToDevice(Vec2 p) const {
    return {offset_.x + p.x * scale_, offset_.y + (p.y + nudge_) * scale_};
}

void Painter::PushTint(Color tint, double nudgeDown) {
    // Each entry keeps its own nudge so that PopTint can take exactly that much off the running
    // sum; nested nudges add up.
    tints_.push_back({tint, nudgeDown});
    nudge_ += nudgeDown;
}

void Painter::PopTint() {
    if (!tints_.empty()) {
        nudge_ -= tints_.back().nudge;
        tints_.pop_back();
    }
}

Color Painter::Tinted(Color c) const {
    // Nested tints multiply: an alpha of 0.5 inside another of 0.5 leaves a quarter of the
    // colour's own alpha.
    for (const TintEntry& t : tints_) {
        c.r *= t.tint.r;
        c.g *= t.tint.g;
        c.b *= t.tint.b;
        c.a *= t.tint.a;
    }
    return c;
}

void Painter::PushClip(const Rect& logical) {
    // The stored clip is already cut by the ones around it, so the top entry alone is the
    // effective clip, and popping it brings back the outer one.
    clips_.push_back(clips_.empty() ? logical : Intersect(clips_.back(), logical));
    ApplyClip();
}

void Painter::PopClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
    ApplyClip();
}

void Painter::ApplyClip() {
    if (clips_.empty()) {
        device_->SetClip(nullptr);
        return;
    }
    const Rect& c = clips_.back();
    // Clips are not nudged: a pressed row stays inside its list.
    Rect d{std::round(offset_.x + c.x * scale_), std::round(offset_.y + c.y * scale_), 0, 0};
    // The size comes from the two rounded edges, not from rounding the width: at scale 1 with no
    // offset, x 0.4 and width 10.4 give edges 0 and 11. Clips that share a logical edge thus share
    // a device edge.
    d.w = std::round(offset_.x + (c.x + c.w) * scale_) - d.x;
    d.h = std::round(offset_.y + (c.y + c.h) * scale_) - d.y;
    device_->SetClip(&d);
}

void Painter::FillRect(const Rect& logical, Color color) {
    device_->FillRect(ToDevice(logical), Tinted(color));
}

// Textures are made once for each radius. The returned reference stays good as the cache grows,
// because a std::map does not move its elements. A null from the device is cached too, and
// FillRounded then fills a plain rectangle.
const TexturePtr& Painter::RoundedTexture(int radius) {
    auto it = rounded_.find(radius);
    if (it != rounded_.end()) {
        return it->second;
    }
    // A white square with quarter circles of that radius in its corners and two solid pixels
    // between them; drawn as nine slices, tinted. Corners are supersampled for smooth edges.
    const int n = 2 * radius + 2;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(n) * n);
    constexpr int kSamples = 4;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Corner pixels are measured from the centre of their quarter circle. For radius 4, n
            // is 10: columns 0 to 3 use centre 4, columns 6 to 9 use centre 6, and columns 4 and 5
            // are solid.
            const double cx = x < radius ? radius : (x >= n - radius ? n - radius : x + 0.5);
            const double cy = y < radius ? radius : (y >= n - radius ? n - radius : y + 0.5);
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double px = x + (sx + 0.5) / kSamples;
                    const double py = y + (sy + 0.5) / kSamples;
                    const bool cornerX = x < radius || x >= n - radius;
                    const bool cornerY = y < radius || y >= n - radius;
                    // Only pixels in both a corner column and a corner row are tested against the
                    // circle; the others count all 16 samples.
                    if (!(cornerX && cornerY) ||
                        std::hypot(px - cx, py - cy) <= static_cast<double>(radius)) {
                        ++inside;
                    }
                }
            }
            // Coverage becomes alpha: 8 of 16 samples give 127.5, rounded to 128. The colour stays
            // white, so the tint alone decides it when drawn.
            const auto alpha =
                static_cast<unsigned>(std::lround(255.0 * inside / (kSamples * kSamples)));
            pixels[static_cast<std::size_t>(y) * n + x] = PackRgba(255, 255, 255, alpha);
        }
    }
    return rounded_[radius] = device_->CreateTexture(n, n, pixels.data());
}

namespace {

// Draws the nine parts of a texture whose borders (texture pixels) map to dstBorder (device
// pixels). Edges are rounded to whole pixels so the parts meet without seams.
void DrawNine(RenderDevice& device, const Texture& tex, const Rect& src, Vec4 border,
              const Rect& dst, Vec4 dstBorder, Color color) {
    // Four cut lines on each axis bound three parts. The border holds left, top, right and bottom
    // in x, y, z and w.
    const double sx[4] = {src.x, src.x + border.x, src.x + src.w - border.z, src.x + src.w};
    const double sy[4] = {src.y, src.y + border.y, src.y + src.h - border.w, src.y + src.h};
    double dx[4] = {dst.x, dst.x + dstBorder.x, dst.x + dst.w - dstBorder.z, dst.x + dst.w};
    double dy[4] = {dst.y, dst.y + dstBorder.y, dst.y + dst.h - dstBorder.w, dst.y + dst.h};
    for (double& v : dx) {
        v = std::round(v);
    }
    for (double& v : dy) {
        v = std::round(v);
    }
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const Rect s{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            const Rect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            // A zero border, or a middle squeezed out by the borders or by rounding, leaves an
            // empty part.
            if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) {
                continue;
            }
            device.DrawTexture(tex, s, d, color);
        }
    }
}

// A sprite with an empty region uses its whole texture. The texture must not be null here; both
// callers return early when it is.
Rect RegionOf(const Sprite& sprite) {
    if (sprite.region.w > 0 && sprite.region.h > 0) {
        return sprite.region;
    }
    return {0, 0, static_cast<double>(sprite.texture->width()),
            static_cast<double>(sprite.texture->height())};
}

}  // namespace

void Painter::FillRounded(const Rect& logical, double radius, Color color) {
    if (logical.w <= 0 || logical.h <= 0) {
        return;
    }
    const Rect d = ToDevice(logical);
    // The cap is taken in device pixels: at scale 1, a 100x20 panel with radius 50 gets radius 10
    // and becomes a pill.
    const double r = std::min({radius * scale_, d.w / 2, d.h / 2});
    if (r < 1) {
        device_->FillRect(d, Tinted(color));
        return;
    }
    // Rounding up lets nearby radii share a texture, and corners are shrunk from it, never
    // enlarged: 9.2 uses the texture for 10.
    const int texRadius = static_cast<int>(std::ceil(r));
    const TexturePtr& tex = RoundedTexture(texRadius);
    if (!tex) {
        device_->FillRect(d, Tinted(color));
        return;
    }
    // Only the corners have texels that are not solid: they are drawn from the texture, and the
    // rest is filled, which costs a software renderer far less than stretching the texture's
    // solid middle over the panel, tinted and blended. Edges fall on whole pixels as the nine
    // slices' do.
    const double t = texRadius;
    const double x0 = std::round(d.x), x1 = std::round(d.x + r), x2 = std::round(d.x + d.w - r),
                 x3 = std::round(d.x + d.w);
    const double y0 = std::round(d.y), y1 = std::round(d.y + r), y2 = std::round(d.y + d.h - r),
                 y3 = std::round(d.y + d.h);
    const Color c = Tinted(color);
    // The far corners start after the first corner and the two solid pixels: with t = 10 the
    // texture is 22 wide and they begin at 12.
    const double cornerX[2][2] = {{0, x0}, {t + 2, x2}};
    const double cornerY[2][2] = {{0, y0}, {t + 2, y2}};
    const double cornerW[2] = {x1 - x0, x3 - x2};
    const double cornerH[2] = {y1 - y0, y3 - y2};
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            if (cornerW[i] > 0 && cornerH[j] > 0) {
                device_->DrawTexture(*tex, {cornerX[i][0], cornerY[j][0], t, t},
                                     {cornerX[i][1], cornerY[j][1], cornerW[i], cornerH[j]}, c);
            }
        }
    }
    // The strip between the top corners, the full-width middle and the strip between the bottom
    // corners. They meet the corners without overlapping them, so a translucent colour is not
    // blended twice.
    for (const Rect& solid : {Rect{x1, y0, x2 - x1, y1 - y0}, Rect{x0, y1, x3 - x0, y2 - y1},
                              Rect{x1, y2, x2 - x1, y3 - y2}}) {
        if (solid.w > 0 && solid.h > 0) {
            device_->FillRect(solid, c);
        }
    }
}

void Painter::DrawSprite(const Sprite& sprite, const Rect& logical, Color color, double degrees,
                         bool flipX) {
    if (!sprite.texture) {
        return;
    }
    device_->DrawTexture(*sprite.texture, RegionOf(sprite), ToDevice(logical), Tinted(color),
                         degrees, {0.5, 0.5}, flipX);
}

void Painter::DrawSliced(const Sprite& sprite, const Rect& logical, Color color,
                         double borderScale) {
    if (!sprite.texture) {
        return;
    }
    const Rect d = ToDevice(logical);
    // borderScale takes texture pixels to logical ones and scale_ takes those to device pixels;
    // the source borders passed to DrawNine stay in texture pixels.
    Vec4 db = sprite.border * borderScale * scale_;
    // Borders wider than the rectangle shrink together.
    const double fitX = db.x + db.z > d.w && db.x + db.z > 0 ? d.w / (db.x + db.z) : 1;
    const double fitY = db.y + db.w > d.h && db.y + db.w > 0 ? d.h / (db.y + db.w) : 1;
    // Borders of 30 and 30 in a width of 40 give fitX = 40 / 60, so each becomes 20 and the middle
    // vanishes. The two axes shrink independently.
    db.x *= fitX;
    db.z *= fitX;
    db.y *= fitY;
    db.w *= fitY;
    DrawNine(*device_, *sprite.texture, RegionOf(sprite), sprite.border, d, db, Tinted(color));
}

TextSize Painter::MeasureText(const std::string& text, TextStyle style) const {
    // Text is measured at the size DrawText will use and the result divided back, so layout agrees
    // with what is drawn. The style is a copy, so the caller's sizes are untouched.
    style.size *= scale_;
    style.wrapWidth *= scale_;
    const TextSize s = device_->MeasureText(text, style);
    return {s.w / scale_, s.h / scale_};
}

void Painter::DrawText(const std::string& text, TextStyle style, const Rect& logicalBox) {
    style.size *= scale_;
    style.wrapWidth *= scale_;
    style.color = Tinted(style.color);
    device_->DrawText(text, style, ToDevice(logicalBox));
}

}  // namespace lumera::ui
