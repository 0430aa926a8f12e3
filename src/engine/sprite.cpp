/*
 * Draws the world's pictures and labels. Each Draw projects its object's position through the
 * camera to a logical screen point, turns that into real pixels, leaves out what cannot be seen
 * and hands the rest to the render device. A false result means nothing was submitted. Renderers
 * join the scene's draw list on waking and leave it on destruction.
 */
#include "engine/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/scene.h"

namespace lumera {

void Renderer::Awake() {
    scene().AddRenderer(this);
}

void Renderer::OnDestroy() {
    scene().RemoveRenderer(this);
}

namespace {

// Maps a logical screen point to real pixels, `scale` real pixels to a logical one.
Vec2 ToPixels(const Rect& view, double scale, ScreenPoint p) {
    // The view's corner is already in real pixels, so only the point is scaled: view.x 100, scale
    // 2 and x 50 give 200.
    return {view.x + p.x * scale, view.y + p.y * scale};
}

// Rectangles that merely share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

bool SpriteRenderer::Draw(RenderDevice& device, const Camera& camera, double pixelScale) {
    if (!sprite || !sprite->texture) {
        return false;
    }
    const Texture& texture = *sprite->texture;
    Rect src = sprite->region;
    if (src.w <= 0 || src.h <= 0) {
        src = {0, 0, double(texture.width()), double(texture.height())};
    }
    const Transform* t = transform();
    Vec3 scale = t->lossyScale();
    // A region 200 pixels wide at 100 pixels per unit is 2 units wide; a scale of -1.5 makes that
    // 3, its sign being left to the mirroring below.
    double ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
    double w = (size.x > 0 ? size.x : src.w / ppu) * std::abs(scale.x);
    double h = (size.y > 0 ? size.y : src.h / ppu) * std::abs(scale.y);
    if (w <= 0 || h <= 0) {
        return false;
    }
    Vec3 at = t->position();
    double depth = 0;
    ScreenPoint centre = camera.WorldToScreenPoint(at, &depth);
    if (depth <= 0) {
        return false;
    }
    // The engine hands its pixel scale in; the view is looked up once.
    const Rect view = engine().logicalViewport();
    double pxPerUnit = pixelScale / camera.UnitsPerPixel(depth);
    Vec2 pivotPx = ToPixels(view, pixelScale, centre);
    double dw = w * pxPerUnit;
    double dh = h * pxPerUnit;
    Rect dst{pivotPx.x - sprite->pivot.x * dw, pivotPx.y - sprite->pivot.y * dh, dw, dh};
    // Generous culling: a rotated picture stays within its diagonal.
    double reach = std::hypot(dw, dh);
    // With the pivot inside the picture, no corner lies beyond the diagonal: a 30 by 40 picture
    // gets a reach of 50.
    Rect bounds{pivotPx.x - reach, pivotPx.y - reach, 2 * reach, 2 * reach};
    if (!Overlaps(bounds, view)) {
        return false;
    }
    // A flip and a negative scale cancel each other out.
    bool mirrorX = flipX != (scale.x < 0);
    bool mirrorY = scale.y < 0;
    // The world turns counter-clockwise with y up; the screen's y runs down.
    device.DrawTexture(texture, src, dst, color, -t->rotation(), sprite->pivot, mirrorX, mirrorY);
    return true;
}

bool WorldText::Draw(RenderDevice& device, const Camera& camera, double pixelScale) {
    if (text.empty()) {
        return false;
    }
    Vec3 eye = camera.transform()->position();
    if (maxHeight > 0 && std::abs(eye.z) > maxHeight) {
        return false;
    }
    double depth = 0;
    ScreenPoint at = camera.WorldToScreenPoint(transform()->position(), &depth);
    if (depth <= 0) {
        return false;
    }
    TextStyle scaled = style;
    scaled.size = style.size * pixelScale;
    scaled.wrapWidth = style.wrapWidth * pixelScale;
    // Measured after scaling, so the box is in real pixels like the view it is tested against.
    TextSize measured = device.MeasureText(text, scaled);
    const Rect view = engine().logicalViewport();
    Vec2 centre = ToPixels(view, pixelScale, {at.x + screenOffset.x, at.y + screenOffset.y});
    Rect box{centre.x - measured.w / 2, centre.y - measured.h / 2, measured.w, measured.h};
    if (!Overlaps(box, view)) {
        return false;
    }
    device.DrawText(text, scaled, box);
    return true;
}

}  // namespace lumera
