#pragma once
// The player state against the real local service, in-process on loopback, with a fault hook
// between the two: the client's HTTP requests pass through FaultyHttp, which can fail a path,
// hold its reply back, or hand a body of the test's own instead of the service's.

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/http.h"
#include "rules/map_services.h"
#include "rules/support_functions.h"
#include "service/service.h"
#include "state/game_info.h"
#include "state/game_manager_port.h"
#include "state/launch.h"

namespace lumera::testing {

// What happens to the requests of a path (the last part of the URL before any query).
struct Fault {
    enum class Kind { Fail, Hold, Replace } kind = Kind::Fail;
    std::string body;  // Replace: the reply the client receives
    int times = -1;    // requests it applies to; -1 every one
};

class FaultyHttp : public HttpClient {
  public:
    explicit FaultyHttp(std::unique_ptr<HttpClient> inner) : inner_(std::move(inner)) {}
    HttpRequestPtr PostForm(const std::string& url, const FormFields& fields) override;
    HttpRequestPtr Get(const std::string& url) override;
    void Poll() override;
    void CancelAll() override;
    int pending() const override;

    void Set(const std::string& path, Fault fault) { faults_[path] = std::move(fault); }
    void Clear(const std::string& path) { faults_.erase(path); }
    // Lets held requests of the path go on to the service.
    void Release(const std::string& path);
    // Every request in order: its path, and the form body or query.
    struct Sent {
        std::string path, fields;
    };
    std::vector<Sent> sent;
    int Count(const std::string& path) const;
    // Requests that went on to the service and have not come back.
    int toService() const;
    void PollInner();

  private:
    struct Held {
        std::string path, url;
        FormFields fields;
        bool get = false;
        HttpRequestPtr outer, inner;
    };
    HttpRequestPtr Route(const std::string& url, const FormFields& fields, bool get);
    std::unique_ptr<HttpClient> inner_;
    std::map<std::string, Fault> faults_;
    std::vector<Held> flights_;
};

// The main-scene manager as the store sees it: records what it is asked to do.
class FakeManager : public Component, public GameManagerPort, public MapServices {
  public:
    std::vector<std::string> events;
    bool waiting = false, connectionLost = false, anotherLogin = false;
    bool reward = false;
    int rewardTimer = 0;
    std::map<std::string, float> upgradeFills, productionFills;
    std::map<std::string, std::string> shieldTexts;
    std::vector<float> viewLimits{0, -8, -300};
    InsertionMap<std::string, std::vector<std::string>> names;
    std::string none;

    void Awake() override;
    void Start() override;
    bool Saw(const std::string& prefix) const;

    void ResetUIResourcesValues() override {}
    void ResetUIExpValues() override {}
    void UpdateUserNetWorthLevel() override {}
    void ActualizeCityCostText() override {}
    void ReloadShieldsAmountUI() override {}
    void ReloadUnitPlacementButtons() override {}
    void SetDailyPrizeTimerText(const std::string&) override {}
    void WaitingForServerUI(bool shown) override { waiting = shown; }
    void ConnectionLostUI() override {
        waiting = false;
        connectionLost = true;
    }
    void AnotherLoginDetected() override { anotherLogin = true; }
    void SpawnWarningMessage(float, const std::string& m) override {
        events.push_back("warn " + m);
    }
    void SpawnTopAlertMessage(float, const std::string& m, GeoPosition) override {
        events.push_back("alert " + m);
    }
    void HideConfirmationScreen() override {}
    void CloseALlPanels() override {}
    bool RewardActive() const override { return reward; }
    int RewardButtonTimer() const override { return rewardTimer; }
    void SetRewardButtonTimer(int s) override { rewardTimer = s; }
    void TurnOnPRizeReward() override { reward = true; }
    void TurnOffPrizeReward() override { reward = false; }
    void SetVideoAdButtonShown(bool) override {}
    void OpenVideoSpin() override { events.push_back("spin"); }
    void ShowBuildingUpgrade(const std::string& id, const std::string&, float f) override {
        upgradeFills[id] = f;
    }
    void SetBuildingUpgradeShown(const std::string&, bool) override {}
    void ShowBuildingLevel(const std::string& id, int level) override {
        events.push_back("level " + id + " " + std::to_string(level));
    }
    void ShowCityProduction(const std::string& id, const std::string&, float f) override {
        productionFills[id] = f;
    }
    void SetCityProductionShown(const std::string&, bool) override {}
    void ShowCityResearch(const std::string&, const std::string&, float) override {}
    void SetCityResearchShown(const std::string&, bool) override {}
    bool HasCityLabel(const std::string&) const override { return true; }
    void SetCityShieldText(const std::string& id, const std::string& t) override {
        shieldTexts[id] = t;
    }
    void RefreshCityLabel(const CityData&) override {}
    void ShowPlayerCountry(const std::string&) override {}
    void SpawnAndAssignCitySpecs(const CityPtr& c) override {
        events.push_back("spawn " + c->uniqueCityID);
    }
    void SpawnCity(const CityPtr& c) override { events.push_back("spawn " + c->uniqueCityID); }
    void DestroyBuildingObject(const std::string& id) override {
        events.push_back("destroy " + id);
    }
    void RemoveCityFromMap(const std::string& id) override { events.push_back("unmap " + id); }
    bool IsUserAttacking() const override { return false; }
    void SetRemainingBattleTime(int s) override { events.push_back("battle " + std::to_string(s)); }
    void SaveAttackLog(const std::string& id, const AttackLogPtr& entry) override;
    double HalfTileCenter() const override { return 0.0125; }
    float InitialShieldDuration() const override { return 60; }

