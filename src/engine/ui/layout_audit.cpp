#include "engine/ui/layout_audit.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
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
};

bool Empty(const Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

bool Overlap(const Rect& a, const Rect& b) {
    const Rect i = Intersect(a, b);
    return i.w > kSlack && i.h > kSlack;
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
            }
            texts.push_back({&d, l, box, i});
        } else if (Covers(d)) {
            const Rect box = Intersect(d.rect, d.clip);
            if (!Empty(box)) {
                covers.push_back({&d, nullptr, box, i});
            }
        }
    }
    // The first cover drawn after a text that hides all of it, if any.
    auto hiddenBy = [&](const Piece& t) -> std::optional<std::size_t> {
        for (const Piece& c : covers) {
            if (c.order > t.order && Inside(t.box, c.box)) {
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
            if (!IsAncestor(c.drawn->object, t.drawn->object) && Overlap(t.box, c.box)) {
                faults.push_back(Describe(t) + " lies partly under " + Describe(c));
            }
        }
    }
    return faults;
}

}  // namespace lumera::ui
