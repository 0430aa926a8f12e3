#pragma once
// Where each hint's control is on screen, found by the names of the objects that hold it, so the
// hand follows the layout instead of a copy of it. A control is named after the field that holds
// it (ShopButton, PurchaseGoldMine, ...); a name may be looked for only inside a shown screen or
// panel. The map area where the player pinches is the tutorial's own.

#include <functional>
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

// Where in the area the ground under the screen is land, with land all round it `margin` world
// units away: a fingertip-sized rectangle at the sample nearest the area's centre, or none when
// the area shows water only. `ground` is the map point under a screen point.
std::optional<Rect> LandSpotIn(Rect area,
                               const std::function<std::optional<Vec3>(ScreenPoint)>& ground,
                               const std::function<bool(Vec3)>& isLand, double margin);

class NamedHandTargets {
  public:
    explicit NamedHandTargets(std::vector<HandTargetNames> names = DefaultHandTargetNames())
        : names_(std::move(names)) {}
    std::optional<Rect> Find(Scene& scene, HandTarget target) const;

    // Where the pinch and the city's placement are pointed at; the fixed area when empty. A
    // game that knows its land points at land there, so that a city placed where the hand
    // points stands on it.
    std::function<std::optional<Rect>()> zoomArea;

  private:
    std::vector<HandTargetNames> names_;
};

}  // namespace lumera
