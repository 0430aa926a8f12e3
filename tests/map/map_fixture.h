/*
 * Runs the map's manager for tests in a real engine, by default with no window, network or sound.
 * MapWorld's constructor prepares the engine and registers scene 0; Start loads it, which creates
 * the persistent object, the camera, the world map and the manager in that order, and then steps
 * one frame. From there a test moves time itself with Steps or Seconds and sends touches through
 * Tap and Drag. The manager talks to FakeStore, which keeps its data in plain fields, records many
 * of its calls as text and runs the callbacks it answers before returning.
 */
#pragma once
// A main scene without a window: an engine on the null device, the persistent object with
// SupportFunctions, a player store that answers at once like a willing service, and the manager
// with the real templates of the art.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "map/hud.h"
#include "map/map_objects.h"
#include "map/map_templates.h"
#include "map/model_template.h"
#include "map/tarvo_game_manager.h"
#include "rules/catalogs/buildings_catalog.h"
#include "rules/numbers.h"
#include "rules/support_functions.h"
#include "state/store_ports.h"

#include "../state/fake_player_view.h"

namespace lumera::testing {

// Changes its fields at once, with no service behind it, and keeps the recorded calls in order so
// that tests can look them up. A parameter left unnamed is not used: in particular, a method whose
// BoolCallback has no name does not call it back.
class FakeStore : public FakePlayerView<MapPlayer> {
  public:
    bool loggedIn = false, bypass = true, cityPosOk = true, attackOk = true;
    InsertionMap<std::string, CityPtr> cacheFull;
    std::vector<MiddleZoomLevelData> cacheMiddle;
    InsertionMap<std::string, TopZoomLevelData> cacheTop;
    int zoomLevel = -1;
    std::function<void(const std::string&)> onPlaceCity;  // the store's own spawning step

    FakeStore() {
        id = "me";
        nickname = "Me";
    }

