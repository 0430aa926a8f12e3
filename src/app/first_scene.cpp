#include "app/first_scene.h"

#include <filesystem>
#include <stdexcept>
#include <unordered_map>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/sprite.h"
#include "world/geo.h"
#include "world/map_view.h"
#include "world/world_data.h"

namespace lumera {
namespace {

constexpr double kStartHeight = -4800;  // the whole world in view

// Draws the world map's tiles under the camera, keeping a texture per tile.
class WorldMapRenderer : public Renderer {
  public:
    std::shared_ptr<MapView> view;

    bool Draw(RenderDevice& device, const Camera& camera, double pixelScale) override {
        Rect screen = engine().logicalViewport();
        Vec3 at = camera.transform()->position();
        MapViewport viewport;
        viewport.x = at.x;
        viewport.y = at.y;
        viewport.z = at.z;
        viewport.widthPx = static_cast<int>(std::lround(engine().logicalWidth() * pixelScale));
        viewport.heightPx = static_cast<int>(std::lround(engine().logicalHeight() * pixelScale));
        ++frame_;
        for (const MapDrawItem& item : view->Frame(viewport)) {
            Cached& cached = textures_[item.id];
            if (!cached.texture || cached.version != item.version) {
                cached.texture = device.CreateTexture(
                    item.image->width, item.image->height,
                    reinterpret_cast<const std::uint32_t*>(item.image->rgba.data()));
                cached.version = item.version;
            }
            cached.lastFrame = frame_;
            if (!cached.texture) {
                continue;
            }
            Rect src{double(item.source.x), double(item.source.y), double(item.source.w),
                     double(item.source.h)};
            Rect dst{screen.x + item.dest.x, screen.y + item.dest.y, item.dest.w, item.dest.h};
            device.DrawTexture(*cached.texture, src, dst, Color{1, 1, 1, 1});
        }
        // Tiles still being painted will want another frame.
        if (view->Busy()) {
            engine().RequestRedraw();
        }
        std::erase_if(textures_, [&](const auto& t) { return t.second.lastFrame + 600 < frame_; });
        return true;
    }

  private:
    struct Cached {
        TexturePtr texture;
        std::uint32_t version = 0;
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<std::uint64_t, Cached> textures_;
    std::uint64_t frame_ = 0;
};

}  // namespace

struct FirstScene::Data {
    std::shared_ptr<const WorldData> world;
    std::shared_ptr<MapView> view;
};

FirstScene::FirstScene() : data_(std::make_shared<Data>()) {}
FirstScene::~FirstScene() = default;

bool FirstScene::Prepare(const std::string& assetRoot, std::string& error) {
    try {
        data_->world = WorldData::Load(std::filesystem::path(assetRoot) / "world");
    } catch (const std::exception& e) {
        error = std::string("cannot read the world map: ") + e.what();
        return false;
    }
    return true;
}

void FirstScene::Start(Engine& engine) {
    std::shared_ptr<Data> data = data_;
    engine.RegisterScene(kFirstSceneIndex, [data](Scene& scene) {
        GameObject* cameraObject = scene.CreateObject("Main Camera");
        cameraObject->transform().localPosition = {0, 0, kStartHeight};
        Camera* camera = cameraObject->AddComponent<Camera>();
        scene.engine().SetMainCamera(camera);
        if (!data->view) {
            data->view = std::make_shared<MapView>(data->world);
        }
        GameObject* map = scene.CreateObject("WorldMap");
        map->AddComponent<WorldMapRenderer>()->view = data->view;
        map->GetComponent<WorldMapRenderer>()->sortingOrder = -1000;
    });
    engine.LoadScene(kFirstSceneIndex);
}

void FirstScene::AddDriveHooks(drive::Hooks& hooks) {
    hooks.camera = [](Engine& engine) -> drive::Json {
        Camera* camera = engine.mainCamera();
        if (camera == nullptr) {
            return nullptr;
        }
        Vec3 at = camera->transform()->position();
        LatLon place = LatLonFromWorldPoint(WorldPoint::From(at));
        return drive::Json::array({place.lat, place.lon, at.z});
    };
    hooks.look = [](Engine& engine, double lat, double lon, double z, std::string& error) {
        Camera* camera = engine.mainCamera();
        if (camera == nullptr) {
            error = "there is no camera";
            return false;
        }
        if (z >= 0) {
            error = "the height z must be negative (the camera looks down from negative z)";
            return false;
        }
        WorldPoint at = WorldPointFromLatLon({lat, lon});
        camera->transform()->SetPosition({at.x, at.y, z});
        engine.RequestRedraw();
        return true;
    };
    std::shared_ptr<Data> data = data_;
    hooks.busy = [data](Engine&) { return data->view && data->view->Busy(); };
}

}  // namespace lumera
