// lumera-drive: the game without a window, on a virtual clock, driven by one command a line on
// stdin and answering each with one line of JSON on stdout. Logs go to stderr.

#include <ctime>
#include <iostream>
#include <string>

#include "app/drive/drive.h"
#include "app/first_scene.h"
#include "app/interface.h"
#include "app/launch.h"
#include "app/options.h"
#include "engine/engine.h"
#include "platform/sdl_render_device.h"
#include "tutorial/tutorial_drive.h"

int main(int argc, char** argv) {
    using namespace lumera;
    const std::string program = "lumera-drive";
    AppOptions options;
    EngineServices services;
    if (auto status = StartProgram(program, argc, argv, options, services)) {
        return *status;
    }
    std::string error;
    FirstScene scene;
    scene.SetOptions(options, true);
    if (!scene.Prepare(services.assetRoot, error)) {
        return FailProgram(program, error);
    }
    auto device = SdlRenderDevice::Offscreen(options.width, options.height, error);
    if (!device) {
        return FailProgram(program, error);
    }
    device->SetFontFolder(services.assetRoot + "/fonts");
    services.render = std::move(device);
    services.audio = MakeSilentAudioDevice();

    Engine engine(std::move(services));
    InstallInterface(engine);
    engine.SetAutoDraw(false);  // drawn only when a command looks
    engine.clock().SetWallTime(static_cast<double>(std::time(nullptr)));
    scene.Start(engine);
    drive::Drive drive(engine);
    scene.AddDriveHooks(drive.hooks());
    scene.AddDriveFields(drive.see());
    AddTutorialSeeFields([&drive](const std::string& name, SeeField field) {
        drive.see().Set(name, std::move(field));
    });
    AddInterfaceDriveHooks(drive.hooks());
    drive.Frame();  // the scene's first frame

    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        std::cout << drive.Answer(line) << std::endl;
        if (drive.quit()) {
            break;
        }
    }
    // The end of the commands is the player closing the game: the game hears it quit, sends what
    // is still on its way and keeps its preferences.
    engine.Quit();
    return 0;
}
