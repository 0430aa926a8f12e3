#pragma once
// A picture or a solid shape in a rectangle: a sprite (plain, nine-sliced or partly filled, with
// its aspect kept on request) or, without a sprite, a solid rectangle whose corners may be
// rounded, with an optional outline and a darker lip below it that makes a button look raised.

#include "engine/render.h"
#include "engine/ui/graphic.h"

namespace lumera::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the filled part starts: Horizontal Left/Right, Vertical Bottom/Top, Radial360 any.
enum class FillOrigin { Left = 0, Bottom = 0, Right = 1, Top = 2, RadialLeft = 3 };

class Image : public Graphic {
  public:
    SpritePtr sprite;
    // For pictures that arrive later (loaded icons): without a sprite draw nothing, rather than
    // a solid rectangle.
    bool hideWithoutSprite = false;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Texture pixels of a sliced sprite's borders per logical pixel.
    double pixelsPerUnitMultiplier = 1;

    // Solid shapes (no sprite).
    double cornerRadius = 0;
    Color outlineColor{0, 0, 0, 0};
    double outlineWidth = 0;
    bool raised = false;

    double fillAmount() const { return fillAmount_; }
    void SetFillAmount(double amount);

    void Draw(Painter& painter, const RectTransform& rect) override;
    Vec2 PreferredSize(Painter* painter, double width) const override;

  private:
    void DrawContent(Painter& painter, const Rect& r, double degrees, bool flipX);
    double fillAmount_ = 1;
};

}  // namespace lumera::ui
