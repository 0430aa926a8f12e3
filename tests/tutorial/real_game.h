#pragma once
// The real game in-process, as lumera-drive runs it, with a player who does only what the
// tutorial shows, and who can restart the game on the same profile. The progress is read from
// the player's store, which takes each step only when the service has confirmed it.
#include <gtest/gtest.h>

#include <unistd.h>
#include <ctime>
#include <filesystem>
#include <set>

#include "app/drive/drive.h"
#include "app/first_scene.h"
#include "app/interface.h"
#include "app/launch.h"
#include "app/options.h"
#include "engine/engine.h"
#include "platform/sdl_render_device.h"
#include "tutorial/tutorial_drive.h"

namespace lumera::testing {

namespace fs = std::filesystem;
using drive::Json;

// Passes every request to the game's client but the progress save of one value, which is held
// for ever: the game stops while it is on its way and the service keeps the step before.
class HoldingHttp : public HttpClient {
  public:
    explicit HoldingHttp(std::unique_ptr<HttpClient> inner) : inner_(std::move(inner)) {}
    int hold = -1;      // the progress whose save is held
    bool held = false;  // it was sent
    HttpRequestPtr PostForm(const std::string& url, const FormFields& fields) override {
        if (hold >= 0 && url.ends_with("/SetDataTutorial")) {
            for (const auto& [key, value] : fields) {
                if (key == "tutorialCompleted" && value == std::to_string(hold)) {
                    held = true;
                    hold = -1;
                    return std::make_shared<HttpRequest>();
                }
            }
        }
        return inner_->PostForm(url, fields);
    }
    HttpRequestPtr Get(const std::string& url) override { return inner_->Get(url); }
    void Poll() override { inner_->Poll(); }
    void CancelAll() override { inner_->CancelAll(); }
    int pending() const override { return inner_->pending(); }

  private:
    std::unique_ptr<HttpClient> inner_;
};

class RealGamePlay : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lumera-tutorial-play-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        options.dataDir = dir.string();
        options.noHost = true;
        Launch();
    }
    void TearDown() override {
        Stop();
        fs::remove_all(dir);
    }

    // A new game on the same data folder: the device, its preferences and the service's
    // database stay, everything else starts again.
    void Launch() {
        EngineServices services;
        std::string error;
        ASSERT_TRUE(PrepareServices(options, services, error)) << error;
        scene = std::make_unique<FirstScene>();
        scene->SetOptions(options, true);
        ASSERT_TRUE(scene->Prepare(services.assetRoot, error)) << error;
        auto device = SdlRenderDevice::Offscreen(options.width, options.height, error);
        ASSERT_TRUE(device) << error;
        device->SetFontFolder(services.assetRoot + "/fonts");
        services.render = std::move(device);
        services.audio = MakeSilentAudioDevice();
        auto http = std::make_unique<HoldingHttp>(std::move(services.http));
        this->http = http.get();
        services.http = std::move(http);
        engine = std::make_unique<Engine>(std::move(services));
        InstallInterface(*engine);
        engine->SetAutoDraw(false);
        engine->clock().SetWallTime(static_cast<double>(std::time(nullptr)) + clockAhead);
        scene->Start(*engine);
        game = std::make_unique<drive::Drive>(*engine);
        scene->AddDriveHooks(game->hooks());
        scene->AddDriveFields(game->see());
        AddTutorialSeeFields([this](const std::string& name, SeeField field) {
            game->see().Set(name, std::move(field));
        });
        AddInterfaceDriveHooks(game->hooks());
        game->Frame();
    }
    void Stop() {
        if (engine) {
            // The service's clock follows the game's; the next game starts where this one ends.
            clockAhead = engine->clock().wallTime() - static_cast<double>(std::time(nullptr));
        }
        game.reset();
        engine.reset();
        scene.reset();
        http = nullptr;
    }
    void Relaunch() {
        Stop();
        Launch();
        ++restarts;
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
    // The progress the service has confirmed, or -1 while the player is loading.
    static int Progress(const Json& see) {
        const Json& player = see["player"];
        return player.is_object() ? player["tutorialCompleted"].get<int>() : -1;
    }

    void FillTheForm() {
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
    }

    // One move of a player who does only what the tutorial shows.
    void Follow(const Json& see) {
        if (Has(see, "EndTutorialButton")) {
            Do("tap \"EndTutorialButton\"");
            Do("wait 2");
            return;
        }
        if (Has(see, "ConfirmNicknameButton")) {
            FillTheForm();
            return;
        }
        for (const char* button : {"confirmationButton", "StartPracticeButton"}) {
            if (Has(see, button)) {
                Do(std::string("tap \"") + button + "\"");
                Do("wait 1.5");
                return;
            }
        }
        const Json& hand = see["hand"];
        if (hand.is_null()) {
            // The map hand is off screen: the bubble's button flies there.
            if (Has(see, "GoToSpotButton")) {
                Do("tap \"GoToSpotButton\"");
                Do("wait 2");
            } else {
                Do("wait 1");
            }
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

    // Plays until the service holds 26; each pass may first do something of its own (true: it
    // did, and the pass ends there). The progress confirmed, in the order it came, goes to seen.
    Json PlayToEnd(const std::function<bool(const Json&)>& own = {}, int passes = 500) {
        Json see;
        for (int pass = 0; pass < passes; ++pass) {
            see = Do("see");
            const int progress = Progress(see);
            if (progress < 0) {
                Do("wait 1");
                continue;
            }
            if (seen.empty() || seen.back() != progress) {
                seen.push_back(progress);
            }
            if (progress >= 26) {
                break;
            }
            if (Has(see, "ReloadButton")) {
                ADD_FAILURE() << "the connection was lost at step " << progress << ": "
                              << see["texts"].dump();
                break;
            }
            if (own && own(see)) {
                continue;
            }
            Follow(see);
        }
        return see;
    }

    // The finished game: one placed city with town hall, wall, gold mine, oil rig, barracks
    // and tower, and the whole HUD.
    void ExpectFinished(const Json& see) {
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back(), 26) << see.dump();
        ASSERT_EQ(see["player"]["cities"].size(), 1u) << see.dump();
        EXPECT_TRUE(see["player"]["cities"][0]["placed"].get<bool>());
        EXPECT_EQ(see["player"]["cities"][0]["buildings"].get<int>(), 6);
        for (const char* button : {"QuestsButton", "wheelPRizeButton", "LeaderboardButton",
                                   "AttackLogsButton", "ArmyInfoButton", "UnitsButton"}) {
            EXPECT_TRUE(Has(see, button)) << button;
        }
    }

    fs::path dir;
    AppOptions options;
    std::unique_ptr<FirstScene> scene;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<drive::Drive> game;
    HoldingHttp* http = nullptr;
    double clockAhead = 0;
    int restarts = 0;
    std::vector<int> seen;
};

}  // namespace lumera::testing
