// The whole tutorial in the real game, played through the drive as a new player would: name and
// country in the form, then only touching where the hand points, pinching where the pinch hand
// asks, confirming dialogs, deploying units where the hand stands in the practice battle, and
// closing the last screen. The progress is read from the player's store, which takes each step
// only when the service has confirmed it.

#include <gtest/gtest.h>

#include <unistd.h>
#include <ctime>
#include <filesystem>

#include "app/drive/drive.h"
#include "app/first_scene.h"
#include "app/interface.h"
#include "app/launch.h"
#include "app/options.h"
#include "engine/engine.h"
#include "platform/sdl_render_device.h"
#include "tutorial/tutorial_drive.h"

namespace lumera {
namespace {

namespace fs = std::filesystem;
using drive::Json;

class RealGamePlay : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lumera-tutorial-play-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        options.dataDir = dir.string();
        options.noHost = true;
        EngineServices services;
        std::string error;
        ASSERT_TRUE(PrepareServices(options, services, error)) << error;
        scene.SetOptions(options, true);
        ASSERT_TRUE(scene.Prepare(services.assetRoot, error)) << error;
        auto device = SdlRenderDevice::Offscreen(options.width, options.height, error);
        ASSERT_TRUE(device) << error;
        device->SetFontFolder(services.assetRoot + "/fonts");
        services.render = std::move(device);
        services.audio = MakeSilentAudioDevice();
        engine = std::make_unique<Engine>(std::move(services));
        InstallInterface(*engine);
        engine->SetAutoDraw(false);
        engine->clock().SetWallTime(static_cast<double>(std::time(nullptr)));
        scene.Start(*engine);
        game = std::make_unique<drive::Drive>(*engine);
        scene.AddDriveHooks(game->hooks());
        scene.AddDriveFields(game->see());
        AddTutorialSeeFields([this](const std::string& name, SeeField field) {
            game->see().Set(name, std::move(field));
        });
        AddInterfaceDriveHooks(game->hooks());
        game->Frame();
    }
    void TearDown() override {
        game.reset();
        engine.reset();
        fs::remove_all(dir);
    }

    Json Do(const std::string& line) {
        Json answer = game->Run(line);
        EXPECT_TRUE(answer["ok"].get<bool>()) << line << ": " << answer.dump();
        return answer;
    }
    static bool Has(const Json& see, const std::string& control) {
        for (const Json& c : see["controls"]) {
            if (c["name"] == control) {
                return true;
            }
        }
        return false;
    }
    static bool Shows(const Json& see, const std::string& text) {
        for (const Json& t : see["texts"]) {
            if (t.get<std::string>().find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    static std::string At(const Json& hand) {
        return std::to_string(hand[0].get<double>()) + " " + std::to_string(hand[1].get<double>());
    }

    fs::path dir;
    AppOptions options;
    FirstScene scene;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<drive::Drive> game;
};

TEST_F(RealGamePlay, ANewPlayerFollowingTheHandFinishesTheTutorial) {
    Do("until \"Confirm\" 20");
    Do("tap \"nicknameText\"");
    Do("type \"Mira\"");
    Do("key enter");
    Do("tap \"CountriesDropDown\"");
    Do("wait 0.5");
    Do("type \"F\"");
    Do("key enter");
    Do("wait 0.5");
    Do("tap \"ConfirmNicknameButton\"");
    Do("wait 3");

    // The progress the service has confirmed, in the order it came.
    std::vector<int> seen;
    Json see;
    for (int pass = 0; pass < 400; ++pass) {
        see = Do("see");
        const int progress = see["player"]["tutorialCompleted"].get<int>();
        if (seen.empty() || seen.back() != progress) {
            seen.push_back(progress);
        }
        if (progress >= 26) {
            break;
        }
        ASSERT_FALSE(Has(see, "ReloadButton")) << "the connection was lost at step " << progress;
        if (Has(see, "EndTutorialButton")) {
            Do("tap \"EndTutorialButton\"");
            Do("wait 2");
            continue;
        }
        bool special = false;
        for (const char* button : {"confirmationButton", "StartPracticeButton"}) {
            if (!special && Has(see, button)) {
                Do(std::string("tap \"") + button + "\"");
                Do("wait 1.5");
                special = true;
            }
        }
        if (special) {
            continue;
        }
        const Json& hand = see["hand"];
        if (hand.is_null()) {
            Do("wait 1");
        } else if (Shows(see, "Zoom in")) {
            Do("pinch " + At(hand) + " 2.5");
            Do("wait 0.5");
        } else if (Shows(see, "Battle Time Remaining")) {
            // Deploying: the hand stands where units go in, and the bubble is collapsed.
            for (int i = 0; i < 8; ++i) {
                Do("tap " + At(hand));
                Do("wait 0.2");
            }
            Do("wait 3");
        } else {
            Do("tap " + At(hand));
            Do("wait 1.2");
        }
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 26) << see.dump();
    // Each step was confirmed once, in order.
    std::vector<int> expected;
    for (int step = seen.front(); step <= 26; ++step) {
        expected.push_back(step);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(seen.front(), 1);
    // One placed city: town hall, wall, gold mine, oil rig, barracks and tower.
    ASSERT_EQ(see["player"]["cities"].size(), 1u) << see.dump();
    EXPECT_TRUE(see["player"]["cities"][0]["placed"].get<bool>());
    EXPECT_EQ(see["player"]["cities"][0]["buildings"].get<int>(), 6);
    // The HUD is whole again once the tutorial is over.
    for (const char* button : {"QuestsButton", "wheelPRizeButton", "LeaderboardButton",
                               "AttackLogsButton", "ArmyInfoButton", "UnitsButton"}) {
        EXPECT_TRUE(Has(see, button)) << button;
    }
}

}  // namespace
}  // namespace lumera
