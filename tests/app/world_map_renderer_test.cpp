// The world map's renderer on the offscreen renderer, drawing as the frames come.

#include "app/world_map_renderer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/launch.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "world/world_data.h"

#include "offscreen_engine.h"

namespace lumera {
namespace {

// With no input at all, a view is drawn again as its tiles come, the last one too, until it is
// drawn in full, which the log says once. So close in that it has no tiles at the screen's scale,
// the view is painted from the pyramid alone: the last tile painted is one it shows, with nothing
// left to paint after it.
TEST(WorldMapRenderer, AViewIsDrawnAgainUntilItIsInFullWithNoInput) {
    std::string error;
    auto engine = MakeOffscreenEngine(error);
    ASSERT_TRUE(engine) << error;
    engine->SetAutoDraw(true);
    const std::string assets = FindAssetDir(error);
    ASSERT_FALSE(assets.empty()) << error;
    auto view = std::make_shared<MapView>(WorldData::Load(std::filesystem::path(assets) / "world"));
    std::promise<std::shared_ptr<MapView>> made;
    made.set_value(view);
    const MapViewFuture future = made.get_future().share();
    engine->RegisterScene(0, [future](Scene& scene) {
        GameObject* camera = scene.CreateObject("Camera");
        camera->transform().localPosition = {0, 0, -0.15};
        scene.engine().SetMainCamera(camera->AddComponent<Camera>());
        scene.CreateObject("WorldMap")->AddComponent<WorldMapRenderer>()->view = future;
    });
    int saidInFull = 0;
    log::SetSink([&](int, const std::string& line) {
        saidInFull += line == "World map drawn in full" ? 1 : 0;
    });
    engine->LoadScene(0);
    engine->Step();
    EXPECT_FALSE(view->DrawnInFull());
    for (int i = 0; i < 3000 && !(view->DrawnInFull() && !view->Busy()); ++i) {
        engine->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    engine->Step();
    log::SetSink(nullptr);
    EXPECT_TRUE(view->DrawnInFull());
    EXPECT_FALSE(view->Busy());
    EXPECT_EQ(saidInFull, 1);
}

}  // namespace
}  // namespace lumera
