/*
 * Builds the templates from which the map's buildings, units, missiles, zones, city areas, labels
 * and tiles are spawned, and fills the asset registries from the art folder's index.json.
 * BuildMapSceneData reads the index into an Art value, then hands copies of it to functions that
 * each wrap a closure in a FunctionTemplate. No map object exists until such a closure runs with a
 * scene and a parent, so the loader and the catalogue rows, both held by pointer, must outlive the
 * templates. Sizes and offsets on the map are multiples of c, half the width of a grid cell.
 * ConfigureMapLayers is separate and decides which of the layers given to these objects may touch.
 */
#include "map/map_templates.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "map/map_objects.h"
#include "map/map_types.h"
#include "map/model_template.h"
#include "rules/addressables.h"
#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/units_catalog.h"
#include "rules/science_lab_specs.h"

namespace lumera {

namespace {

using nlohmann::json;
using namespace map_layers;

const Color kLevelText = Color::Hex(0xf2f6fa);
const Color kGold = Color::Hex(0xf6c445);

// What a template closure needs to find and size its pictures. Closures capture it by value, so
// they do not depend on the builder's locals; only the loader is borrowed.
struct Art {
    AssetLoader* loader = nullptr;
    json index;
    // Half a grid cell in world units, replaced by values.halftileCenter before any template
    // copies it. At 0.0125 a cell is 0.025 wide and a city area, 14 * c, is 0.175.
    double c = 0.0125;

