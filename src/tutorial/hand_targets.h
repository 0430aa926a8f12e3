#pragma once
// Where each hint's control is on screen, found by the names of the objects that hold it, so the
// hand follows the layout instead of a copy of it. A control is named after the field that holds
// it (ShopButton, PurchaseGoldMine, ...); a name may be looked for only inside a shown screen or
// panel. The map area where the player pinches is the tutorial's own.

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "tutorial/tutorial_ports.h"

namespace lumera {

class GameObject;
class Scene;

struct HandTargetNames {
    HandTarget target;
    std::vector<std::string> within;  // shown objects to look inside; empty: anywhere
    std::vector<std::string> names;   // the control: the first shown one of these
};

// The names the tutorial looks for, one row per hint rectangle but the pinch area.
const std::vector<HandTargetNames>& DefaultHandTargetNames();

// The map area of the pinch and of the city's placement: above the bubbles, between the officers.
inline constexpr Rect kZoomArea{448, 130, 384, 170};

// The rectangle of the first shown object called one of `names`, inside the first shown object
// called one of `within`, on the logical screen; none when it is not on screen.
std::optional<Rect> FindShownControl(Scene& scene, const std::vector<std::string>& within,
                                     const std::vector<std::string>& names);

class NamedHandTargets {
  public:
    explicit NamedHandTargets(std::vector<HandTargetNames> names = DefaultHandTargetNames())
        : names_(std::move(names)) {}
    std::optional<Rect> Find(Scene& scene, HandTarget target) const;

  private:
    std::vector<HandTargetNames> names_;
};

}  // namespace lumera
