#pragma once
// What is drawn in the world: sprites and map text. Drawn back to front: first by sorting
// order, then from north to south (larger y first), so nearer things overlap farther ones.

#include <string>

#include "engine/object.h"
#include "engine/render.h"

namespace lumera {

// Subclasses that override Awake or OnDestroy call these first: they enter the draw list.
class Renderer : public Component {
  public:
    int sortingOrder = 0;
    // Whether it was inside the camera's view when last drawn.
    bool isVisible() const { return visible_; }
    void SetVisibleFlag(bool v) { visible_ = v; }

    void Awake() override;
    void OnDestroy() override;
    // Draws itself for the camera; returns false when nothing was in view.
    virtual bool Draw(RenderDevice& device, const class Camera& camera, double pixelScale) = 0;
    // Whether its next Draw fills every pixel of the view with opaque ones, so that the view
    // need not be cleared first.
    virtual bool CoversView(const class Camera& /*camera*/, double /*pixelScale*/) const {
        return false;
    }

  private:
    bool visible_ = false;
};

class SpriteRenderer : public Renderer {
  public:
    SpritePtr sprite;
    Color color;
    bool flipX = false;
    // The size in world units of the sprite's region at scale 1; zero uses pixelsPerUnit.
    Vec2 size{0, 0};

    bool Draw(RenderDevice& device, const Camera& camera, double pixelScale) override;
};

// Text standing on the map, such as a city's name. Its size is in logical pixels, so it reads
// the same at every height; it hides when the camera is higher than maxHeight.
class WorldText : public Renderer {
  public:
    std::string text;
    TextStyle style;
    double maxHeight = 0;     // camera |z| above which it is hidden; 0: always shown
    Vec2 screenOffset{0, 0};  // logical pixels from its point, where a layout moved it

    bool Draw(RenderDevice& device, const Camera& camera, double pixelScale) override;
};

}  // namespace lumera
