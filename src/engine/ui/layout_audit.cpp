#include "engine/ui/layout_audit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/painter.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace lumera::ui {
namespace {

// Overlaps thinner than this are a line box's leading or an anti-aliased edge, not a fault.
constexpr double kSlack = 3;

struct Piece {
    const DrawnGraphic* drawn;
    const Label* label;  // null for a picture or shape
    Rect box;            // the text's ink, or the graphic's rectangle, inside its masks
    std::size_t order;
    // A turned graphic's own corners on the screen, of which `box` is only the bounds.
    std::optional<std::array<Vec2, 4>> turned;
    bool round = false;  // a turned picture: the disc its corners hold
};

bool Empty(const Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

bool Overlap(const Rect& a, const Rect& b) {
    const Rect i = Intersect(a, b);
    return i.w > kSlack && i.h > kSlack;
}

// The corners of a graphic turned by other than a quarter turn, on the screen; none when its
// rectangle is its own bounds.
std::optional<std::array<Vec2, 4>> TurnedCorners(GameObject& go) {
    const auto* rt = go.GetComponent<RectTransform>();
    if (rt == nullptr) {
        return std::nullopt;
    }
    const Affine m = rt->worldMatrix();
    if (std::abs(m.b) < 1e-6 || std::abs(m.a) < 1e-6) {
        return std::nullopt;
    }
    const Rect r = rt->layoutRect();
    return std::array<Vec2, 4>{m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}),
                               m.Apply({r.x + r.w, r.y + r.h}), m.Apply({r.x, r.y + r.h})};
}

// Whether a rectangle, less the slack on each side, meets a convex four-cornered shape: no axis
// of either separates them. A round shape (a picture turned about its middle, such as a wheel,
// whose art is drawn round) is the disc its corners hold.
bool Meets(const Rect& box, const std::array<Vec2, 4>& shape, bool round) {
    const Rect inner{box.x + kSlack / 2, box.y + kSlack / 2, box.w - kSlack, box.h - kSlack};
    if (Empty(inner)) {
        return false;
    }
    if (round) {
        const Vec2 centre = (shape[0] + shape[2]) / 2.0;
        const double radius =
            std::min(std::hypot(shape[1].x - shape[0].x, shape[1].y - shape[0].y),
                     std::hypot(shape[3].x - shape[0].x, shape[3].y - shape[0].y)) /
            2;
        const double dx = std::clamp(centre.x, inner.x, inner.x + inner.w) - centre.x;
        const double dy = std::clamp(centre.y, inner.y, inner.y + inner.h) - centre.y;
        return dx * dx + dy * dy < radius * radius;
    }
    const std::array<Vec2, 4> corners{Vec2{inner.x, inner.y}, Vec2{inner.x + inner.w, inner.y},
                                      Vec2{inner.x + inner.w, inner.y + inner.h},
                                      Vec2{inner.x, inner.y + inner.h}};
    auto separates = [&](Vec2 axis) {
        double lo1 = 1e300, hi1 = -1e300, lo2 = 1e300, hi2 = -1e300;
        for (int i = 0; i < 4; ++i) {
            const double p = corners[i].x * axis.x + corners[i].y * axis.y;
            const double q = shape[i].x * axis.x + shape[i].y * axis.y;
            lo1 = std::min(lo1, p);
            hi1 = std::max(hi1, p);
            lo2 = std::min(lo2, q);
            hi2 = std::max(hi2, q);
        }
        return hi1 < lo2 || hi2 < lo1;
    };
    if (separates({1, 0}) || separates({0, 1})) {
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        const Vec2 edge{shape[i + 1].x - shape[i].x, shape[i + 1].y - shape[i].y};
        if (separates({-edge.y, edge.x})) {
            return false;
        }
    }
    return true;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5 && inner.y >= outer.y - 0.5 &&
           inner.x + inner.w <= outer.x + outer.w + 0.5 &&
           inner.y + inner.h <= outer.y + outer.h + 0.5;
}

// A picture or shape that hides what lies beneath it: drawn, and mostly opaque.
bool Covers(const DrawnGraphic& d) {
    const auto* image = dynamic_cast<const Image*>(d.graphic);
    if (image == nullptr || image->color.a < 0.6f) {
        return false;
    }
    const bool pictured = image->sprite && image->sprite->texture;
    return pictured || !image->hideWithoutSprite;
}

bool IsAncestor(const GameObject* ancestor, const GameObject* of) {
    for (const Transform* t = of->transform().parent(); t != nullptr; t = t->parent()) {
        if (t->gameObject() == ancestor) {
            return true;
        }
    }
    return false;
}

