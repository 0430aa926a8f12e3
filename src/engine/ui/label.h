#pragma once
// Text in a rectangle. Long text wraps (when asked) or shrinks, down to the smallest size the
// interface allows; what still does not fit is cut with an ellipsis or clipped, so text never
// spills out of its rectangle.

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/theme.h"

namespace lumera::ui {

enum class VerticalAlign { Top, Middle, Bottom };

class Label : public Graphic {
  public:
    Label();

    std::string text;
    std::string font = theme::kFontRegular;
    double fontSize = theme::kTextSize;
    TextAlign alignment = TextAlign::Left;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    bool wrap = false;
    bool shrinkToFit = true;
    double minFontSize = theme::kMinTextSize;
    bool outline = false;

    // Takes font, size, colour and alignment from a style.
    void SetStyle(const TextStyle& style);
    TextStyle style() const;

    void Draw(Painter& painter, const RectTransform& rect) override;
    Vec2 PreferredSize(Painter* painter, double width) const override;

    // What the last draw showed: the size after shrinking and the text after cutting.
    double drawnFontSize() const { return drawnSize_; }
    const std::string& drawnText() const { return drawnText_; }
    // Where the last draw put its text, in logical pixels (empty when it drew none).
    const Rect& inkBox() const { return inkBox_; }

  private:
    void Fit(Painter& painter, const Rect& r, TextStyle& s, std::string& shown, TextSize& t) const;
    // The fitted size and cut text depend only on these; measuring is skipped while they hold.
    struct FitKey {
        std::string text, font;
        double fontSize = 0, minFontSize = 0, w = 0, h = 0, scale = 0;
        bool wrap = false, shrink = false;
        bool operator==(const FitKey&) const = default;
    };
    FitKey fitKey_;
    TextSize fitMeasure_;
    double drawnSize_ = 0;
    std::string drawnText_;
    Rect inkBox_;
};

}  // namespace lumera::ui
