#include "map/label_layout.h"

#include <algorithm>
#include <numeric>

namespace lumera {
namespace {
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

void ThinLabels(std::vector<MapLabel>& labels, const Rect& screen,
                const std::vector<Rect>& covered) {
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return labels[a].rank < labels[b].rank; });
    std::vector<Rect> taken;
    for (std::size_t i : order) {
        MapLabel& label = labels[i];
        label.shown = false;
        if (label.with >= 0 && (static_cast<std::size_t>(label.with) >= labels.size() ||
                                !labels[static_cast<std::size_t>(label.with)].shown)) {
            continue;
        }
        const Rect& b = label.box;
        if (b.x < screen.x || b.y < screen.y || b.x + b.w > screen.x + screen.w ||
            b.y + b.h > screen.y + screen.h) {
            continue;
        }
        const Rect room{b.x - kLabelGap, b.y - kLabelGap, b.w + 2 * kLabelGap, b.h + 2 * kLabelGap};
        auto hits = [&](const Rect& r) { return Overlaps(room, r); };
        if (std::any_of(covered.begin(), covered.end(), hits) ||
            std::any_of(taken.begin(), taken.end(), hits)) {
            continue;
        }
        label.shown = true;
        taken.push_back(label.box);
    }
}

}  // namespace lumera
