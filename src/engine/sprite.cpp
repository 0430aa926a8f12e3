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

// Maps a logical screen point to real pixels.
Vec2 ToPixels(const Engine& engine, ScreenPoint p) {
    Rect view = engine.logicalViewport();
    double s = engine.pixelScale();
    return {view.x + p.x * s, view.y + p.y * s};
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

bool SpriteRenderer::Draw(RenderDevice& device, const Camera& camera, double /*pixelScale*/) {
    if (!sprite || !sprite->texture) {
        return false;
    }
    const Texture& texture = *sprite->texture;
    Rect src = sprite->region;
    if (src.w <= 0 || src.h <= 0) {
        src = {0, 0, double(texture.width()), double(texture.height())};
    }
    Vec3 scale = transform()->lossyScale();
    double ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
    double w = (size.x > 0 ? size.x : src.w / ppu) * std::abs(scale.x);
    double h = (size.y > 0 ? size.y : src.h / ppu) * std::abs(scale.y);
    if (w <= 0 || h <= 0) {
        return false;
    }
    Vec3 at = transform()->position();
    double depth = 0;
    ScreenPoint centre = camera.WorldToScreenPoint(at, &depth);
    if (depth <= 0) {
        return false;
    }
    const Engine& eng = engine();
    double pxPerUnit = eng.pixelScale() / camera.UnitsPerPixel(depth);
    Vec2 pivotPx = ToPixels(eng, centre);
    double dw = w * pxPerUnit;
    double dh = h * pxPerUnit;
    Rect dst{pivotPx.x - sprite->pivot.x * dw, pivotPx.y - sprite->pivot.y * dh, dw, dh};
    // Generous culling: a rotated picture stays within its diagonal.
    double reach = std::hypot(dw, dh);
    Rect bounds{pivotPx.x - reach, pivotPx.y - reach, 2 * reach, 2 * reach};
    if (!Overlaps(bounds, eng.logicalViewport())) {
        return false;
    }
    bool mirrorX = flipX != (scale.x < 0);
    bool mirrorY = scale.y < 0;
    // The world turns counter-clockwise with y up; the screen's y runs down.
    device.DrawTexture(texture, src, dst, color, -transform()->rotation(), sprite->pivot, mirrorX,
                       mirrorY);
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
    TextSize measured = device.MeasureText(text, scaled);
    Vec2 centre = ToPixels(engine(), {at.x + screenOffset.x, at.y + screenOffset.y});
    Rect box{centre.x - measured.w / 2, centre.y - measured.h / 2, measured.w, measured.h};
    if (!Overlaps(box, engine().logicalViewport())) {
        return false;
    }
    device.DrawText(text, scaled, box);
    return true;
}

}  // namespace lumera
