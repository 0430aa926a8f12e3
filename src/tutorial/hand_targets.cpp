/*
 * Finds the screen rectangle a hint should point at. NamedHandTargets::Find looks up the target's
 * row of object names and FindShownControl searches the scene tree for it, skipping hidden
 * branches. The pinch target has no row: it comes from the zoomArea callback or a fixed area, and
 * LandSpotIn is the search such a callback can use to settle on land. No result is stored here, so
 * each call follows the current layout.
 */
#include "tutorial/hand_targets.h"

#include <algorithm>

#include "engine/scene.h"
#include "engine/ui/rect_transform.h"

namespace lumera {

namespace {

bool Named(const GameObject& go, const std::vector<std::string>& names) {
    return std::find(names.begin(), names.end(), go.name) != names.end();
}

// Depth first over shown objects only.
GameObject* FindShown(Transform& from, const std::vector<std::string>& names) {
    // A hidden or dying object ends the search of its whole branch. Since the search starts at the
    // roots, whatever it finds has only active ancestors.
    GameObject* go = from.gameObject();
    if (!go->activeSelf() || go->destroyRequested()) {
        return nullptr;
    }
    // The order of the tree decides between several matches, not the order of the names.
    if (Named(*go, names)) {
        return go;
    }
    for (Transform* child : from.children()) {
        if (GameObject* found = FindShown(*child, names)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

const std::vector<HandTargetNames>& DefaultHandTargetNames() {
    using T = HandTarget;
    // Built on the first call and shared afterwards. The names must match the scene's objects
    // letter for letter; a renamed object simply stops being found. An empty second field searches
    // the whole scene.
    static const std::vector<HandTargetNames> rows = {
        {T::ShopHap, {}, {"ShopButton"}},
        {T::CitiesTabHap, {"ShopCanvas"}, {"CitiesTab"}},
        {T::BuildingsTabHap, {"ShopCanvas"}, {"BuildingsTab"}},
        // The buy button of the one purchase card the step leaves shown.
        {T::PurchaseHap,
         {"CityCard", "Buy4GoldMine", "Buy5ElixirMine", "Buy6UnitsCamp", "Buy3TowerMU"},
         {"BuyCityButton", "BuyButton"}},
        {T::BuildingsHap, {}, {"UnitsButton"}},
        // The bar holds only what the player has bought and not placed, or the units in a battle.
        {T::BuildingSelectHap,
         {"UnitsCanvas"},
         {"PlaceCity", "Place4GoldMine", "Place5ElixirMine", "Place6UnitsCamp", "Place3TowerMU",
          "DeployASoldier", "DeployBSwordman", "DeployCTank", "DeployDMech", "DeployEPlane",
          "DeployFFemaleSoldier"}},
        {T::PlaceHap, {"PlaceButtons"}, {"PlaceButton"}},
        {T::CitiesHap, {}, {"CitiesButton"}},
        {T::SpecificCityHap, {"CitiesCanvas"}, {"CityButton"}},
        {T::ProduceGoldHap, {"UserTownHallPanel"}, {"ProduceGold"}},
        {T::ProduceElixirHap, {"UserTownHallPanel"}, {"ProduceElixir"}},
        {T::ProduceUnitsHap, {"UserTownHallPanel"}, {"ProduceASoldier"}},
        {T::FinishProductionHap, {"UserTownHallPanel"}, {"finishProductionWIthGems"}},
        {T::CollectHap, {"UserTownHallPanel"}, {"collectProductionImage"}},
        {T::UpgradeTHHap, {"UserTownHallPanel"}, {"UpgradeButton"}},
        {T::FinishTHUpgradeHap, {"UserTownHallPanel"}, {"FinishUpgradeWithGemsButton"}},
        {T::UpgradeBuildingHap, {"UserNormalPanel"}, {"UpgradeButton"}},
        {T::FinishUpgradeBuildingHap, {"UserNormalPanel"}, {"FinishUpgradeWithGemsButton"}},
        {T::AttackCityHap, {"EnemyTownHallPanel", "UserTownHallPanel"}, {"attackCityButton"}},
    };
    return rows;
}

std::optional<Rect> FindShownControl(Scene& scene, const std::vector<std::string>& within,
                                     const std::vector<std::string>& names) {
    GameObject* control = nullptr;
    for (GameObject* root : scene.roots()) {
        if (within.empty()) {
            control = FindShown(root->transform(), names);
        } else if (GameObject* holder = FindShown(root->transform(), within)) {
            // The search starts at the holder's children, so the holder can't match itself. Only
            // the first shown holder under each root is looked into; if it lacks the control, the
            // next root is tried.
            for (Transform* child : holder->transform().children()) {
                if ((control = FindShown(*child, names)) != nullptr) {
                    break;
                }
            }
        }
        if (control != nullptr) {
            break;
        }
    }
    ui::RectTransform* rect = control != nullptr ? ui::RectOf(control) : nullptr;
    if (rect == nullptr) {
        return std::nullopt;
    }
    const Rect r = rect->rect();
    const Vec2 screen = ui::RectTransform::screenSize();
    const double cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    // The centre decides: a control partly off the screen still counts while its centre is on it
    // or on its edge, and its rectangle is returned unclipped. If the first match fails here, no
    // other is tried.
    if (r.w <= 0 || r.h <= 0 || cx < 0 || cy < 0 || cx > screen.x || cy > screen.y) {
        return std::nullopt;
    }
    return r;
}

std::optional<Rect> LandSpotIn(Rect area,
                               const std::function<std::optional<Vec3>(ScreenPoint)>& ground,
                               const std::function<bool(Vec3)>& isLand, double margin) {
    constexpr double kStep = 16;
    constexpr double kSpot = 48;
    const ScreenPoint centre{area.x + area.w / 2, area.y + area.h / 2};
    std::vector<ScreenPoint> samples;
    // Samples sit in the middle of 16-unit cells. kZoomArea, 384 x 170, gives 24 columns from x =
    // 456 to 824 and 11 rows from y = 138 to 298, so 264 points.
    for (double y = area.y + kStep / 2; y < area.y + area.h; y += kStep) {
        for (double x = area.x + kStep / 2; x < area.x + area.w; x += kStep) {
            samples.push_back({x, y});
        }
    }
    // Squared distance is enough for ordering and saves the root.
    auto distance = [&](ScreenPoint p) {
        return (p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y);
    };
    // Sorting before any ground test lets the loop stop at the first fit. In kZoomArea the centre
    // is (640, 215), so (632, 218) and (648, 218) tie and the stable sort leaves the left one
    // first.
    std::stable_sort(samples.begin(), samples.end(),
                     [&](ScreenPoint a, ScreenPoint b) { return distance(a) < distance(b); });
    for (const ScreenPoint& p : samples) {
        // No ground under the point counts like water: the sample is skipped.
        const std::optional<Vec3> at = ground(p);
        if (!at || !isLand(*at)) {
            continue;
        }
        bool inland = true;
        // Land all round is judged by four points, one margin away along each axis, not by the
        // area between them.
        for (const Vec3 d :
             {Vec3{margin, 0, 0}, Vec3{-margin, 0, 0}, Vec3{0, margin, 0}, Vec3{0, -margin, 0}}) {
            inland = inland && isLand(*at + d);
        }
        if (inland) {
            // The sample is the middle of the result: (632, 218) gives the rectangle (608, 194,
            // 48, 48).
            return Rect{p.x - kSpot / 2, p.y - kSpot / 2, kSpot, kSpot};
        }
    }
    return std::nullopt;
}

std::optional<Rect> NamedHandTargets::Find(Scene& scene, HandTarget target) const {
    // Handled before the rows are read. An empty result from the callback is passed on as it is;
    // the fixed area stands in only when no callback is set.
    if (target == HandTarget::ZoomInHap) {
        return zoomArea ? zoomArea() : std::optional<Rect>(kZoomArea);
    }
    for (const HandTargetNames& row : names_) {
        // The first row for a target wins, and a target without a row yields none.
        if (row.target == target) {
            return FindShownControl(scene, row.within, row.names);
        }
    }
    return std::nullopt;
}

}  // namespace lumera
