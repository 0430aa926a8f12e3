/*
 * Lets tests drive SupportFunctions with no network, sound, screen or main scene. A SupportWorld
 * builds an Engine from null and fake services, then binds SupportFunctions to a FakePlayer, a
 * FakeBatch and a FakeManager. Tests set the fakes' public fields as input, call the service, and
 * read the recorded calls, warnings or sent batches as output. Time moves only when a test steps
 * frames through RunUntil or RunFrames, or when the code under test waits by itself. The fakes
 * must outlive the engine, which the destructor of SupportWorld sees to.
 */
#pragma once
// A small world for the support services: an engine on a fake network, a persistent object with
// SupportFunctions, and fakes of the player state and the main-scene manager that record calls.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ordered_map.h"
#include "rules/map_services.h"
#include "rules/numbers.h"
#include "rules/player_state.h"
#include "rules/support_functions.h"

#include "fake_player_state.h"

namespace lumera::testing {

// Ignores addresses and form fields; what a test controls is how many polls a request takes.
// Finished requests stay in the list until CancelAll, so tests count open ones with pending() and
// not by the list's size.
class FakeHttp : public HttpClient {
  public:
    struct Pending {
        HttpRequestPtr request;
        int pollsLeft;
    };
    // Copied into each request when it is made, so a test has to set it before it posts. A later
    // change leaves open requests as they are.
    int pollsToComplete = 1;  // negative: never completes
    std::vector<Pending> requests;

    HttpRequestPtr PostForm(const std::string&, const FormFields&) override { return Add(); }
    HttpRequestPtr Get(const std::string&) override { return Add(); }
    void Poll() override {
        for (auto& p : requests) {
            // The order of the conditions matters: a negative counter is tested before the
            // decrement, so it is never touched and the request stays open for good. With 5, the
            // fifth poll brings the counter to 0 and completes it; 0 and 1 both complete on the
            // first poll.
            if (!p.request->done && p.pollsLeft >= 0 && --p.pollsLeft <= 0) {
                p.request->done = true;
                p.request->result = HttpResult::Success;
            }
        }
    }
    // Dropped requests are not marked done. Anyone still holding the pointer sees an unfinished
    // request, while pending() falls to 0.
    void CancelAll() override { requests.clear(); }
    int pending() const override {
        int n = 0;
        for (const auto& p : requests) {
            n += p.request->done ? 0 : 1;
        }
        return n;
    }

  private:
    HttpRequestPtr Add() {
        auto request = std::make_shared<HttpRequest>();
        requests.push_back({request, pollsToComplete});
        return request;
    }
};

// Answers queries from plain fields and writes each command down as one line of text. The commands
// change no units, quests or balances and never run their callback, so a test sees what was asked
// for, in order, but no follow-up that would wait for an answer.
class FakePlayer : public FakePlayerState<PlayerState> {
  public:
    InsertionMap<std::string, UnitData> units;
    std::vector<std::string> upgrading, researching;
    int timers = 0;
    InsertionMap<std::string, int> quests;
    std::vector<Parametros> queue;
    std::vector<CityPtr> purchased;

    FakePlayer() {
        id = "user-1";
        country = "FR";
    }

    // Gives null for a type the player does not have, otherwise a pointer into the map itself and
    // not a copy.
    const UnitData* FindUnit(const std::string& type) const override {
        auto it = units.find(type);
        return it == units.end() ? nullptr : &it->second;
    }
    bool IsBuildingUpgrading(const std::string& buildingId) const override {
        return std::find(upgrading.begin(), upgrading.end(), buildingId) != upgrading.end();
    }
    std::vector<std::string> ResearchingCityIds() const override { return researching; }
    int RunningTimerCount() const override { return timers; }
    bool HoldsQuest(const std::string& key) const override { return quests.contains(key); }
    std::vector<std::pair<std::string, int>> HeldQuests() const override {
        std::vector<std::pair<std::string, int>> held;
        for (const auto& [key, progress] : quests) {
            held.emplace_back(key, progress);
        }
        return held;
    }
    // Hands over the queue and leaves it empty in one step, as the rules expect of the real one:
    // taking twice without new changes yields nothing the second time.
    std::vector<Parametros> TakePendingProductionChanges() override {
        return std::exchange(queue, {});
    }

