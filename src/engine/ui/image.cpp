/*
 * Paints a sprite or a solid shape into an object's rectangle, whole or partly filled. Draw turns
 * the object's transform into a screen rectangle, an angle and a mirror flag, and returns early
 * when nothing would show. For a partial fill it pushes clips onto the painter, and DrawContent
 * paints the full picture through each one, so a fill cuts the picture and does not squeeze it.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumera::ui {

void Image::SetFillAmount(double amount) {
    fillAmount_ = std::clamp(amount, 0.0, 1.0);
}

Vec2 Image::PreferredSize(Painter* /*painter*/, double /*width*/) const {
    // Sliced images stretch to whatever size they are given, so they report no preference, like
    // shapes without a sprite.
    if (sprite && sprite->texture && type != ImageType::Sliced) {
        const Rect& r = sprite->region;
        // A sprite with an empty region falls back to the size of its whole texture.
        if (r.w > 0 && r.h > 0) {
            return {r.w, r.h};
        }
        return {static_cast<double>(sprite->texture->width()),
                static_cast<double>(sprite->texture->height())};
    }
    return {-1, -1};
}

void Image::DrawContent(Painter& painter, const Rect& r, double degrees, bool flipX) {
    if (sprite && sprite->texture) {
        Rect dst = r;
        if (preserveAspect) {
            const Vec2 native = PreferredSize(nullptr, 0);
            // The smaller scale fits both sides and the rest is split evenly. A 100x50 picture in
            // a 200x200 rectangle gets k = min(2, 4) = 2, so it is drawn 200x100, 50 down from the
            // top. Sliced images have a negative native size and keep the whole rectangle.
            if (native.x > 0 && native.y > 0 && r.w > 0 && r.h > 0) {
                const double k = std::min(r.w / native.x, r.h / native.y);
                dst = {r.x + (r.w - native.x * k) / 2, r.y + (r.h - native.y * k) / 2, native.x * k,
                       native.y * k};
            }
        }
        if (type == ImageType::Sliced && sprite->border != Vec4(0, 0, 0, 0)) {
            painter.DrawSliced(*sprite, dst, color, 1.0 / pixelsPerUnitMultiplier);
        } else {
            painter.DrawSprite(*sprite, dst, color, degrees, flipX);
        }
        return;
    }
    if (raised && !painter.nudged()) {
        // The lip: the same shape, darker, showing below the face.
        Color lip{color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, color.a};
        painter.FillRounded({r.x, r.y + 4, r.w, r.h}, cornerRadius, lip);
    }
    // The outline is a full shape with the face painted over it, inset by the width. The inner
    // radius shrinks by the same width, so both curves share their centres.
    if (outlineWidth > 0 && outlineColor.a > 0) {
        painter.FillRounded(r, cornerRadius, outlineColor);
        const double w = outlineWidth;
        painter.FillRounded({r.x + w, r.y + w, r.w - 2 * w, r.h - 2 * w},
                            std::max(0.0, cornerRadius - w), color);
    } else {
        painter.FillRounded(r, cornerRadius, color);
    }
}

void Image::Draw(Painter& painter, const RectTransform& rt) {
    const Rect lr = rt.layoutRect();
    const Affine m = rt.worldMatrix();
    const Vec2 centre = m.Apply({lr.x + lr.w / 2, lr.y + lr.h / 2});
    const Vec2 s = m.scale();
    // Built around the transformed centre with only the scale applied; rotation and mirroring are
    // handed to the sprite drawing separately.
    const Rect r{centre.x - lr.w * s.x / 2, centre.y - lr.h * s.y / 2, lr.w * s.x, lr.h * s.y};
    const double degrees = m.degrees();
    const bool flipX = m.mirrored();
    if (r.w <= 0 || r.h <= 0 || color.a <= 0) {
        return;
    }
    if (hideWithoutSprite && !(sprite && sprite->texture)) {
        return;
    }
    if (type != ImageType::Filled || fillAmount_ >= 1) {
        DrawContent(painter, r, degrees, flipX);
        return;
    }
    if (fillAmount_ <= 0) {
        return;
    }
    if (fillMethod == FillMethod::Horizontal) {
        const double w = r.w * fillAmount_;
        // Mirroring swaps the sides: origin 0 on a mirrored image fills from the right.
        const bool fromRight = (fillOrigin == 1) != flipX;
        painter.PushClip({fromRight ? r.x + r.w - w : r.x, r.y, w, r.h});
        DrawContent(painter, r, degrees, flipX);
        painter.PopClip();
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        const double h = r.h * fillAmount_;
        // The screen's y grows downward, so filling from the bottom moves the top edge of the
        // clip.
        painter.PushClip({r.x, fillOrigin == 1 ? r.y : r.y + r.h - h, r.w, h});
        DrawContent(painter, r, degrees, flipX);
        painter.PopClip();
        return;
    }
    // Radial: the swept sector, built from narrow columns, each clipped to the runs of its
    // samples that lie inside the sector.
    static constexpr double kStartAngles[4] = {std::numbers::pi, std::numbers::pi / 2, 0,
                                               3 * std::numbers::pi / 2};
    // Angles run clockwise from straight up, in fillOrigin's order: bottom, right, top, left. The
    // clamp keeps the index inside the table.
    const double start = kStartAngles[std::clamp(fillOrigin, 0, 3)];
    const double sweep = fillAmount_ * 2 * std::numbers::pi;
    const double cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    const double step = 2.0 / painter.scale();  // columns of two real pixels
    const double rowStep = 1.0 / painter.scale();
    auto inside = [&](double x, double y) {
        // Clockwise from straight up, on a y-down screen.
        double a = std::atan2(x - cx, cy - y);
        double rel = fillClockwise ? a - start : start - a;
        rel = std::fmod(rel, 2 * std::numbers::pi);
        // fmod keeps the sign of its input, so negative angles are folded into one turn. Starting
        // at the top and going clockwise, a point to the left gives -90 degrees, which becomes 270
        // and lies outside a quarter fill.
        if (rel < 0) {
            rel += 2 * std::numbers::pi;
        }
        return rel < sweep;
    };
    for (double x = r.x; x < r.x + r.w; x += step) {
        // The last column is narrowed so that it ends at the right edge.
        const double w = std::min(step, r.x + r.w - x);
        double runStart = -1;
        for (double y = r.y; y <= r.y + r.h; y += rowStep) {
            const bool in = y < r.y + r.h && inside(x + w / 2, y + rowStep / 2);
            if (in && runStart < 0) {
                runStart = y;
            } else if (!in && runStart >= 0) {
                painter.PushClip({x, runStart, w, std::min(y, r.y + r.h) - runStart});
                DrawContent(painter, r, degrees, flipX);
                painter.PopClip();
                runStart = -1;
            }
        }
    }
}

}  // namespace lumera::ui
