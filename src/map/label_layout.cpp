#include "map/label_layout.h"

#include <algorithm>
#include <numeric>

namespace lumera {
namespace {
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

void ThinLabels(std::vector<MapLabel>& labels, const std::vector<Rect>& covered) {
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return labels[a].rank < labels[b].rank;
    });
    std::vector<Rect> taken;
    for (std::size_t i : order) {
        MapLabel& label = labels[i];
        label.shown = false;
        if (label.with >= 0 && (static_cast<std::size_t>(label.with) >= labels.size() ||
                                !labels[static_cast<std::size_t>(label.with)].shown)) {
            continue;
        }
        auto hits = [&](const Rect& r) { return Overlaps(label.box, r); };
        if (std::any_of(covered.begin(), covered.end(), hits) ||
            std::any_of(taken.begin(), taken.end(), hits)) {
            continue;
        }
        label.shown = true;
        taken.push_back(label.box);
    }
}

}  // namespace lumera
