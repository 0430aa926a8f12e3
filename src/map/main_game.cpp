#include "map/main_game.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <future>
#include <numbers>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "map/hud.h"
#include "map/map_templates.h"
#include "map/model_template.h"
#include "map/tarvo_game_manager.h"
#include "rules/support_functions.h"
#include "state/game_info.h"
#include "world/flags.h"
#include "world/world_data.h"

namespace lumera {

namespace {

// Decodes the flags on a worker thread and hands each to the manager on the main thread, a
// few a frame, so that no frame waits for the disk.
class FlagLoader : public Component {
  public:
    struct Decoded {
        std::string country;
        RenderDevice::Image image;
    };
    void Begin(std::vector<std::pair<std::string, std::filesystem::path>> files) {
        RenderDevice* device = &engine().render();
        work_ = std::async(std::launch::async, [device, files = std::move(files)] {
            std::vector<Decoded> out;
            for (const auto& [country, path] : files) {
                Decoded d;
                d.country = country;
                if (device->DecodeImage(path.string(), 64, 48, d.image)) {
                    out.push_back(std::move(d));
                }
            }
            return out;
        });
    }
    void Update() override {
        if (work_.valid() && work_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            ready_ = work_.get();
        }
        TarvoGameManager* gm = TarvoGameManager::gm;
        for (int n = 0; n < 16 && next_ < ready_.size() && gm != nullptr; ++n, ++next_) {
            Decoded& d = ready_[next_];
            auto sprite = std::make_shared<Sprite>();
            sprite->texture =
                engine().render().CreateTexture(d.image.w, d.image.h, d.image.rgba.data());
            sprite->key = "flag:" + d.country;
            d.image.rgba = {};  // uploaded: the texture holds it now
            gm->WorldFlags.insert_or_assign(d.country, sprite);
        }
    }
    void OnDestroy() override {
        if (work_.valid()) {
            work_.wait();
        }
    }

  private:
    std::future<std::vector<Decoded>> work_;
    std::vector<Decoded> ready_;
    std::size_t next_ = 0;
};

// The far band's labels: one holder per country at its label point under one root, each with
// the country's name until the band's totals arrive. They start shown. A name is written only
// from the height at which its country leaves it room, so that the small ones do not pile up
// over their neighbours when the whole world is in view.
void BuildCountryLabels(Scene& scene, TarvoGameManager& manager, const WorldData& world,
                        const Camera& camera) {
    constexpr double kRoomPixels = 12;  // from the label point to the nearest coast or border
    // World units of the map plane per pixel of the screen's height at a height of 1.
    const double unitsPerPixel = 2 * std::tan(camera.fieldOfView * std::numbers::pi / 360) /
                                 std::max(1.0, scene.engine().logicalHeight());
    GameObject* root = scene.CreateObject("TopCacheZoomRoot");
    manager.zoomBands.TopCacheZoomRoot = Ref<GameObject>(root);
    for (const Country& country : world.Countries()) {
        if (!country.labelPoint) {
            continue;
        }
        GameObject* holder = scene.CreateObject(country.name, &root->transform());
        const WorldPoint at = WorldPointFromLatLon(*country.labelPoint);
        holder->transform().localPosition = {at.x, at.y, 0};
        GameObject* name = scene.CreateObject("CountryName", &holder->transform());
        auto* text = name->AddComponent<WorldText>();
        text->text = country.name;
        text->style.font = "bold";
        text->style.size = 14;
        text->style.color = Color::Hex(0xf2f6fa);
        text->style.align = TextAlign::Center;
        text->style.outline = true;
        text->maxHeight =
            std::max(1e-6, country.labelRoom * kUnitsPerDegree / (kRoomPixels * unitsPerPixel));
        manager.zoomBands.AddCountryToTopCacheList(country.name, text);
    }
}

}  // namespace

TarvoGameManager* BuildMainGame(Scene& scene, MapPlayer& player, SupportFunctions& support,
                                MapSceneValues values, std::shared_ptr<const WorldData> world,
                                std::string& error) {
    Engine& engine = scene.engine();
    RegisterModelReader(engine.assets(), values.halftileCenter);
    ConfigureMapLayers(engine.physics());
    MapSceneData data = BuildMapSceneData(engine.assets(), &engine.audio(), values, error);
    if (!error.empty()) {
        return nullptr;
    }
    if (world) {
        data.isLand = [world](WorldPoint p) { return world->IsLand(p); };
        for (const Country& country : world->Countries()) {
            if (!country.cityNames.empty()) {
                data.RandomCitiesNames.insert_or_assign(country.name, country.cityNames);
            }
        }
    }
    Camera* camera = engine.mainCamera();
    if (camera == nullptr) {
        GameObject* eye = scene.CreateObject("Main Camera");
        eye->transform().localPosition = {0, 0, -4800};
        camera = eye->AddComponent<Camera>();
        engine.SetMainCamera(camera);
    }
    GameObject* map = scene.CreateObject("WorldMapForConversions");
    map->transform().localScale = {2000, 1000, 1};
    GameObject* sound = scene.CreateObject("Sound");
    auto* effects = sound->AddComponent<AudioSource>();
    auto* music = scene.CreateObject("Music", &sound->transform())->AddComponent<AudioSource>();
    music->isMusic = true;
    music->loop = true;

    // The manager is a component of the main-game object, which the host addresses by name;
    // the scene may have made it already.
    GameObject* main = scene.Find("MainGame");
    if (main == nullptr) {
        main = scene.CreateObject("MainGame");
    }
    auto* manager = main->AddComponent<TarvoGameManager>(player, support, values, std::move(data));
    manager->mainCam = Ref<Camera>(camera);
    manager->WorldMapForConversions = Ref<GameObject>(map);
    manager->mainAudio = Ref<AudioSource>(effects);
    manager->musicAudio = Ref<AudioSource>(music);
    if (world) {
        FlagSources sources;
        sources.assetsFolder = engine.assets().root();
        main->AddComponent<FlagLoader>()->Begin(AllFlags(*world, sources));
        BuildCountryLabels(scene, *manager, *world, *camera);
    }
    BuildHud(*manager, engine.assets());
    return manager;
}

TarvoGameManager* BuildMainGame(Scene& scene, GameInfo& store, SupportFunctions& support,
                                MapSceneValues values, std::shared_ptr<const WorldData> world,
                                std::string& error) {
    TarvoGameManager* manager = BuildMainGame(scene, static_cast<MapPlayer&>(store), support,
                                              std::move(values), std::move(world), error);
    if (manager != nullptr) {
        store.BindGameManager(manager);
    }
    return manager;
}

}  // namespace lumera