    // Looks up a reference and returns an empty string for a missing section, key or position,
    // which Picture accepts. The contains checks must come first, because operator[] on a const
    // json with an absent key is undefined behaviour.
    std::string Path(const std::string& section, const std::string& key, std::size_t i = 0) const {
        if (!index.contains(section) || !index[section].contains(key)) {
            return {};
        }
        const json& v = index[section][key];
        // A plain string answers for every i; only a list is indexed.
        if (v.is_string()) {
            return v.get<std::string>();
        }
        if (v.is_array() && i < v.size() && v[i].is_string()) {
            return v[i].get<std::string>();
        }
        return {};
    }
};

// A picture on the map from the loader, sized in world units.
SpriteRenderer* Picture(const Art& art, GameObject* object, const std::string& reference, Vec2 size,
                        int order, Vec2 pivot = {0.5, 0.5}) {
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->size = size;
    renderer->sortingOrder = order;
    // With an empty reference the object gets a sized, ordered renderer but no LoadedSprite, which
    // leaves the sprite for other code to set. The city label's flag is made this way.
    if (!reference.empty()) {
        auto* loaded = object->AddComponent<LoadedSprite>();
        loaded->loader = art.loader;
        loaded->Add(reference, renderer, pivot);
    }
    return renderer;
}

// Gives map labels one bold, centred, outlined style, so callers choose only size, colour and
// maxHeight.
WorldText* Text(GameObject* object, double size, Color color, double maxHeight) {
    auto* text = object->AddComponent<WorldText>();
    text->style.font = "bold";
    text->style.size = size;
    text->style.color = color;
    text->style.align = TextAlign::Center;
    text->style.outline = true;
    text->maxHeight = maxHeight;
    return text;
}

// Adds a trigger circle, with the radius in world units. Which layers it can touch is settled by
// ConfigureMapLayers, not here.
Collider* Circle(GameObject* object, double radius) {
    auto* collider = object->AddComponent<Collider>();
    collider->shape = Collider::Shape::Circle;
    collider->radius = radius;
    collider->isTrigger = true;
    return collider;
}

// Adds a trigger box. Callers pass full side lengths: a grid slot is 2 * c wide and stands 2 * c
// from the next one.
Collider* Box(GameObject* object, Vec2 size) {
    auto* collider = object->AddComponent<Collider>();
    collider->shape = Collider::Shape::Box;
    collider->size = size;
    collider->isTrigger = true;
    return collider;
}

// A hit-point bar above an object, made at its first damage.
HitPointBar MakeBar(const Art& art, GameObject* owner, double width, double above, bool enemy) {
    // Only the make function is set here; the references to the bar's parts stay unset until it
    // runs.
    HitPointBar bar;
    AssetLoader* loader = art.loader;
    const std::string back = art.Path("ui", "ProgressBack");
    const std::string front = art.Path("ui", enemy ? "HPFillEnemy" : "HPFillFriend");
    // The closure can run long after the owner was spawned, so it holds a Ref and tests it first.
    // If the owner is gone, nothing is made and the bar's references stay unset.
    Ref<GameObject> at(owner);
    // The bar to fill comes in as an argument because the local one above is returned and stored
    // elsewhere; capturing it would leave a dangling reference.
    bar.make = [loader, back, front, at, width, above](HitPointBar& made) {
        if (!at) {
            return;
        }
        Scene& scene = at->scene();
        GameObject* segment = scene.CreateObject("BattleSegment", &at->transform());
        segment->transform().localPosition = {0, above, 0};
        // The height follows the width: a bar 1.6 * c wide is 0.256 * c high.
        const double h = width * 0.16;
        auto* sprites = segment->AddComponent<LoadedSprite>();
        sprites->loader = loader;
        GameObject* plate = scene.CreateObject("Back", &segment->transform());
        auto* plateRenderer = plate->AddComponent<SpriteRenderer>();
        plateRenderer->size = {width, h};
        plateRenderer->sortingOrder = 900;
        sprites->Add(back, plateRenderer);
        GameObject* fill = scene.CreateObject("Fill", &segment->transform());
        // The fill sits at the plate's left edge and has its pivot on its own left edge. Scaling x
        // therefore shortens it from the right: at scale 0.5 it covers the left half. Changing the
        // offset or the pivot alone would shift the bar off its plate.
        fill->transform().localPosition = {-width / 2, 0, 0};
        auto* fillRenderer = fill->AddComponent<SpriteRenderer>();
        fillRenderer->size = {width, h};
        // One above the plate's order, so that the fill is drawn over it.
        fillRenderer->sortingOrder = 901;
        sprites->Add(front, fillRenderer, {0, 0.5});
        GameObject* label = scene.CreateObject("HPText", &segment->transform());
        label->transform().localPosition = {0, h * 1.6, 0};
        made.HPText = Ref<WorldText>(Text(label, 14, kLevelText, 4));
        made.BattleSegment = Ref<GameObject>(segment);
        made.HPFill = Ref<GameObject>(fill);
    };
    return bar;
}

// The wall's segments from its model: where each stands, in units of c.
std::vector<Vec2> WallCells(const std::string& root, const std::string& reference) {
    std::vector<Vec2> cells;
    std::ifstream file(std::filesystem::path(root) / reference);
    // With exceptions turned off, a missing or malformed file yields a discarded value instead of
    // throwing, and the caller gets an empty list.
    json j = json::parse(file, nullptr, false);
    if (j.is_discarded() || !j.contains("layers")) {
        return cells;
    }
    for (const json& l : j["layers"]) {
        // Layers without a two-number cell are not segments and are skipped, so a segment's index
        // counts only the layers that have one.
        if (l.contains("cell") && l["cell"].is_array() && l["cell"].size() >= 2) {
            cells.push_back({l["cell"][0].get<double>(), l["cell"][1].get<double>()});
        }
    }
    return cells;
}

// Makes the template for one building type. A null catalogue row is allowed: the building is then
// no tower, has no special attack and fires at rate 1. The wall differs from the rest throughout,
// because its segments, not its root, are what can be hit.
TemplatePtr BuildingTemplate(const Art& art, const std::string& type,
                             const std::vector<Vec2>& wallCells, const MapSceneValues& values) {
    const BuildingsCatalogDetail* row = BuildingsCatalog::Find(type);
    return std::make_shared<FunctionTemplate>([art, type, wallCells, row, values](
                                                  Scene& scene, Transform* parent) {
        const double c = art.c;
        const bool wall = type == kWallType;
        GameObject* root = scene.CreateObject(type, parent);
        root->layer = kBuildings;
        auto* specs = root->AddComponent<BuildingSpecs>();
        // The town hall and the wall stay where the city put them.
        specs->isMovable = type != kTownHallType && !wall;
        specs->buildingAttacks = row && row->Tower;
        specs->AOErangeAttack = row && row->AreaAttack;
        specs->SpecialAttack = row ? row->SpecialAttack : "";
        specs->AttackFireRate = row && row->BuildingAPS > 0 ? row->BuildingAPS : 1.0f;
        specs->missileSpeed = static_cast<float>(values.missileSpeed);
        // The wall's root gets neither tag nor collider, so a search by tag finds its segments
        // instead. For the others, a radius of 0.9 * c leaves a gap of 0.2 * c between buildings
        // on neighbouring cells, whose centres are 2 * c apart.
        if (!wall) {
            root->tag = kBuildingTag;
            Circle(root, 0.9 * c);
        }
        auto* holder = root->AddComponent<ContainsAddressable>();
        GameObject* model = scene.CreateObject("ModelHolder", &root->transform());
        holder->ParentForSpawn = Ref<GameObject>(model);
        // Gives the building a picture to show before its model is there. The holder keeps a
        // reference to it; the wall has none, so that reference may be null.
        if (!wall) {
            GameObject* placeholder = scene.CreateObject("Placeholder", &root->transform());
            Picture(art, placeholder, art.Path("buildingImages", type), {2.7 * c, 2.7 * c}, 10,
                    {0.5, 0.62});
            holder->PlaceHolderPreAddressable = Ref<GameObject>(placeholder);
        }
        if (type == kTownHallType) {
            auto* city = root->AddComponent<CitySpecs>();
            GameObject* display = scene.CreateObject("Production", &root->transform());
            display->transform().localPosition = {0, 1.7 * c, 0};
            GameObject* fill = scene.CreateObject("Fill", &display->transform());
            // Half the fill's width of 1.6 * c to the left, matching the left-edge pivot, so that
            // progress grows rightwards from a fixed edge. The research and upgrade fills use the
            // same pair of values.
            fill->transform().localPosition = {-0.8 * c, 0, 0};
            city->ProductionImageFill = Ref<SpriteRenderer>(Picture(
                art, fill, art.Path("ui", "ProgressFill"), {1.6 * c, 0.25 * c}, 902, {0, 0.5}));
            GameObject* text = scene.CreateObject("Text", &display->transform());
            text->transform().localPosition = {0, 0.4 * c, 0};
            city->ProductionText = Ref<WorldText>(Text(text, 14, kGold, 4));
            city->CityProductionUI = Ref<GameObject>(display);
            // Built with the building but hidden; whoever shows production must activate it.
            display->SetActive(false);
        }
        if (row && row->ScienceLab) {
            auto* lab = root->AddComponent<ScienceLabSpecs>();
            GameObject* display = scene.CreateObject("Research", &root->transform());
            display->transform().localPosition = {0, 1.7 * c, 0};
            GameObject* fill = scene.CreateObject("Fill", &display->transform());
            fill->transform().localPosition = {-0.8 * c, 0, 0};
            lab->UpgradingImageFill = Ref<SpriteRenderer>(Picture(
                art, fill, art.Path("ui", "UpgradingFill"), {1.6 * c, 0.25 * c}, 902, {0, 0.5}));
            GameObject* text = scene.CreateObject("Text", &display->transform());
            text->transform().localPosition = {0, 0.4 * c, 0};
            lab->UpgradingText = Ref<WorldText>(Text(text, 14, kLevelText, 4));
            lab->CityUpgradingUI = Ref<GameObject>(display);
            display->SetActive(false);
        }
        // The placement marker: one cell.
        GameObject* marker = scene.CreateObject("PreSpawn", &root->transform());
        Ref<SpriteRenderer> cellMarker(
            Picture(art, marker, art.Path("markers", "PreSpawn"), {2 * c, 2 * c}, 5));
        // Starts as refused, so a preview never looks placeable before its spot has been judged.
        cellMarker->color = kRefusedTint;
        // The sprite is handed over in the setup callback rather than after the call, so that the
        // component already has it when it is first enabled.
        marker->AddComponentWith<PreSpawnBehaviour>(
            [&](PreSpawnBehaviour& pre) { pre.SpawnSprite = cellMarker; });
        // The level and the upgrade display.
        GameObject* level = scene.CreateObject("LevelText", &root->transform());
        level->transform().localPosition = {0.8 * c, -0.7 * c, 0};
        specs->LevelText = Ref<WorldText>(Text(level, 14, kLevelText, 3));
        GameObject* upgrade = scene.CreateObject("Upgrade", &root->transform());
        upgrade->transform().localPosition = {0, 1.4 * c, 0};
        GameObject* upgradeFill = scene.CreateObject("Fill", &upgrade->transform());
        upgradeFill->transform().localPosition = {-0.8 * c, 0, 0};
        specs->UpgradingFill = Ref<SpriteRenderer>(Picture(
            art, upgradeFill, art.Path("ui", "UpgradingFill"), {1.6 * c, 0.25 * c}, 902, {0, 0.5}));
        // Must stay a direct child of the upgrade object: users of UpgradingText reach the display
        // through its parent.
        GameObject* upgradeText = scene.CreateObject("UpgradingText", &upgrade->transform());
        upgradeText->transform().localPosition = {0, 0.4 * c, 0};
        specs->UpgradingText = Ref<WorldText>(Text(upgradeText, 14, kGold, 4));
        upgrade->SetActive(false);
        // The wall's root has no bar of its own; each segment gets one below.
        if (!wall) {
            specs->bar = MakeBar(art, root, 1.6 * c, 1.2 * c, true);
        }
        // The wall's segments, each its own target.
        for (std::size_t i = 0; wall && i < wallCells.size(); ++i) {
            // Pads to two digits, so names sort in index order up to 99: segment09, then
            // segment10.
            const std::string name = (i < 10 ? "segment0" : "segment") + std::to_string(i);
            GameObject* segment = scene.CreateObject(name, &root->transform());
            // Cells are in units of c: with c at 0.0125, a cell of (-7, 3) stands at (-0.0875,
            // 0.0375) from the wall's centre.
            segment->transform().localPosition = {wallCells[i].x * c, wallCells[i].y * c, 0};
            segment->layer = kBuildings;
            segment->tag = kBuildingTag;
            Box(segment, {c, c});
            // Each segment has its own BuildingSpecs and so its own hit points and bar, and is
            // listed in the root's Wallparents, through which it receives the wall's record.
            auto* part = segment->AddComponent<BuildingSpecs>();
            part->isMovable = false;
            part->bar = MakeBar(art, segment, 1.2 * c, 0.8 * c, true);
            specs->Wallparents.emplace_back(segment);
        }
        return root;
    });
}

// Makes the preview shown while a city is being placed. It has no model, only a marker as large as
// a city area and a circle reaching 7 * c, half that area's side. Its layer, kPreview, is one of
// the two that can touch buildings and city areas.
TemplatePtr CityPreviewTemplate(const Art& art) {
    return std::make_shared<FunctionTemplate>([art](Scene& scene, Transform* parent) {
        const double c = art.c;
        GameObject* root = scene.CreateObject("City", parent);
        root->layer = kPreview;
        root->AddComponent<BuildingSpecs>()->isMovable = false;
        Circle(root, 7 * c);
        GameObject* marker = scene.CreateObject("PreSpawn", &root->transform());
        Ref<SpriteRenderer> cityMarker(
            Picture(art, marker, art.Path("markers", "CityPreSpawn"), {14 * c, 14 * c}, 5));
        cityMarker->color = kRefusedTint;
        // A city preview: set up before it is first enabled, which judges the spot.
        marker->AddComponentWith<PreSpawnBehaviour>([&](PreSpawnBehaviour& pre) {
            pre.isCity = true;
            pre.SpawnSprite = cityMarker;
        });
        return root;
    });
}

// Decides SpawnableAttack for a unit. A new type that is not listed here gets false.
bool IsRanged(const std::string& type) {
    return type == "ASoldier" || type == "DMech" || type == "EPlane";
}

// Makes the template for one unit type. Without a catalogue row the speed, range and fire rate
// keep the defaults of UnitSpecs.
TemplatePtr UnitTemplate(const Art& art, const std::string& type, const MapSceneValues& values) {
    const UnitsCatalogDetails* row = UnitsCatalog::Find(type);
    return std::make_shared<FunctionTemplate>(
        [art, type, row, values](Scene& scene, Transform* parent) {
            const double c = art.c;
            GameObject* root = scene.CreateObject(type, parent);
            root->layer = kUnits;
            root->tag = kUnitTag;
            auto* unit = root->AddComponent<UnitSpecs>();
            unit->UnitType = type;
            unit->SpawnableAttack = IsRanged(type);
            if (row != nullptr) {
                unit->UnitSpeed = static_cast<float>(row->UnitSpeed * values.unitSpeedFactor);
                unit->AttackRange = static_cast<float>(row->UnitRange * values.unitRangeFactor);
                // Turns attacks per second into seconds per attack: 2 becomes 0.5. Zero or less
                // falls back to 1, which also avoids dividing by zero.
                unit->AttackFireRate = row->UnitAPS > 0 ? 1.0f / row->UnitAPS : 1.0f;
            }
            unit->missileSpeed = static_cast<float>(values.missileSpeed);
            auto* holder = root->AddComponent<ContainsAddressable>();
            GameObject* model = scene.CreateObject("ModelHolder", &root->transform());
            holder->ParentForSpawn = Ref<GameObject>(model);
            // The same object is both the place the model loads into and the unit's body, so the
            // two references must stay in step.
            unit->model = Ref<GameObject>(model);
            GameObject* marker = scene.CreateObject("PreSpawn", &root->transform());
            // The marker carries the unit's only collider, so it needs the kUnits layer itself for
            // contacts with buildings and city areas; the root's layer would not give it that.
            marker->layer = kUnits;
            Circle(marker, 0.6 * c);
            auto* pre = marker->AddComponent<UnitPreSpawnBehaviour>();
            // Order -1 keeps the marker above the city ground at -100 and below the building
            // pictures at 10.
            pre->SpawnSprite = Ref<SpriteRenderer>(
                Picture(art, marker, art.Path("markers", "PreSpawn"), {1.4 * c, 1.4 * c}, -1));
            pre->SpawnSprite->color = kRefusedTint;
            // Units take the friend fill and buildings the enemy one, since the player's units
            // attack another player's city.
            unit->bar = MakeBar(art, root, 1.2 * c, 1.6 * c, false);
            return root;
        });
}

TemplatePtr MissilePicture(const Art& art, const std::string& reference) {
    return std::make_shared<FunctionTemplate>([art, reference](Scene& scene, Transform* parent) {
        GameObject* picture = scene.CreateObject("Picture", parent);
        // Order 950 draws a missile over the hit-point bars, which use 900 and 901.
        Picture(art, picture, reference, {0.6 * art.c, 0.3 * art.c}, 950);
        return picture;
    });
}

}  // namespace

// The centres of a city's 36 cells, in units of c, row by row from (-5, -5), then (-3, -5), up to
// (5, 5). Odd numbers two apart make cells 2 * c wide that meet without overlapping. Together they
// span -6 * c to 6 * c, which leaves a rim of c inside the 14 * c area.
std::vector<Vec2> CityGridCells() {
    std::vector<Vec2> cells;
    for (int j = -5; j <= 5; j += 2) {
        for (int i = -5; i <= 5; i += 2) {
            cells.push_back({double(i), double(j)});
        }
    }
    return cells;
}

// Clears every layer pair first and then opens four: previews and units, each against buildings
// and city areas. Zones, missiles and grid cells stay out of contact pairs, so code for them
// cannot rely on trigger callbacks. The order matters, as clearing last would undo the openings.
void ConfigureMapLayers(Physics& physics) {
    for (int a = 0; a < 32; ++a) {
        for (int b = 0; b < 32; ++b) {
            physics.SetLayerCollision(a, b, false);
        }
    }
    for (int detector : {kPreview, kUnits}) {
        physics.SetLayerCollision(detector, kBuildings, true);
        physics.SetLayerCollision(detector, kCityArea, true);
    }
}

// Fills the scene data from the loader's root folder. If the index cannot be read, error is set
// and the registries come back empty; on success error is left untouched, so the caller should
// pass it in empty. A null audio device only leaves PreAudios empty. The caller must set isLand
// itself before it is used, since calling an empty std::function throws.
MapSceneData BuildMapSceneData(AssetLoader& loader, AudioDevice* audio,
                               const MapSceneValues& values, std::string& error) {
    MapSceneData data;
    Art art;
    art.loader = &loader;
    // Must be set before the first template is made, because each closure takes its own copy of
    // art; the same holds for the index.
    art.c = values.halftileCenter;
    {
        std::ifstream file(std::filesystem::path(loader.root()) / "index.json");
        std::stringstream text;
        text << file.rdbuf();
        art.index = json::parse(text.str(), nullptr, false);
        // A missing file reads as empty text, which fails to parse and ends here too.
        if (art.index.is_discarded() || !art.index.is_object()) {
            error = "cannot read the art's index.json";
            return data;
        }
    }
    const json& index = art.index;
    // Models by key: (type, n) is the n-th stage model.
    for (const char* section : {"buildingModels", "unitModels"}) {
        if (!index.contains(section)) {
            continue;
        }
        // The json object yields its keys in sorted order, so the registries are walked
        // alphabetically and not in the order of the index file.
        for (const auto& [key, list] : index[section].items()) {
            std::vector<std::string> references;
            for (const json& r : list) {
                references.push_back(r.get<std::string>());
            }
            // Position n from 1 is references[n - 1]. Buildings and units share this table, so a
            // unit key equal to a building key would replace it.
            data.PreAllAssets.insert_or_assign(key, references);
        }
    }
    // Pairs each section of the index with the registry name the screens ask for. A section the
    // index lacks leaves its registry out of pictures altogether.
    const std::pair<const char*, const char*> registries[] = {
        {"buildingImages", "allBuildingImages"},
        {"unitImages", "allUnitsImages"},
        {"unitSpawnImages", "allUnitsSpawnImages"},
        {"productionImages", "allProductionImages"},
        {"unitUpgradeImages", "allUnitsUpgradeImages"},
        {"buildingSpawnImages", "allSpawnBuildingImages"},
        {"questImages", "allQuestImages"}};
    for (const auto& [section, registry] : registries) {
        if (!index.contains(section)) {
            continue;
        }
        auto& table = data.pictures[registry];
        for (const auto& [key, value] : index[section].items()) {
            std::vector<std::string> references;
            // A single string is stored as a list of one, so readers can index every entry alike.
            if (value.is_string()) {
                references.push_back(value.get<std::string>());
            } else {
                for (const json& r : value) {
                    references.push_back(r.get<std::string>());
                }
            }
            table.insert_or_assign(key, references);
        }
    }
    std::vector<Vec2> wallCells;
    // Needs the models registered above. The segment layout comes from the first wall model alone,
    // so it is the same at every stage; without a wall model the wall is built with no segments.
    if (data.PreAllAssets.contains(kWallType) && !data.PreAllAssets.at(kWallType).empty()) {
        wallCells = WallCells(loader.root(), data.PreAllAssets.at(kWallType).front());
    }
    for (const auto& [type, row] : BuildingsCatalog::BuildingsCatalogInfo()) {
        data.PreBuildings.insert_or_assign(type, BuildingTemplate(art, type, wallCells, values));
    }
    // The city preview shares the table with the building types, so no catalogue type may be
    // called "City".
    data.PreBuildings.insert_or_assign("City", CityPreviewTemplate(art));
    for (const auto& [type, row] : UnitsCatalog::UnitsCatalogInfo()) {
        data.PreUnits.insert_or_assign(type, UnitTemplate(art, type, values));
    }
    if (index.contains("missiles")) {
        for (const auto& [name, reference] : index["missiles"].items()) {
            data.PreMissiles.insert_or_assign(name,
                                              MissilePicture(art, reference.get<std::string>()));
        }
    }
    // A bare missile: damage, target tag and picture are supplied per shot through
    // SetRangedDetailsInfo, and the pictures are templates of their own in PreMissiles.
    data.MissileAttack = std::make_shared<FunctionTemplate>([](Scene& scene, Transform* parent) {
        GameObject* missile = scene.CreateObject("Missile", parent);
        missile->layer = kMissiles;
        missile->AddComponent<MissileBehaviour>();
        return missile;
    });
    data.BuildingDetection =
        std::make_shared<FunctionTemplate>([](Scene& scene, Transform* parent) {
            GameObject* zone = scene.CreateObject("RangeZone", parent);
            // The zone has no collider and its layer touches nothing; it finds units through the
            // battle field.
            zone->layer = kZones;
            zone->AddComponent<BuildingDetectionBehaviour>();
            return zone;
        });
    data.CitySpecsPrefab =
        std::make_shared<FunctionTemplate>([art](Scene& scene, Transform* parent) {
            const double c = art.c;
            GameObject* area = scene.CreateObject("CityArea", parent);
            area->layer = kCityArea;
            area->AddComponent<CityCollider>();
            Box(area, {14 * c, 14 * c});
            GameObject* ground = scene.CreateObject("Ground", &area->transform());
            // Far below every other order used here, so that the ground never covers what stands
            // on it.
            Picture(art, ground, art.Path("cityGround", "CityGround"), {14 * c, 14 * c}, -100);
            for (Vec2 cell : CityGridCells()) {
                GameObject* slot = scene.CreateObject("Cell", &area->transform());
                slot->layer = kGridCells;
                slot->transform().localPosition = {cell.x * c, cell.y * c, 0};
                Box(slot, {2 * c, 2 * c});
            }
            return area;
        });
    data.CityInfoTextPrefab = std::make_shared<FunctionTemplate>([art](Scene& scene,
                                                                       Transform* parent) {
        const double c = art.c;
        GameObject* label = scene.CreateObject("CityLabel", parent);
        auto* texts = label->AddComponent<CityInfoTextsBehaviour>();
        GameObject* holder = scene.CreateObject("Holder", &label->transform());
        // The city's lower edge is at -7 * c, so the label hangs 0.8 * c beneath it.
        holder->transform().localPosition = {0, -7.8 * c, 0};
        texts->CountryInfoHolder = Ref<GameObject>(holder);
        GameObject* name = scene.CreateObject("Name", &holder->transform());
        // Under the holder's point, where a middle-band marker puts its flag.
        name->transform().localPosition = {0, -1.4 * c, 0};
        texts->CityInfoText = Ref<WorldText>(Text(name, 16, {0, 1, 0, 1}, 400));
        GameObject* flag = scene.CreateObject("Flag", &holder->transform());
        flag->transform().localPosition = {-3.2 * c, 0, 0};
        texts->CountryFlag = Ref<SpriteRenderer>(Picture(art, flag, {}, {1.2 * c, 0.9 * c}, 960));
        // Over the wall's top, clear of the name and owner under the city.
        GameObject* shield = scene.CreateObject("Shield", &label->transform());
        shield->transform().localPosition = {0, 7.8 * c, 0};
        texts->CityShieldText = Ref<WorldText>(Text(shield, 14, Color::Hex(0x3fd6c6), 40));
        texts->shieldPart = Ref<GameObject>(shield);
        // Hidden until a city has a shield to show.
        shield->SetActive(false);
        return label;
    });
    data.mapTilePiece = std::make_shared<FunctionTemplate>([](Scene& scene, Transform* parent) {
        GameObject* tile = scene.CreateObject("Tile", parent);
        // The renderer gets neither size nor sprite here; whoever spawns a tile must set both.
        tile->AddComponent<SpriteRenderer>();
        return tile;
    });
    if (audio != nullptr) {
        for (const char* section : {"sounds", "music"}) {
            if (!index.contains(section)) {
                continue;
            }
            for (const auto& [key, reference] : index[section].items()) {
                const std::string path = loader.PathOf(reference.get<std::string>());
                // An empty path or a clip that fails to load is skipped without an error, so a key
                // from the index may be absent from PreAudios. Sounds and music share the table,
                // and music, read second, wins a duplicate key.
                if (AudioClipPtr clip = path.empty() ? nullptr : audio->Load(path)) {
                    clip->key = key;
                    data.PreAudios.insert_or_assign(key, clip);
                }
            }
        }
    }
    return data;
}

}  // namespace lumera
