// lumera: the game in a window.

#include <SDL.h>
#include <malloc.h>

#include <future>
#include <random>

#include "app/first_scene.h"
#include "app/interface.h"
#include "app/launch.h"
#include "app/options.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "platform/sdl_audio_device.h"
#include "platform/sdl_platform.h"
#include "platform/sdl_render_device.h"

int main(int argc, char** argv) {
    using namespace lumera;
    // Map tiles and their painting buffers are large and short-lived: fixed thresholds hand them
    // back to the system when freed, where the allocator's moving threshold would keep them.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    const std::string program = "lumera";
    AppOptions options;
    EngineServices services;
    if (auto status = StartProgram(program, argc, argv, options, services)) {
        return *status;
    }
    std::string error;
    services.seed = std::random_device{}();
    FirstScene scene;
    scene.SetOptions(options, false);
    // The world data and the local service are made ready while the window opens.
    auto prepared = std::async(std::launch::async, [&scene, root = services.assetRoot] {
        std::string why;
        return scene.Prepare(root, why) ? std::string() : why;
    });
    auto platform = SdlPlatform::Open({options.width, options.height, "Lumera"}, error);
    if (std::string why = prepared.get(); !why.empty()) {
        return FailProgram(program, why);
    }
    if (!platform) {
        return FailProgram(program, error);
    }
    auto device = platform->TakeRenderDevice();
    log::Info("drawing with SDL's " + device->rendererName() + " renderer");
    device->SetFontFolder(services.assetRoot + "/fonts");
    services.render = std::move(device);
    services.audio = OpenAudioDevice();

    Engine engine(std::move(services));
    InstallInterface(engine);
    engine.clock().SetWallTime(static_cast<double>(std::time(nullptr)));
    scene.Start(engine);
    platform->Run(engine);
    engine.prefs().Save();
    return 0;
}
