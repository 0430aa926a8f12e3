/*
 * Runs one game engine in the test's own process against a local service that outlives it. Launch
 * builds the scene, engine and drive on the data folder, and Stop takes down those three alone, so
 * a test can stop the game, change what the service holds and launch again as the same player.
 * Commands go through the drive, while Ask and Tell call the service directly and so work between
 * games too. A running game must be stopped before the next Launch.
 */
#pragma once
// The real game in-process, as lumera-drive runs it, on a service that this test runs and reads:
// the player acts only through the drive's commands, and what the service stored is read
// through its own replies.

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/drive/drive.h"
#include "app/first_scene.h"
#include "app/interface.h"
#include "app/launch.h"
#include "app/options.h"
#include "engine/engine.h"
#include "platform/sdl_render_device.h"
#include "service/game_request.h"
#include "service/service.h"
#include "tutorial/tutorial_drive.h"

namespace lumera::testing {

class TouchGame {
  public:
    using Json = drive::Json;

    explicit TouchGame(const std::string& name, int rivals = 40) {
        dir = FreshRunFolder(name);
        world = StartLocalWorld(dir, rivals);
    }
    // The game goes before the service it talks to, and the folder last, once neither is running
    // on it.
    ~TouchGame() {
        Stop();
        world->Stop();
        std::filesystem::remove_all(dir);
    }

    // A new game on the same data folder and service.
    bool Launch(std::string& error) {
        AppOptions options;
        options.dataDir = (dir / "player").string();
        options.server = world->Url();
        options.noHost = true;
        options.width = width;
        options.height = height;
        EngineServices services;
        if (!PrepareServices(options, services, error)) {
            return false;
        }
        scene = std::make_unique<FirstScene>();
        scene->SetOptions(options, true);
        // A failure from here on leaves the scene set but no engine; Stop copes with that, as each
        // reset accepts an empty pointer.
        if (!scene->Prepare(services.assetRoot, error)) {
            return false;
        }
        auto device = SdlRenderDevice::Offscreen(options.width, options.height, error);
        if (!device) {
            return false;
        }
        // Set while the device is still held here: the next line moves it into the services.
        device->SetFontFolder(services.assetRoot + "/fonts");
        services.render = std::move(device);
        services.audio = MakeSilentAudioDevice();
        engine = std::make_unique<Engine>(std::move(services));
        InstallInterface(*engine);
        engine->SetAutoDraw(false);
        // Carries on from the last game's clock, so that time doesn't jump back between launches.
        engine->clock().SetWallTime(static_cast<double>(std::time(nullptr)) + clockAhead_);
        scene->Start(*engine);
        game = std::make_unique<drive::Drive>(*engine);
        scene->AddDriveHooks(game->hooks());
        scene->AddDriveFields(game->see());
        AddTutorialSeeFields([this](const std::string& field, SeeField see) {
            game->see().Set(field, std::move(see));
        });
        AddInterfaceDriveHooks(game->hooks());
        // One frame runs once the hooks and fields are in place, ahead of the first command.
        game->Frame();
        return true;
    }
    void Stop() {
        if (engine) {
            // With the game's clock at 1090 and the system's at 1000, 90 is kept, and a launch at
            // 1005 starts at 1095. A second Stop finds no engine and leaves the figure alone.
            clockAhead_ = engine->clock().wallTime() - static_cast<double>(std::time(nullptr));
        }
        // The drive refers to the engine, and the engine was started with the scene, so each goes
        // before what it uses.
        game.reset();
        engine.reset();
        scene.reset();
    }

    // One command of the drive; a refused one fails the test.
    Json Do(const std::string& line) {
        Json answer = game->Run(line);
        // An answer without "ok" counts as refused. The test carries on after the failure, and the
        // caller still gets the answer.
        EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
        return answer;
    }

    // The rows of the service's reply to one of the game's own operations.
    nlohmann::json Ask(const std::string& path, std::map<std::string, std::string> fields) {
        return ReplyRows(CallAsTheGame(*world, path, std::move(fields)).body);
    }
    std::string Tell(const std::string& path, std::map<std::string, std::string> fields) {
        return CallAsTheGame(*world, path, std::move(fields)).body;
    }

    static bool Has(const Json& see, const std::string& control) {
        if (!see.contains("controls")) {
            return false;
        }
        for (const Json& c : see["controls"]) {
            if (c["name"] == control) {
                return true;
            }
        }
        return false;
    }
    static int Count(const Json& see, const std::string& text) {
        int n = 0;
        if (see.contains("texts")) {
            for (const Json& t : see["texts"]) {
                // A text counts once however often it holds the words, and an entry that isn't a
                // string adds nothing.
                n += t.is_string() && t.get<std::string>().find(text) != std::string::npos;
            }
        }
        return n;
    }
    static std::string At(double x, double y) {
        return std::to_string(x) + " " + std::to_string(y);
    }

    // The window the next launch opens.
    int width = 1280, height = 640;
    std::filesystem::path dir;
    std::unique_ptr<service::Service> world;
    std::unique_ptr<FirstScene> scene;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<drive::Drive> game;

  private:
    double clockAhead_ = 0;
};

}  // namespace lumera::testing