    void ModifyUserResources(double g, double o, int ge, double nw, BoolCallback) override {
        // The four numbers keep the order of the parameters: gold, oil, gems, net worth. A reward
        // of 50 gems therefore reads "ModifyUserResources 0 0 50 0".
        calls.push_back("ModifyUserResources " + FormatDouble(g) + " " + FormatDouble(o) + " " +
                        std::to_string(ge) + " " + FormatDouble(nw));
    }
    void AddReduceUnit(const std::string& type, int amount, BoolCallback) override {
        calls.push_back("AddReduceUnit " + type + " " + std::to_string(amount));
    }
    void IncreaseSmallQuestPRogress(const std::string& key, int amount, BoolCallback) override {
        calls.push_back("IncreaseSmallQuestPRogress " + key + " " + std::to_string(amount));
    }
    void ClaimQuestSmallRewardExp(const std::string& key, BoolCallback) override {
        calls.push_back("ClaimQuestSmallRewardExp " + key);
    }
    void PurchaseCity(CityPtr city, BoolCallback) override {
        calls.push_back("PurchaseCity");
        // The city is kept for inspection but is not added to the player's cities.
        purchased.push_back(std::move(city));
    }
    void AssignNewMainQuestReward(BoolCallback) override {
        calls.push_back("AssignNewMainQuestReward");
    }
    void ReloadUpgradingBuildings(BoolCallback) override {
        calls.push_back("ReloadUpgradingBuildings");
    }
    void ReloadCityProductions(BoolCallback) override { calls.push_back("ReloadCityProductions"); }
    void ReloadUnitsUpgrades(BoolCallback) override { calls.push_back("ReloadUnitsUpgrades"); }
    void ReloadShields(BoolCallback) override { calls.push_back("ReloadShields"); }
    void ActualizeDailyPrizeRewardTimer(BoolCallback) override {
        calls.push_back("ActualizeDailyPrizeRewardTimer");
    }
    void CityCountCheck(BoolCallback) override { calls.push_back("CityCountCheck"); }
    void ReloadBatteryInfo(BoolCallback) override { calls.push_back("ReloadBatteryInfo"); }
    void CheckForAvailableVideoAds() override { calls.push_back("CheckForAvailableVideoAds"); }
    void FetchAttackTimer(const std::string& user, const std::string& city, BoolCallback) override {
        calls.push_back("FetchAttackTimer " + user + " " + city);
    }
};

class FakeBatch : public PendingBatchService {
  public:
    std::vector<std::string> sent;
    void SetJson(const std::string& json) override { sent.push_back(json); }
};

// Stands in for the main scene's manager. It is a component on a scene object, so destroying that
// object lets a test act out the time before the main game is loaded.
class FakeManager : public Component, public MapServices {
  public:
    std::vector<std::string> warnings;
    int connectionLost = 0;
    bool attacking = false;
    std::string attackedUser = "rival", attackedCity = "rival-city";
    // By default the camera at -2 is nearer than the spawn zoom of -4, which permits placing
    // buildings; a test moves cameraZ to, say, -6 to forbid it.
    float cameraZ = -2, spawnZoom = -4;
    std::vector<float> limits{-1, -5, -10};
    InsertionMap<std::string, int> townHalls;
    InsertionMap<std::string, std::vector<int>> labs;
    InsertionMap<std::string, std::vector<std::string>> names;
    InsertionMap<std::string, AudioClipPtr> audios;
    AudioSource* effects = nullptr;
    AudioSource* music = nullptr;
    // Three states, so that a test can tell "hidden" (0) from "never told anything" (-1).
    int markerShown = -1;  // -1 never set
    int questsReloads = 0;

