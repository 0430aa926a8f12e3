/*
 * Runs the placing of new buildings and cities and the moving of standing ones, from choosing a
 * type to handing the result to the player's data. Choosing a type arms a spawn; PreSpawnBuilding
 * then makes a preview, and a routine drags it while a finger is down. PlaceBuilding and
 * MoveBuilding commit when the object's specs allow the spot, and a city additionally waits for an
 * availability check that calls back into PlaceCity. The steps share the selected preview, the
 * list of previews to destroy and the building being moved. ClearAllPreSpawns resets the list and
 * the move, so anything to be kept must be saved or taken out before it runs.
 */
#include "map/placement.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/sprite.h"
#include "engine/ui/rect_transform.h"
#include "map/map_objects.h"
#include "map/tarvo_game_manager.h"
#include "rules/catalogs/buildings_catalog.h"
#include "rules/support_functions.h"

namespace lumera {

namespace {
// Returns the first touch still down, or null. The pointer leads into the input's own list, so
// callers fetch it anew each frame instead of keeping it.
const Touch* FirstTouch(const Input& input) {
    for (const Touch& t : input.touches()) {
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            return &t;
        }
    }
    return nullptr;
}
// The comparisons are strict, so rectangles that merely share an edge do not overlap: x 0 to 10
// and x 10 to 20 are apart.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Widens every side by the same amount: (10, 10, 20, 20) grown by 5 becomes (5, 5, 30, 30).
Rect Grown(const Rect& r, double by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

// The HUD's parts on the screen: the resource bar and the button rows.
std::vector<Rect> HudRects(Scene& scene) {
    std::vector<Rect> rects;
    for (GameObject* root : scene.roots()) {
        if (root->name != "HUD" || !root->activeInHierarchy()) {
            continue;
        }
        for (Transform* child : root->transform().children()) {
            GameObject* part = child->gameObject();
            auto* rect = part->GetComponent<ui::RectTransform>();
            if (rect != nullptr && part->activeInHierarchy()) {
                rects.push_back(rect->rect());
            }
        }
    }
    return rects;
}
}  // namespace

// Joins the screen rectangles of the object's enabled sprites. The result is empty when none can
// be drawn in front of the camera, and callers take zero width or height as nothing to avoid.
Rect ScreenRectOfPictures(GameObject& object, const Camera& camera) {
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (SpriteRenderer* r : object.GetComponentsInChildren<SpriteRenderer>()) {
        if (!r->enabled() || !r->sprite) {
            continue;
        }
        Rect src = r->sprite->region;
        // An empty region stands for the whole texture.
        if ((src.w <= 0 || src.h <= 0) && r->sprite->texture) {
            src = {0, 0, double(r->sprite->texture->width()), double(r->sprite->texture->height())};
        }
        const Vec3 scale = r->transform()->lossyScale();
        const double ppu = r->sprite->pixelsPerUnit > 0 ? r->sprite->pixelsPerUnit : 100;
        // A size set on the renderer wins; otherwise it follows from the pixels, so 200 pixels at
        // 100 per unit make 2 units. The absolute scale keeps mirrored sprites from getting a
        // negative width.
        const double w = (r->size.x > 0 ? r->size.x : src.w / ppu) * std::abs(scale.x);
        const double h = (r->size.y > 0 ? r->size.y : src.h / ppu) * std::abs(scale.y);
        double depth = 0;
        const ScreenPoint centre = camera.WorldToScreenPoint(r->transform()->position(), &depth);
        if (w <= 0 || h <= 0 || depth <= 0) {
            continue;
        }
        const double perUnit = 1 / camera.UnitsPerPixel(depth);
        // The pivot is a fraction from the top left, so stepping back by it finds the corner. At
        // 50 pixels per unit, a sprite 2 units wide with pivot 0.5 starts 50 pixels left of its
        // centre.
        const double x = centre.x - r->sprite->pivot.x * w * perUnit;
        const double y = centre.y - r->sprite->pivot.y * h * perUnit;
        if (!any) {
            left = x, top = y, right = x + w * perUnit, bottom = y + h * perUnit;
            any = true;
        } else {
            left = std::min(left, x), top = std::min(top, y);
            right = std::max(right, x + w * perUnit), bottom = std::max(bottom, y + h * perUnit);
        }
    }
    return any ? Rect{left, top, right - left, bottom - top} : Rect{};
}

// Keeps the panel clear of the building being moved by trying sixteen spots, four rows by four
// columns, and taking the first that fits. If none does, the panel goes to its resting place even
// if that covers something.
void MovePanelPlacer::LateUpdate() {
    auto* panel = gameObject()->GetComponent<ui::RectTransform>();
    auto* room = panel != nullptr ? panel->parentRect() : nullptr;
    TarvoGameManager* manager = TarvoGameManager::gm;
    if (room == nullptr) {
        return;
    }
    const Vec2 screen = room->size();
    const Vec2 size = panel->size();
    // Centred across the parent and kRestBottom above its lower edge: a panel 300 wide in a room
    // of 1000 starts at x 350.
    const Rect rest{(screen.x - size.x) / 2, screen.y - kRestBottom - size.y, size.x, size.y};
    Rect building{};
    if (manager != nullptr && manager->placement.selectedBuildingForMove) {
        if (const Camera* camera = engine().mainCamera()) {
            building =
                ScreenRectOfPictures(*manager->placement.selectedBuildingForMove.get(), *camera);
        }
    }
    // Covers both no building on the move and one without visible pictures yet.
    if (building.w <= 0 || building.h <= 0) {
        panel->SetLayoutRect(rest);
        return;
    }
    const std::vector<Rect> hud = HudRects(gameObject()->scene());
    // A spot must keep kGap from the screen's edges and the building, but half of that from the
    // HUD's parts.
    auto fits = [&](const Rect& r) {
        if (r.x < kGap || r.y < kGap || r.x + r.w > screen.x - kGap ||
            r.y + r.h > screen.y - kGap || Overlap(r, Grown(building, kGap))) {
            return false;
        }
        return std::none_of(hud.begin(), hud.end(),
                            [&](const Rect& h) { return Overlap(r, Grown(h, kGap / 2)); });
    };
    // Rows: where it rests, above the building, below it, level with it; columns: the middle,
    // over the building, and either side of it.
    const double buildingMiddle = building.x + building.w / 2;
    const double rows[] = {rest.y, building.y - kGap - size.y, building.y + building.h + kGap,
                           building.y + (building.h - size.y) / 2};
    const double columns[] = {rest.x, buildingMiddle - size.x / 2, building.x - kGap - size.x,
                              building.x + building.w + kGap};
    // The order is the preference: the first pair is the resting place itself, and the whole
    // resting row is tried before the panel changes height.
    for (double y : rows) {
        for (double x : columns) {
            const Rect r{x, y, size.x, size.y};
            if (fits(r)) {
                panel->SetLayoutRect(r);
                return;
            }
        }
    }
    panel->SetLayoutRect(rest);
}

// Works as a toggle: choosing the armed type again disarms it. The comparison can follow the
// clearing because ClearAllPreSpawns leaves the chosen type's name alone.
void Placement::SelecteABuidlingForSpawn(const std::string& thisBuilding) {
    ClearAllPreSpawns();
    gm_.screens.CloseAllInteractionPanels();
    if (thisBuilding != SelectedButtonStringForBUildingSpawn) {
        SpawnBuildingOnTouch = true;
        SelectedButtonStringForBUildingSpawn = thisBuilding;
    } else {
        SpawnBuildingOnTouch = false;
        SelectedButtonStringForBUildingSpawn.clear();
    }
    if (ScreensPort* built = gm_.screens.built()) {
        built->RecolourPlacementBar();
    }
}

// Disarms the choice but leaves existing previews in place, unlike CancelBuildingPacement.
void Placement::CancelBuildingSelectionForSpawn() {
    SpawnBuildingOnTouch = false;
    SelectedButtonStringForBUildingSpawn.clear();
}

// A refusal shows its message and drops the whole placement, including the armed choice. When
// allowed, old previews go first so that one is left on the map.
void Placement::PreSpawnBuilding(const std::string& thisBuilding) {
    auto [allowed, message] = gm_.pm().CheckIFavailableForSpawn(thisBuilding);
    if (!allowed) {
        gm_.screens.SpawnWarningMessage(3, message);
        CancelBuildingPacement();
        ReloadUnitPlacementButtons();
        return;
    }
    ClearAllPreSpawns();
    PreSpawnBuildingRoutine(thisBuilding);
}

void Placement::PreSpawnBuildingRoutine(const std::string& type) {
    auto found = gm_.allBuildings.find(type);
    // A type without a template ends quietly, before any panel opens.
    if (found == gm_.allBuildings.end() || !found->second) {
        return;
    }
    GameObject* preview = gm_.scene().Instantiate(found->second);
    // A fixed starting point, kept until a follow routine finds a finger to move the preview to.
    preview->transform().localPosition = {-1100, -600, 0};
    gm_.pm().CheckIfObjectHasAddressableAndRequest(preview, {type, 1});
    SetBuildingForSpawnInfo(type, preview);
    gm_.screens.OpenInteractionPanel(UIInteractionButtons::PlaceButtons);
    placedBuildingForTutorial = true;
    // Buildings snap to the cells of a city's grid. A new city has no grid to snap to, so it
    // follows the finger freely and the land mesh is shown; ClearAllPreSpawns hides it again.
    if (type != "City") {
        MoveELementGivenGrid(preview);
    } else {
        MoveElement(preview);
        if (spawnOnLandMesh) {
            spawnOnLandMesh->SetActive(true);
        }
    }
}

void Placement::SetBuildingForSpawnInfo(const std::string& type, GameObject* ob) {
    PreSpawnObjects.emplace_back(ob);
    SelectedBuildingForSpawn = Ref<GameObject>(ob);
    // The name matters later: PlaceBuilding recognises a city by it.
    ob->name = type;
    MapPlayer& player = gm_.player();
    if (type != "City") {
        SelectedCityIDForSpawn.clear();
        auto& bought = player.BoughtBuildings();
        auto it = bought.find(type);
        // The first bought record of this type is the one to be placed; a missing or empty list
        // gives null.
        SelectedBuildingDataForSpawn =
            it != bought.end() && !it->second.empty() ? it->second.front() : nullptr;
        if (auto* specs = ob->GetComponent<BuildingSpecs>()) {
            specs->AssignRecord(SelectedBuildingDataForSpawn);
        }
    } else {
        SelectedCityIDForSpawn.clear();
        // Picks the first city that is not active yet. If there is none, the id stays empty.
        for (const auto& [id, city] : player.PlayerCities()) {
            if (city && !city->ElementActive) {
                SelectedCityIDForSpawn = id;
                break;
            }
        }
        SelectedBuildingDataForSpawn = nullptr;
    }
}

void Placement::MoveELementGivenGrid(GameObject* thisElement) {
    gm_.StartRoutine(FollowGrid(Ref<GameObject>(thisElement)));
}

void Placement::MoveElement(GameObject* thisElement) {
    gm_.StartRoutine(FollowFinger(Ref<GameObject>(thisElement)));
}

// Needs no stop call: the routine ends by itself when the finger lifts or the element or camera is
// gone. The reference is checked on each pass because the element can be destroyed between frames.
Routine Placement::FollowGrid(Ref<GameObject> element) {
    for (;;) {
        const Touch* first = FirstTouch(gm_.engine().input());
        Camera* cam = gm_.camera.cam();
        if (first == nullptr || !element || cam == nullptr) {
            co_return;
        }
        const Vec3 K = cam->transform()->position();
        // Aims from the camera through the finger. For a camera at z -500 looking along z, the
        // depth 500 puts the target point on the map plane z 0.
        Vec3 dir = cam->ScreenToWorldPoint(first->position, -K.z) - K;
        const double len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
        if (len > 0) {
            dir /= len;
            // The mask lets the ray meet grid cells alone, so buildings in between do not block
            // it. On a miss the element stays at its last cell.
            if (auto hit = gm_.engine().physics().Raycast(
                    K, dir, 6000, map_layers::Mask(map_layers::kGridCells))) {
                const Vec3 cell = hit->collider->transform()->position();
                element->transform().SetPosition({cell.x, cell.y, 0});
            }
        }
        co_await NextFrame();
    }
}

// Like FollowGrid, but takes the finger's point on the plane z 0 directly, with no cell to snap
// to.
Routine Placement::FollowFinger(Ref<GameObject> element) {
    for (;;) {
        const Touch* first = FirstTouch(gm_.engine().input());
        Camera* cam = gm_.camera.cam();
        if (first == nullptr || !element || cam == nullptr) {
            co_return;
        }
        const Vec3 p = cam->ScreenToPlane(first->position, 0);
        element->transform().SetPosition({p.x, p.y, 0});
        co_await NextFrame();
    }
}

void Placement::PlaceBuilding() {
    GameObject* preview = SelectedBuildingForSpawn.get();
    auto* specs = preview ? preview->GetComponent<BuildingSpecs>() : nullptr;
    const bool isCity = preview != nullptr && preview->name == "City";
    if (isCity) {
        // Judged once more where the city stands now: the tap on this button is no spot.
        if (Transform* marker = preview->transform().Find("PreSpawn")) {
            if (auto* judge = marker->gameObject()->GetComponent<PreSpawnBehaviour>()) {
                judge->CheckIfOnLand();
                judge->DeterminIfSpawAvailable();
            }
        }
    }
    // Missing specs count as a refusal, which also covers there being no preview at all.
    if (specs == nullptr || !specs->allowedToSpawn) {
        gm_.screens.SpawnWarningMessage(
            3, isCity ? "City must be placed on land within the green area and not touching other "
                        "cities! Please try another location."
                      : "Building must be placed within one of your cities and not touching other "
                        "builidngs! Please try another location.");
    } else {
        gm_.pm().PlaySingleAudio("Build");
        const GeoPosition at = gm_.GeoOf(preview->transform().position());
        if (isCity) {
            // The answer may come later, so the preview travels as a reference that PlaceCity can
            // find empty.
            auto callback = [this](Ref<GameObject> p, const std::string& id, bool result) {
                PlaceCity(p.get(), id, result);
            };
            gm_.player().CheckCityPosAvailability(at, Ref<GameObject>(preview),
                                                  SelectedCityIDForSpawn, callback);
        } else if (SelectedBuildingDataForSpawn) {
            BuildingPtr record = SelectedBuildingDataForSpawn;
            // The parent city must be set before the record is passed on, as the call to the
            // player reads it from there.
            record->ParentCityUniqueID = specs->CityForSpawnID;
            gm_.spawning.settingBuildingInfoAfterSpawn(preview, record, SpawnTypeForList::ForUser,
                                                       std::make_shared<CityData>());
            gm_.player().PlaceBuilding(record->ParentCityUniqueID, record, at,
                                       gm_.pm().WebcallResultCheck);
            // Coins and elixir are added together: a cost of 300 and 200 counts as 500. A type
            // missing from the catalog counts as 0.
            double worth = 0;
            if (const auto* row = BuildingsCatalog::Find(record->BuildingType)) {
                worth = row->PurchaseCost.CoinAmount + row->PurchaseCost.ElixirAmount;
            }
            gm_.player().ModifyUserResources(0, 0, 0, worth, gm_.pm().WebcallResultCheck);
        }
        // Taking the preview off the list is what keeps it alive: CancelBuildingPacement below
        // destroys whatever is still listed. A refused preview stays listed and is destroyed
        // there.
        std::erase_if(PreSpawnObjects,
                      [preview](const Ref<GameObject>& o) { return o.get() == preview; });
        SelectedBuildingForSpawn.reset();
    }
    CancelBuildingPacement();
    ReloadUnitPlacementButtons();
}

// Turns an approved city preview into a town hall and a wall, both level 1 and active, and records
// them with the city. The preview is destroyed whatever the answer, since the spawned objects take
// its place.
void Placement::PlaceCity(GameObject* thisBuilding, const std::string& CityID, bool result) {
    Ref<GameObject> preview(thisBuilding);
    if (!preview) {
        return;
    }
    if (!result) {
        gm_.screens.SpawnWarningMessage(3,
                                        "City must be spawned with enough distance from any of "
                                        "another city! Please try another location.");
    } else if (gm_.player().PlayerCities().contains(CityID)) {
        const Vec3 p = preview->transform().position();
        const GeoPosition L = gm_.GeoOf(p);
        const double c = gm_.values().halftileCenter;
        // Grid cells lie at odd multiples of c from the city's centre, so the centre itself is a
        // corner between four cells. The hall takes the one at (+1, +1): with c 10 and a city at
        // (100, 200) it stands at (110, 210).
        const Vec3 hallAt{p.x + c, p.y + c, 0};
        SupportFunctions& pm = gm_.pm();
        auto hall = std::make_shared<BuildingData>();
        hall->uniqueBuildingID = pm.GenerateUniqueID();
        hall->BuildingType = kTownHallType;
        hall->ParentCityUniqueID = CityID;
        hall->buildingCoordinates = gm_.GeoOf(hallAt);
        hall->BuildingLevel = 1;
        hall->ElementActive = true;
        if (const auto* row = BuildingsCatalog::Find(kTownHallType);
            row && row->HPLevels.contains(1)) {
            hall->BuildingHP = static_cast<float>(row->HPLevels.at(1));
        }
        auto wall = std::make_shared<BuildingData>();
        wall->uniqueBuildingID = pm.GenerateUniqueID();
        wall->BuildingType = kWallType;
        wall->ParentCityUniqueID = CityID;
        // The wall surrounds the city, so it shares the city's own centre instead of a cell.
        wall->buildingCoordinates = L;
        wall->BuildingLevel = 1;
        wall->ElementActive = true;
        if (const auto* row = BuildingsCatalog::Find(kWallType); row && row->HPLevels.contains(1)) {
            wall->BuildingHP = static_cast<float>(row->HPLevels.at(1));
        }
        CityPtr city = gm_.player().PlayerCities().at(CityID);
        gm_.spawning.SpawnAbuildingDirectly(hall, hallAt, SpawnTypeForList::ForUser, city);
        gm_.spawning.SpawnAbuildingDirectly(wall, p, SpawnTypeForList::ForUser, city);
        gm_.player().PlaceCity(CityID, L, hall, wall, pm.WebcallResultCheck);
        // With autofocus false the camera stays put; the call still closes the panels, clears the
        // cache and may advance the tutorial.
        MoveCamToCity(*gm_.player().PlayerCities().at(CityID), false);
    }
    gm_.pm().DestroyGameobject(preview.get());
}

// Beyond ClearAllPreSpawns, this also forgets the selected preview and the armed type.
void Placement::CancelBuildingPacement() {
    ClearAllPreSpawns();
    if (SelectedBuildingForSpawn) {
        GameObject* preview = SelectedBuildingForSpawn.get();
        std::erase_if(PreSpawnObjects,
                      [preview](const Ref<GameObject>& o) { return o.get() == preview; });
    }
    SelectedBuildingForSpawn.reset();
    SpawnBuildingOnTouch = false;
    SelectedButtonStringForBUildingSpawn.clear();
}

// Destroys the listed previews and abandons a move in progress, sending that building back to the
// coordinates in its record. The armed type survives, which SelecteABuidlingForSpawn relies on.
void Placement::ClearAllPreSpawns() {
    placedBuildingForTutorial = false;
    gm_.screens.CloseAllInteractionPanels();
    if (spawnOnLandMesh) {
        spawnOnLandMesh->SetActive(false);
    }
    for (const Ref<GameObject>& preview : PreSpawnObjects) {
        if (preview) {
            gm_.pm().DestroyGameobject(preview.get());
        }
    }
    PreSpawnObjects.clear();
    if (selectedBuildingForMove) {
        GameObject* building = selectedBuildingForMove.get();
        if (Transform* marker = building->transform().Find("PreSpawn")) {
            marker->gameObject()->SetActive(false);
        }
        if (auto* specs = building->GetComponent<BuildingSpecs>();
            specs && specs->containedBuilding) {
            // Home is read from the record, so a move to be kept must be written there before this
            // runs.
            const Vec3 home = gm_.WorldPointOf(specs->containedBuilding->buildingCoordinates);
            building->transform().SetPosition({home.x, home.y, 0});
        }
        selectedBuildingForMove.reset();
    }
}

// An active building enters move mode, with its marker and buttons. Anything else with specs, such
// as a preview picked up again, just follows the finger.
void Placement::MoveBuildingLogic(GameObject* thisBuilding) {
    auto* specs = thisBuilding ? thisBuilding->GetComponent<BuildingSpecs>() : nullptr;
    if (specs == nullptr) {
        return;
    }
    if (specs->containedBuilding && specs->containedBuilding->ElementActive) {
        // Must come before the new selection: it sends a building already on the move home and
        // would otherwise clear this one.
        ClearAllPreSpawns();
        selectedBuildingForMove = Ref<GameObject>(thisBuilding);
        gm_.screens.OpenInteractionPanel(UIInteractionButtons::MoveButtons);
        if (Transform* marker = thisBuilding->transform().Find("PreSpawn")) {
            marker->gameObject()->SetActive(true);
        }
        MoveELementGivenGrid(thisBuilding);
        SpawnBuildingOnTouch = false;
        SelectedButtonStringForBUildingSpawn.clear();
        ReloadUnitPlacementButtons();
    } else {
        MoveELementGivenGrid(thisBuilding);
    }
}

void Placement::MoveBuilding() {
    GameObject* building = selectedBuildingForMove.get();
    auto* specs = building ? building->GetComponent<BuildingSpecs>() : nullptr;
    if (specs == nullptr || !specs->containedBuilding) {
        return;
    }
    if (!specs->allowedToSpawn) {
        const CityData* home = gm_.player().FindCity(specs->containedBuilding->ParentCityUniqueID);
        gm_.screens.SpawnWarningMessage(3, "Building must be placed within " +
                                               (home ? home->CityName : std::string()) +
                                               " city and not touching any other buildings!");
        // Move mode stays on after a refusal, so the player can drag the building to another spot.
        return;
    }
    BuildingPtr record = specs->containedBuilding;
    const GeoPosition at = gm_.GeoOf(building->transform().position());
    // Written before ClearAllPreSpawns, which puts the building at its record's coordinates; the
    // other way round it would jump back to its old place.
    record->buildingCoordinates = at;
    ClearAllPreSpawns();
    gm_.player().UpdateBuildingCoordenates(record, at, gm_.pm().WebcallResultCheck);
}

void Placement::ReloadUnitPlacementButtons() {
    if (!gm_.screens.IsShown(UIScreenType::UnitsCanvas)) {
        return;
    }
    if (gm_.screens.built()) {
        gm_.screens.built()->ClearPlacementBar();
        // The wait may outlast the manager, so the callback holds a checked reference instead of
        // using this object.
        Ref<TarvoGameManager> manager(&gm_);
        gm_.pm().WaitForServer([manager] {
            if (manager && manager->screens.built()) {
                manager->screens.built()->ReloadPlacementBar();
            }
        });
    }
}

void Placement::MoveCamToCity(const CityData& thisCity, bool autofocus) {
    gm_.screens.CloseALlPanels();
    gm_.zoomBands.ClearCacheData(true, -1);
    if (autofocus) {
        if (Camera* cam = gm_.camera.cam()) {
            const Vec3 at = gm_.WorldPointOf(thisCity.CityCoordinates);
            cam->transform()->SetPosition({at.x, at.y, gm_.values().zoomForCamToCity});
        }
    }
    // Moves the tutorial on when its current step is one of those listed for this action, whether
    // or not the camera moved.
    for (int step : gm_.values().TutorialToMoveCamToCity) {
        if (step == gm_.TutorialProgress() && gm_.tutorial()) {
            gm_.tutorial()->AdvanceTask();
        }
    }
}

void Placement::SelectBuildingAndOpenSpecsPanel(BuildingPtr thisBuilding) {
    // Set before the panel opens, so the selection is already in place for it.
    SelectedBuilding = std::move(thisBuilding);
    gm_.screens.OpenPanel(UIScreenType::SpecsCanvas);
}

}  // namespace lumera