    bool Called(const std::string& prefix) const {
        for (const std::string& c : calls) {
            // True only for a match at position 0, so "PlaceCity c1" also matches a call for c12,
            // while "City" alone matches neither.
            if (c.rfind(prefix, 0) == 0) {
                return true;
            }
        }
        return false;
    }
    int CountCalls(const std::string& prefix) const {
        int n = 0;
        for (const std::string& c : calls) {
            n += c.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }

    // PlayerState: the country this store answers is the nickname.
    const std::string& PlayerCountry() const override { return nickname; }
    bool IsBuildingUpgrading(const std::string&) const override { return false; }
    std::vector<std::string> ResearchingCityIds() const override { return {}; }
    int RunningTimerCount() const override { return 0; }
    bool HoldsQuest(const std::string& key) const override { return key.rfind("DestroyB", 0) == 0; }
    std::vector<std::pair<std::string, int>> HeldQuests() const override { return {}; }
    std::vector<Parametros> TakePendingProductionChanges() override { return {}; }
    // Amounts are added as they come, so spending is a negative number and no total is held at
    // zero.
    void ModifyUserResources(double g, double o, int ge, double nw, BoolCallback) override {
        cash += g;
        oil += o;
        gems += ge;
        netWorth += nw;
        calls.push_back("ModifyUserResources " + FormatDouble(g) + " " + FormatDouble(o) + " " +
                        std::to_string(ge) + " " + FormatDouble(nw));
    }
    void AddReduceUnit(const std::string&, int, BoolCallback) override {}
    void IncreaseSmallQuestPRogress(const std::string& key, int amount, BoolCallback) override {
        calls.push_back("Quest " + key + " " + std::to_string(amount));
    }
    void ClaimQuestSmallRewardExp(const std::string&, BoolCallback) override {}
    void PurchaseCity(CityPtr, BoolCallback) override {}
    void AssignNewMainQuestReward(BoolCallback) override {}

    // PlayerView.
    void DeleteUserAttackLog(const std::string& id, BoolCallback) override {
        calls.push_back("DeleteUserAttackLog " + id);
    }

    // MapPlayer.
    InsertionMap<std::string, CityPtr>& FullZoomCities() override { return cacheFull; }
    std::vector<MiddleZoomLevelData>& MiddleZoomCities() override { return cacheMiddle; }
    InsertionMap<std::string, TopZoomLevelData>& TopZoomCountries() override { return cacheTop; }
    int ZoomBand() const override { return zoomLevel; }
    double PlayerExperience() const override { return 0; }
    bool IsLoggedIn() const override { return loggedIn; }
    bool HostBypassed() const override { return bypass; }
    Routine UpgradingBuildingTimers() override { return Ticks(); }
    // Never ends by itself: it wakes once a second and waits again, so it lasts until whatever
    // runs it stops it.
    static Routine Ticks() {
        for (;;) {
            co_await Seconds(1);
        }
    }
    void CallHost(const std::string& method) override { calls.push_back("Host " + method); }
    void CheckCityPosAvailability(GeoPosition, Ref<GameObject> preview, const std::string& cityId,
                                  PlacementCallback callback) override {
        calls.push_back("CheckCityPosAvailability " + cityId);
        // The answer comes inside the call, so the caller must be ready for it before it asks.
        callback(preview, cityId, cityPosOk);
    }
    void PlaceCity(const std::string& cityId, GeoPosition where, BuildingPtr townHall,
                   BuildingPtr wall, BoolCallback) override {
        calls.push_back("PlaceCity " + cityId);
        // The city must already be in cities, since at throws on an unknown id. Its buildings are
        // then replaced by just the town hall and the wall, and onPlaceCity runs last so that it
        // sees the finished city.
        CityPtr city = cities.at(cityId);
        city->CityCoordinates = where;
        city->ElementActive = true;
        city->ContainedBuildings = {townHall, wall};
        if (onPlaceCity) {
            onPlaceCity(cityId);
        }
    }
    void PlaceBuilding(const std::string& cityId, BuildingPtr building, GeoPosition,
                       BoolCallback) override {
        calls.push_back("PlaceBuilding " + cityId + " " + building->BuildingType);
        building->ElementActive = true;
        // The building moves from the purchased list to the city. The [] makes an empty list for a
        // type not yet there, so erasing from it does nothing.
        auto& list = purchased[building->BuildingType];
        std::erase(list, building);
        cities.at(cityId)->ContainedBuildings.push_back(building);
    }
    void UpdateBuildingCoordenates(BuildingPtr building, GeoPosition, BoolCallback) override {
        calls.push_back("UpdateBuildingCoordenates " + building->uniqueBuildingID);
    }
    void RequestCityDataForAttack(CityPtr city, const std::string&, int seconds,
                                  CityCallback callback) override {
        calls.push_back("RequestCityDataForAttack " + city->uniqueCityID + " " +
                        std::to_string(seconds));
        callback(attackOk, city);
    }
    void ReduceAUnitForAttack(const std::string& type) override {
        // A unit type the player does not hold is ignored, and nothing is recorded in calls.
        if (auto it = units.find(type); it != units.end()) {
            it->second->UnitAmount -= 1;
        }
    }
    void GiveCashBackToUserWhoLostCity(const std::string& owner, int gold, int oil,
                                       int value) override {
        calls.push_back("GiveCashBack " + owner + " " + std::to_string(gold) + " " +
                        std::to_string(oil) + " " + std::to_string(value));
    }
    void TransferCityToNewPlayer(CityPtr city, BoolCallback) override {
        calls.push_back("TransferCityToNewPlayer " + city->uniqueCityID);
    }
    void SaveAttackLogToAttackerAndReceiver(AttackLogPtr entry, BoolCallback) override {
        calls.push_back(std::string("SaveAttackLog ") + (entry->CityLost ? "lost" : "held"));
    }
    void SendRPCtoPlayerBeingAttacked(const CityData&) override { calls.push_back("RPC attacked"); }
    void SendRPCtoPlayerWhoLostCity(const CityData&, int, int, const std::string&) override {
        calls.push_back("RPC lost");
    }
    void SendRPCtoPlayerWhoDefended(const CityData&, const std::string&) override {
        calls.push_back("RPC defended");
    }
    void RequestCacheZoomData(int band, float, float, float, BoolCallback) override {
        calls.push_back("RequestCacheZoomData " + std::to_string(band));
        // Only the band changes here. The cache lists stay as the test filled them, and the test
        // itself tells the manager when to spawn from them.
        zoomLevel = band;
    }
    void ClearCurrentCacheRequest() override { calls.push_back("ClearCurrentCacheRequest"); }
};

// Runs the store's deferred queue after every object's per-frame work.
class DeferredRunner : public Component {
  public:
    // Must be set before the first LateUpdate, which dereferences it; MapWorld does so as it adds
    // the component.
    FakeStore* store = nullptr;
    void LateUpdate() override { store->RunDeferred(); }
};

// The interface's hit test, without the toolkit: a band along the top of the screen.
// The band leaves the screen's top-left corner free, so that a touch that began over the
// interface cannot be mistaken for one on the map at (0, 0).
class TopBandInterface : public FrameSystem {
  public:
    double bandHeight = 60;
    void ProcessInput(Engine&) override {}
    void Draw(RenderDevice&) override {}
    // With y counted from the top, (640, 30) is over the interface, while (640, 320) and (50, 30)
    // are the map's.
    bool IsPointerOverUI(ScreenPoint p) override { return p.y < bandHeight && p.x > 100; }
};

// Must stay where it was made: the scene builder and the land test both keep a pointer to it.
class MapWorld {
  public:
    // `assetRoot`: the art's folder, the repository's when empty.
    explicit MapWorld(MapSceneValues values = {}, std::unique_ptr<HttpClient> http = nullptr,
                      std::unique_ptr<RenderDevice> render = nullptr, bool withHud = false,
                      std::string assetRoot = {}) {
        EngineServices services;
        services.render = render ? std::move(render) : MakeNullRenderDevice(1280, 640);
        services.audio = MakeSilentAudioDevice();
        services.http = http ? std::move(http) : MakeOfflineHttpClient();
        services.prefs = std::make_unique<Preferences>("");
        services.system.deviceUniqueIdentifier = "device";
        services.system.systemMemorySize = 4096;
        services.assetRoot =
            assetRoot.empty() ? std::string(LUMERA_SOURCE_DIR) + "/assets" : assetRoot;
        // Kept for RivalCity, whose cells must lie as far apart as the manager's.
        c_ = values.halftileCenter;
        engine = std::make_unique<Engine>(std::move(services));
        if (withHud) {
            auto ui = std::make_unique<ui::UiSystem>(*engine);
            ui->SetLogicalSize(1280, 640);
            engine->InstallUi(std::move(ui));
        } else {
            engine->SetFrameSystem(std::make_unique<TopBandInterface>());
        }
        // The reader goes in before BuildMapSceneData, which works from the same assets.
        RegisterModelReader(engine->assets(), values.halftileCenter);
        ConfigureMapLayers(engine->physics());
        std::string error;
        MapSceneData data = BuildMapSceneData(engine->assets(), nullptr, values, error);
        // An EXPECT, since gtest's ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(error.empty()) << error;
        // Looks at the member each time it is asked, so a test may set or change isLand after
        // construction; with none set, everywhere is land.
        data.isLand = [this](WorldPoint p) { return isLand ? isLand(p) : true; };
        // Takes values and data by copy, as it runs at LoadScene, when the constructor has already
        // returned.
        engine->RegisterScene(0, [this, values, data, withHud](Scene& scene) {
            GameObject* persistent = scene.CreateObject("Persistent");
            support = persistent->AddComponent<SupportFunctions>();
            support->BindPlayer(&store, nullptr);
            persistent->AddComponent<DeferredRunner>()->store = &store;
            GameObject* camObject = scene.CreateObject("Main Camera");
            camObject->transform().localPosition = {0, 0, -4800};
            camera = camObject->AddComponent<Camera>();
            scene.engine().SetMainCamera(camera);
            GameObject* map = scene.CreateObject("WorldMap");
            // World and Geo below use the same 2000 by 1000, so the three must change together.
            map->transform().localScale = {2000, 1000, 1};
            GameObject* main = scene.CreateObject("MainGame");
            manager = main->AddComponent<TarvoGameManager>(store, *support, values, data);
            manager->mainCam = Ref<Camera>(camera);
            manager->WorldMapForConversions = Ref<GameObject>(map);
            if (withHud) {
                BuildHud(*manager, scene.engine().assets());
            }
            // Comes last so that the hook finds the manager and the HUD already built.
            if (prepare) {
                prepare(*manager);
            }
        });
    }