std::string Describe(const Piece& p) {
    std::string s = p.drawn->object->name;
    if (p.label != nullptr) {
        s += " \"" + p.label->text + "\"";
    }
    char where[64];
    std::snprintf(where, sizeof where, " at %.0f,%.0f %.0fx%.0f", p.box.x, p.box.y, p.box.w,
                  p.box.h);
    return s + where;
}

// A wrapped label is never shortened, so its cut shows only by measuring: lines taller than its
// rectangle are clipped at the bottom, and a word wider than a line is split across lines.
void WrapFaults(const Painter& painter, const Piece& p, std::vector<std::string>& faults) {
    const auto* rt = p.drawn->object->GetComponent<RectTransform>();
    if (rt == nullptr) {
        return;
    }
    const Label& l = *p.label;
    const Rect r = rt->rect();
    TextStyle s = l.style();
    s.size = l.drawnFontSize();
    s.wrapWidth = r.w;
    const TextSize lines = painter.MeasureText(l.text, s);
    if (lines.h > r.h + 0.5) {
        char size[96];
        std::snprintf(size, sizeof size, " wraps to %.0f px in a rectangle %.0f px high", lines.h,
                      r.h);
        faults.push_back(Describe(p) + size);
    }
    s.wrapWidth = 0;
    std::size_t begin = 0;
    while (begin < l.text.size()) {
        const std::size_t end = l.text.find_first_of(" \n", begin);
        const std::string word = l.text.substr(begin, end - begin);
        if (!word.empty() && painter.MeasureText(word, s).w > r.w + 0.5) {
            faults.push_back(Describe(p) + " splits the word \"" + word + "\" across lines");
        }
        if (end == std::string::npos) {
            break;
        }
        begin = end + 1;
    }
}

}  // namespace

std::vector<std::string> LayoutFaults(UiSystem& ui) {
    const std::vector<DrawnGraphic> drawn = ui.DrawnGraphics();
    std::vector<Piece> texts, covers;
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const DrawnGraphic& d = drawn[i];
        if (const auto* l = dynamic_cast<const Label*>(d.graphic)) {
            if (l->text.empty() || l->drawnText().empty() || l->color.a <= 0.05f) {
                continue;
            }
            const Rect box = Intersect(l->inkBox(), d.clip);
            if (Empty(box)) {
                continue;  // scrolled out of its list
            }
            if (l->drawnText() != l->text) {
                faults.push_back(Describe({&d, l, box, i}) + " is cut to \"" + l->drawnText() +
                                 "\"");
            } else if (l->wrap && ui.painter() != nullptr) {
                WrapFaults(*ui.painter(), {&d, l, box, i}, faults);
            }
            texts.push_back({&d, l, box, i});
        } else if (Covers(d)) {
            const Rect box = Intersect(d.rect, d.clip);
            if (!Empty(box)) {
                const auto* image = dynamic_cast<const Image*>(d.graphic);
                const auto turned = TurnedCorners(*d.object);
                const bool round =
                    turned && image != nullptr && image->sprite && image->sprite->texture;
                covers.push_back({&d, nullptr, box, i, turned, round});
            }
        }
    }
    // The first cover drawn after a text that hides all of it, if any.
    auto hiddenBy = [&](const Piece& t) -> std::optional<std::size_t> {
        for (const Piece& c : covers) {
            if (c.order > t.order && !c.turned && Inside(t.box, c.box)) {
                return c.order;
            }
        }
        return std::nullopt;
    };
    for (std::size_t a = 0; a < texts.size(); ++a) {
        const Piece& t = texts[a];
        const std::optional<std::size_t> hidden = hiddenBy(t);
        for (std::size_t b = a + 1; b < texts.size(); ++b) {
            const Piece& u = texts[b];
            if ((!hidden || *hidden > u.order) && Overlap(t.box, u.box)) {
                faults.push_back(Describe(t) + " and " + Describe(u) + " overlap");
            }
        }
        for (const Piece& c : covers) {
            if (c.order <= t.order || (hidden && *hidden < c.order)) {
                continue;
            }
            if (hidden && *hidden == c.order) {
                break;
            }
            if (!IsAncestor(c.drawn->object, t.drawn->object) && Overlap(t.box, c.box) &&
                (!c.turned || Meets(t.box, *c.turned, c.round))) {
                faults.push_back(Describe(t) + " lies partly under " + Describe(c));
            }
        }
    }
    return faults;
}

}  // namespace lumera::ui
