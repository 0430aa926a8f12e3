/*
 * Decides label by label which map labels can be drawn without crowding, and writes the answer
 * into each label's shown and moved fields. ThinLabels walks the labels in rank order and tests
 * each box against the screen, the covered areas and the boxes already placed. Every placed box
 * joins that last list, so an earlier label always wins the space over a later one.
 */
#include "map/label_layout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace lumera {
namespace {
// The comparisons are strict, so boxes that only touch along an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

void ThinLabels(std::vector<MapLabel>& labels, const Rect& screen,
                const std::vector<Rect>& covered) {
    // Indexes are sorted instead of the labels, because with refers to positions in the caller's
    // list.
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return labels[a].rank < labels[b].rank; });
    std::vector<Rect> taken;
    auto fits = [&](const Rect& b) {
        if (b.x < screen.x || b.y < screen.y || b.x + b.w > screen.x + screen.w ||
            b.y + b.h > screen.y + screen.h) {
            return false;
        }
        // Only the tested box is widened, so two labels exactly 4 pixels apart both fit.
        const Rect room{b.x - kLabelGap, b.y - kLabelGap, b.w + 2 * kLabelGap, b.h + 2 * kLabelGap};
        auto hits = [&](const Rect& r) { return Overlaps(room, r); };
        return std::none_of(covered.begin(), covered.end(), hits) &&
               std::none_of(taken.begin(), taken.end(), hits);
    };
    std::vector<Rect> tries;
    for (std::size_t i : order) {
        MapLabel& label = labels[i];
        label.shown = false;
        label.moved = {0, 0};
        // The partner must already have been decided in this pass, since its shown and moved
        // values are read here.
        if (label.with >= 0 && (static_cast<std::size_t>(label.with) >= labels.size() ||
                                !labels[static_cast<std::size_t>(label.with)].shown)) {
            continue;
        }
        Rect b = label.box;
        if (label.with >= 0) {
            // It goes where its partner went.
            const Vec2 m = labels[static_cast<std::size_t>(label.with)].moved;
            b.x += m.x;
            b.y += m.y;
        }
        bool placed = fits(b);
        if (!placed && label.movable) {
            // Beside each part of the interface it meets, and within the screen's edges.
            tries.clear();
            Rect inside = b;
            inside.x = std::clamp(b.x, screen.x, screen.x + screen.w - b.w);
            inside.y = std::clamp(b.y, screen.y, screen.y + screen.h - b.h);
            tries.push_back(inside);
            for (const Rect& r : covered) {
                const Rect room{inside.x - kLabelGap, inside.y - kLabelGap,
                                inside.w + 2 * kLabelGap, inside.h + 2 * kLabelGap};
                if (!Overlaps(room, r)) {
                    continue;
                }
                // The extra half pixel keeps rounding from turning a touch into an overlap. For a
                // covered area at y 100 and a label 20 high, the first try is y 75.5: it ends at
                // 95.5, and at 99.5 with its gap.
                const double g = kLabelGap + 0.5;
                tries.push_back({inside.x, r.y - g - b.h, b.w, b.h});
                tries.push_back({inside.x, r.y + r.h + g, b.w, b.h});
                tries.push_back({r.x - g - b.w, inside.y, b.w, b.h});
                tries.push_back({r.x + r.w + g, inside.y, b.w, b.h});
            }
            auto distance = [&](const Rect& t) { return std::hypot(t.x - b.x, t.y - b.y); };
            std::stable_sort(tries.begin(), tries.end(), [&](const Rect& x, const Rect& y) {
                return distance(x) < distance(y);
            });
            for (const Rect& t : tries) {
                if (fits(t)) {
                    b = t;
                    placed = true;
                    break;
                }
            }
        }
        if (!placed) {
            continue;
        }
        label.shown = true;
        // Measured from the original box, so it includes any shift taken over from the partner.
        label.moved = {b.x - label.box.x, b.y - label.box.y};
        taken.push_back(b);
    }
}

}  // namespace lumera