    float BuildingSoldCashBackFactor() const override { return 0.5f; }
    float CityLostCashBackFactor() const override { return 0.5f; }
    float BuildingsSpawnZoom() const override { return -4; }
    const std::vector<float>& ViewLevelLimits() const override { return viewLimits; }
    int PracticeBattleStep() const override { return 23; }
    const std::string& AttackedUserId() const override { return none; }
    const std::string& AttackedCityId() const override { return none; }
    float CameraZ() const override { return -1; }
    Transform* WorldMapTransform() const override { return nullptr; }
    int TownHallLevel(const std::string&) const override { return 1; }
    std::vector<int> ScienceLabLevels(const std::string&) const override { return {}; }
    bool HasFlag(const std::string&) const override { return false; }
    const InsertionMap<std::string, std::vector<std::string>>& RandomCityNames() const override {
        return names;
    }
    bool IsPointerOverInterface(ScreenPoint) const override { return false; }
    AudioClipPtr FindAudio(const std::string&) const override { return nullptr; }
    AudioSource* EffectsSource() const override { return nullptr; }
    AudioSource* MusicSource() const override { return nullptr; }
    SpritePtr CoinPicture() const override { return nullptr; }
    SpritePtr ElixirPicture() const override { return nullptr; }
    void SetQuestMarkerShown(bool) override {}
    void ReloadQUestsPanel() override {}
};

class StateBed {
  public:
    // A fresh service database per bed; the same device (and so the same player) across reloads.
    // With the loader, the main-game object is shown by the launch's loader once the load chain
    // has filled both its parts, as in the game; without it, by EnterMainGame.
    explicit StateBed(bool withLoader = false);
    ~StateBed();

    Engine& engine() { return *engine_; }
    FaultyHttp& http() { return *http_; }
    service::Service& service() { return *service_; }
    GameInfo& info() { return *PersistentManager::gameInfo(); }
    FakeManager& manager() { return *manager_.get(); }
    bool noConnectionShown() const;
    bool mainGameShown() const;

    // Frames until done() holds; false after that many game seconds.
    bool RunUntil(const std::function<bool()>& done, double gameSeconds = 30);
    void RunSeconds(double gameSeconds);
    // Starts the game scene and waits for the load chain; true when it completed.
    bool Launch();
    // The whole-game reload through the bounce scene; true once the new store has loaded.
    bool Reload();
    // Shows the main-game object, which starts the timer routine.
    void EnterMainGame();
    // A city bought and placed with its town hall and wall (ids "<id>-hall", "<id>-wall").
    CityPtr MakeCity(const std::string& id, float lat, float lon);
    // The app goes to the background for that long, while the service's time runs on.
    void Away(double seconds);
    // Runs every routine and deferred action waiting on the service, with no time passing.
    void Settle();

    std::vector<std::string> log;

  private:
    std::filesystem::path dir_;
    std::shared_ptr<std::atomic<double>> now_;
    std::unique_ptr<service::Service> service_;
    FaultyHttp* http_ = nullptr;
    std::unique_ptr<Engine> engine_;
    Ref<FakeManager> manager_;
    Ref<GameObject> mainObject_;
    Ref<GameObject> noConnection_;
};

}  // namespace lumera::testing
