/*
 * Fits text into a rectangle, draws it and records where it went. Draw starts from style(), then
 * either reuses the last fit or calls Fit, which shrinks the text and then cuts it. The recorded
 * text and size are both the report to callers and the cache for the next draw.
 */
#include "engine/ui/label.h"

#include <algorithm>

#include "engine/ui/utf8.h"

namespace lumera::ui {

Label::Label() {
    color = theme::kText;
    raycastTarget = false;
}

void Label::SetStyle(const TextStyle& s) {
    font = s.font;
    fontSize = s.size;
    color = s.color;
    alignment = s.align;
    outline = s.outline;
}

TextStyle Label::style() const {
    TextStyle s;
    s.font = font;
    s.size = std::max({fontSize, minFontSize, theme::kMinTextSize});  // never under the floor
    s.color = color;
    s.align = alignment;
    s.outline = outline;
    return s;
}

Vec2 Label::PreferredSize(Painter* painter, double width) const {
    if (painter == nullptr) {
        return {-1, -1};
    }
    TextStyle s = style();
    if (wrap && width > 0) {
        s.wrapWidth = width;
    }
    // A space stands in for empty text, so an empty label is still measured as a line of text.
    const TextSize t = painter->MeasureText(text.empty() ? " " : text, s);
    return {t.w, t.h};
}

void Label::Fit(Painter& painter, const Rect& r, TextStyle& s, std::string& shown,
                TextSize& t) const {
    const double floor = std::max(minFontSize, theme::kMinTextSize);
    t = painter.MeasureText(text, s);
    if (shrinkToFit) {
        while ((t.w > r.w + 0.5 || t.h > r.h + 0.5) && s.size > floor) {
            // Steps down by one but lands exactly on the floor: from 14.5 with a floor of 12 it
            // tries 13.5, 12.5 and 12.
            s.size = std::max(floor, s.size - 1);
            t = painter.MeasureText(text, s);
        }
    }
    shown = text;
    // Wrapped text is not cut here; Draw clips what is too tall.
    if (!wrap && t.w > r.w + 0.5) {
        // Cut at the longest prefix that fits with an ellipsis.
        static const std::string kEllipsis = "\xE2\x80\xA6";
        std::size_t lo = 0, hi = utf8::Length(text);
        while (lo < hi) {
            // Rounded up so that the search always advances: with lo 3 and hi 4, rounding down
            // would try 3 again and never end. If no prefix fits, lo stays 0 and only the ellipsis
            // is shown.
            const std::size_t mid = (lo + hi + 1) / 2;
            if (painter.MeasureText(utf8::Prefix(text, mid) + kEllipsis, s).w <= r.w) {
                lo = mid;
            } else {
                hi = mid - 1;
            }
        }
        shown = utf8::Prefix(text, lo) + kEllipsis;
        t = painter.MeasureText(shown, s);
    }
}

void Label::Draw(Painter& painter, const RectTransform& rt) {
    const Rect r = rt.rect();
    if (text.empty() || r.w <= 0 || r.h <= 0 || color.a <= 0) {
        // Clearing the text also drops the cached fit, which is reused only while this is not
        // empty.
        drawnText_.clear();
        drawnSize_ = 0;
        inkBox_ = {};
        return;
    }
    TextStyle s = style();
    if (wrap) {
        s.wrapWidth = r.w;
    }
    // Colour and alignment are left out because they come fresh from the style on each draw.
    const FitKey key{text, font,       fontSize, minFontSize, r.w, r.h, painter.scale(),
                     wrap, shrinkToFit};
    TextSize t;
    std::string shown;
    if (key == fitKey_ && !drawnText_.empty()) {
        s.size = drawnSize_;
        shown = drawnText_;
        t = fitMeasure_;
    } else {
        Fit(painter, r, s, shown, t);
        fitKey_ = key;
        fitMeasure_ = t;
    }
    double y = r.y + (r.h - t.h) / 2;
    if (verticalAlignment == VerticalAlign::Top) {
        y = r.y;
    } else if (verticalAlignment == VerticalAlign::Bottom) {
        y = r.y + r.h - t.h;
    }
    const bool overflows = t.h > r.h + 0.5;
    if (overflows) {
        // Text that is too tall starts at the top whatever its alignment, so the clip removes its
        // end and not its first line.
        y = r.y;
        painter.PushClip(r);
    }
    painter.DrawText(shown, s, {r.x, y, r.w, t.h});
    if (overflows) {
        painter.PopClip();
    }
    drawnText_ = shown;
    drawnSize_ = s.size;
    // DrawText was given the full width, so the left edge of the text itself is worked out here
    // from the alignment.
    const double inkW = std::min(t.w, r.w);
    double x = r.x;
    if (alignment == TextAlign::Center) {
        x = r.x + (r.w - inkW) / 2;
    } else if (alignment == TextAlign::Right) {
        x = r.x + r.w - inkW;
    }
    inkBox_ = {x, std::max(y, r.y), inkW, std::min(t.h, r.h)};
}

}  // namespace lumera::ui
