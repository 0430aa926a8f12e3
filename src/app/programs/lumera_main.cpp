// lumera: the game in a window.

#include <SDL.h>

#include <iostream>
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
    const std::string program = "lumera";
    AppOptions options;
    if (auto status =
            ParseOptions(program, {argv + 1, argv + argc}, options, std::cout, std::cerr)) {
        return *status;
    }
    auto fail = [&](const std::string& why) {
        std::cerr << program << ": " << why << "\n";
        return 1;
    };

    EngineServices services;
    std::string error;
    if (!PrepareServices(options, services, error)) {
        return fail(error);
    }
    services.seed = std::random_device{}();
    FirstScene scene;
    scene.SetOptions(options, false);
    if (!scene.Prepare(services.assetRoot, error)) {
        return fail(error);
    }
    auto platform = SdlPlatform::Open({options.width, options.height, "Lumera"}, error);
    if (!platform) {
        return fail(error);
    }
    auto device = platform->TakeRenderDevice();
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