    void SpawnWarningMessage(float seconds, const std::string& message) override {
        // The duration comes first in the recorded text, so a three-second warning starts with "3
        // ".
        warnings.push_back(FormatFloat(seconds) + " " + message);
    }
    void ConnectionLostUI() override { ++connectionLost; }
    float BuildingSoldCashBackFactor() const override { return 0.5f; }
    float CityLostCashBackFactor() const override { return 0.5f; }
    float BuildingsSpawnZoom() const override { return spawnZoom; }
    const std::vector<float>& ViewLevelLimits() const override { return limits; }
    int PracticeBattleStep() const override { return 23; }
    bool IsUserAttacking() const override { return attacking; }
    const std::string& AttackedUserId() const override { return attackedUser; }
    const std::string& AttackedCityId() const override { return attackedCity; }
    float CameraZ() const override { return cameraZ; }
    // The manager's own transform serves as the map, so a test sets the size of the map by scaling
    // the manager.
    Transform* WorldMapTransform() const override { return &gameObject()->transform(); }
    // A city without an entry has level 0, the same as having no town hall.
    int TownHallLevel(const std::string& cityId) const override {
        auto it = townHalls.find(cityId);
        return it == townHalls.end() ? 0 : it->second;
    }
    std::vector<int> ScienceLabLevels(const std::string& cityId) const override {
        auto it = labs.find(cityId);
        return it == labs.end() ? std::vector<int>{} : it->second;
    }
    bool HasFlag(const std::string& key) const override { return key == "FR"; }
    const InsertionMap<std::string, std::vector<std::string>>& RandomCityNames() const override {
        return names;
    }
    // The strip below y = 50 counts as interface, whatever x is.
    bool IsPointerOverInterface(ScreenPoint p) const override { return p.y < 50; }
    SpritePtr coin, elixir;
    SpritePtr CoinPicture() const override { return coin; }
    SpritePtr ElixirPicture() const override { return elixir; }
    AudioClipPtr FindAudio(const std::string& key) const override {
        auto it = audios.find(key);
        return it == audios.end() ? nullptr : it->second;
    }
    AudioSource* EffectsSource() const override { return effects; }
    AudioSource* MusicSource() const override { return music; }
    void SetQuestMarkerShown(bool shown) override { markerShown = shown ? 1 : 0; }
    void ReloadQUestsPanel() override { ++questsReloads; }
};

// Builds models from files named *.model.json: each is an empty object named after its file.
class SupportWorld {
  public:
    // The folder name holds this object's address, so two worlds alive at once in one process do
    // not share files. The order below matters: the model files and the services come before the
    // engine, the template reader and scene 0 are registered before loading, and the components
    // are created only once the scene exists.
    SupportWorld() {
        root_ = std::filesystem::temp_directory_path() /
                ("lumera-rules-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(root_ / "models");
        for (const char* name : {"wall", "tank"}) {
            // The stream is a temporary, so the file is flushed and closed at the end of the
            // statement, before anything can read it.
            std::ofstream(root_ / "models" / (std::string(name) + ".model.json")) << "{}";
        }
        EngineServices services;
        services.render = MakeNullRenderDevice(1280, 640);
        services.audio = MakeSilentAudioDevice();
        auto http = std::make_unique<FakeHttp>();
        // The raw pointer is taken before the move, which would leave http empty. The engine then
        // owns the fake, and httpFake is good only as long as the engine lives.
        httpFake = http.get();
        services.http = std::move(http);
        services.prefs = std::make_unique<Preferences>("");
        services.system.deviceUniqueIdentifier = "device";
        services.assetRoot = root_.string();
        engine = std::make_unique<Engine>(std::move(services));
        // The content of the file is ignored. The reference is captured by value because the inner
        // function runs later, when the reader's arguments are gone.
        engine->assets().RegisterTemplateReader(
            ".model.json", [](const std::string& reference, const std::string&, std::string&) {
                return std::make_shared<FunctionTemplate>(
                    [reference](Scene& scene, Transform* parent) {
                        return scene.CreateObject("model:" + reference, parent);
                    });
            });
        engine->RegisterScene(0, [](Scene&) {});
        engine->LoadScene(0);
        Scene& scene = *engine->scene();
        support = scene.CreateObject("Persistent")->AddComponent<SupportFunctions>();
        support->BindPlayer(&player, &batch);
        manager = scene.CreateObject("Manager")->AddComponent<FakeManager>();
        support->BindMap(manager);
        // A key is a type with a level. Both models start with a path and a count of 0, so nothing
        // counts as in use at the start.
        support->AllAddressableReferences.insert_or_assign({"2Wall", 1}, "models/wall.model.json");
        support->AllAddressableReferences.insert_or_assign({"CTank", 1}, "models/tank.model.json");
        support->ReferencesAssetsCount.insert_or_assign({"2Wall", 1}, 0);
        support->ReferencesAssetsCount.insert_or_assign({"CTank", 1}, 0);
    }
    ~SupportWorld() {
        // Members are destroyed in reverse order, so without this line player and batch would go
        // before the engine, whose SupportFunctions still points to them. Ending the engine first
        // also means that it is gone before its asset folder is deleted.
        engine.reset();
        std::error_code ignored;
        // The error code overload keeps a failed clean-up from throwing out of the destructor.
        std::filesystem::remove_all(root_, ignored);
    }

    Scene& scene() { return *engine->scene(); }

    // Runs frames until the condition holds (false after the frames run out).
    bool RunUntil(const std::function<bool()>& condition, int frames = 600) {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // once more after the last step. The short sleep lets real time pass for work that does
        // not follow frames; 600 frames give it at least 0.12 seconds.
        for (int i = 0; i < frames; ++i) {
            if (condition()) {
                return true;
            }
            engine->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return condition();
    }
    void RunFrames(int frames) {
        // A condition that never holds makes RunUntil use up its whole allowance, which gives
        // exactly this many steps.
        RunUntil([] { return false; }, frames);
    }

    // An unknown key and a count of zero both give 0; HasHandle tells whether something is
    // actually loaded.
    int Count(const AssetKey& key) const {
        auto it = support->ReferencesAssetsCount.find(key);
        return it == support->ReferencesAssetsCount.end() ? 0 : it->second;
    }
    bool HasHandle(const AssetKey& key) const {
        return support->LoadedAddressableHandles.contains(key);
    }

    std::unique_ptr<Engine> engine;
    FakeHttp* httpFake = nullptr;
    FakePlayer player;
    FakeBatch batch;
    SupportFunctions* support = nullptr;
    // Belongs to the scene. After a test destroys the manager's object it must no longer use this
    // pointer.
    FakeManager* manager = nullptr;

  private:
    std::filesystem::path root_;
};

}  // namespace lumera::testing