    void Start() {
        engine->LoadScene(0);
        engine->Step();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Step();
        }
    }
    // Counts 60 frames to the second and rounds to the nearest: 1.1 s is 66 frames.
    void Seconds(double s) { Steps(static_cast<int>(s * 60 + 0.5)); }
    Scene& scene() { return *engine->scene(); }
    // The centre of a reachable control by name, or none.
    std::optional<ScreenPoint> Control(const std::string& name) {
        // A control that exists but cannot be reached gives none as well, which is how tests check
        // that a button is hidden.
        for (const ui::ControlInfo& c : engine->ui().ReachableControls()) {
            if (c.name == name) {
                return ScreenPoint{c.rect.x + c.rect.w / 2, c.rect.y + c.rect.h / 2};
            }
        }
        return std::nullopt;
    }
    Vec3 CameraAt() const { return camera->transform()->position(); }
    void Look(Vec3 at) { camera->transform()->SetPosition(at); }
    // The screen point of a world point.
    ScreenPoint ScreenOf(Vec3 world) const { return camera->WorldToScreenPoint(world); }

    // A finger: down, held, moved and lifted over frames.
    void Tap(ScreenPoint p, int holdFrames = 2) {
        engine->input().FingerDown(0, p);
        Steps(holdFrames);
        engine->input().FingerUp(0, p);
        // Three more frames let the effects of the lift show before the caller looks.
        Steps(3);
    }
    void Drag(ScreenPoint from, ScreenPoint to, int frames = 20) {
        engine->input().FingerDown(0, from);
        Steps(1);
        for (int i = 1; i <= frames; ++i) {
            // Goes from 1/frames to 1, so between 100 and 200 in 20 frames the finger moves 5 a
            // frame and is at the end point before it lifts.
            const double f = double(i) / frames;
            engine->input().FingerMove(
                0, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
            Steps(1);
        }
        engine->input().FingerUp(0, to);
        Steps(3);
    }

    // A city of another player at a place, with the town hall, the wall and the given types
    // on the remaining cells in order.
    CityPtr RivalCity(const std::string& id, GeoPosition at,
                      const std::vector<std::string>& types) {
        // The city is only returned, not put into the store's lists.
        auto city = std::make_shared<CityData>();
        city->uniqueCityID = id;
        city->OwnerUniqueID = "rival";
        city->OwnerNickname = "Rival";
        city->CityName = "Rivaltown";
        city->CityLevel = 1;
        city->CityCoordinates = at;
        city->ElementActive = true;
        const double c = c_;
        const Vec3 centre = World(at);
        auto add = [&](const std::string& type, Vec3 where) {
            auto b = std::make_shared<BuildingData>();
            // The number is the count before this building is added: b0 for the town hall, b1 for
            // the wall, then the rest.
            b->uniqueBuildingID = id + "-b" + std::to_string(city->ContainedBuildings.size());
            b->BuildingType = type;
            b->ParentCityUniqueID = id;
            b->BuildingLevel = 1;
            b->ElementActive = true;
            b->buildingCoordinates = Geo(where);
            city->ContainedBuildings.push_back(b);
        };
        add("1TownHall", {centre.x + c, centre.y + c, 0});
        add("2Wall", centre);
        std::size_t next = 0;
        for (Vec2 cell : CityGridCells()) {
            if (cell.x == 1 && cell.y == 1) {
                // Skipping does not use up a type. Types still left when the cells run out are not
                // placed.
                continue;  // the town hall's cell
            }
            if (next >= types.size()) {
                break;
            }
            add(types[next++], {centre.x + cell.x * c, centre.y + cell.y * c, 0});
        }
        return city;
    }

    // The map's conversions, as the world-map object of the scene makes them.
    static Vec3 World(GeoPosition g) { return {g.y / 360.0 * 2000, g.x / 180.0 * 1000, 0}; }
    // The inverse of World. Latitude 40, longitude 10 gives world x 55.56 and y 222.2, and 222.2 /
    // 1000 * 180 is 40 again, to float precision.
    static GeoPosition Geo(Vec3 w) {
        return {static_cast<float>(w.y / 1000 * 180), static_cast<float>(w.x / 2000 * 360)};
    }

    double c_ = 0.0125;
    FakeStore store;
    // Declared after the store so that it is destroyed first, as the manager in its scene is built
    // on a reference to the store.
    std::unique_ptr<Engine> engine;
    // This and the next two are filled in by the scene builder, so they are null until Start.
    SupportFunctions* support = nullptr;
    Camera* camera = nullptr;
    TarvoGameManager* manager = nullptr;
    std::function<void(TarvoGameManager&)> prepare;
    std::function<bool(WorldPoint)> isLand;
};

}  // namespace lumera::testing
