#pragma once
// What the interface draws: images, labels. A graphic draws inside its object's rectangle; those
// that are raycast targets are what hit tests find.

#include "engine/object.h"
#include "engine/ui/painter.h"
#include "engine/ui/rect_transform.h"

namespace lumera::ui {

class Graphic : public Component {
  public:
    Color color;
    // Hit tests find this graphic (a touch on it is over the interface).
    bool raycastTarget = true;

    virtual void Draw(Painter& painter, const RectTransform& rect) = 0;
    // The size a layout would give it, in logical pixels, for a given width (labels wrap);
    // negative where it has no preference.
    virtual Vec2 PreferredSize(Painter* /*painter*/, double /*width*/) const { return {-1, -1}; }
};

// Clips the drawing and the hit tests of the object's children to its rectangle.
class RectMask : public Component {};

}  // namespace lumera::ui
