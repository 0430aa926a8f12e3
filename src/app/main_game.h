#pragma once
// The main-game object until the map layer takes over: it shows the world map under the camera,
// a resource bar and the three system screens (waiting for the server, connection lost, another
// sign-in), starts the player state's timer routine and the gem purchases, and answers what the
// player state and the support services ask of the main-scene manager. Map objects (cities,
// buildings, labels, labs) are not spawned yet: those operations are logged.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/ordered_map.h"
#include "engine/ref.h"
#include "engine/ui/label.h"
#include "rules/map_services.h"
#include "state/game_manager_port.h"
#include "state/host_activity.h"

namespace lumera {

class GameInfo;
class SupportFunctions;

// Scene values of the main game.
struct MainGameValues {
    double halftileCenter = 0.0125;
    float initialShieldDuration = 3600;
    float BuildingSoldCashBack = 0.5f;
    float cityLostCashBack = 0.5f;
    float zoomForBuildingsSpawn = -4;
    std::vector<float> LoadViewLevelsLimits{0, -8, -300};
    int tutorialForCityAttack = 23;
};

class MainGame : public Component,
                 public MapServices,
                 public GameManagerPort,
                 public HostMessageReceiver {
  public:
    MainGameValues values;
    std::string assetRoot;
    Ref<GameObject> mapObject;      // WorldMapForConversions
    Ref<GameObject> waitingScreen;  // WaitingForServerScreen
    Ref<GameObject> connectionLostScreen;
    Ref<GameObject> anotherLoginScreen;
    Ref<ui::Label> resourcesText;
    Ref<ui::Label> messageText;
    Ref<ui::Label> alertText;
    Ref<AudioSource> mainAudio, musicAudio;
    bool rewardActive = false;
    int rewardButtonTimer = 0;
    bool videoAdButtonShown = false;
    std::string DailyPrizeTimerText;
    std::string tileStatus;  // the host's network type

    void Awake() override;
    void Start() override;

    // --- MapServices ---
    void SpawnWarningMessage(float seconds, const std::string& message) override;
    void ConnectionLostUI() override;
    float BuildingSoldCashBackFactor() const override { return values.BuildingSoldCashBack; }
    float CityLostCashBackFactor() const override { return values.cityLostCashBack; }
    float BuildingsSpawnZoom() const override { return values.zoomForBuildingsSpawn; }
    const std::vector<float>& ViewLevelLimits() const override {
        return values.LoadViewLevelsLimits;
    }
    int PracticeBattleStep() const override { return values.tutorialForCityAttack; }
    bool IsUserAttacking() const override { return false; }
    const std::string& AttackedUserId() const override { return none_; }
    const std::string& AttackedCityId() const override { return none_; }
    float CameraZ() const override;
    Transform* WorldMapTransform() const override;
    int TownHallLevel(const std::string& cityId) const override;
    std::vector<int> ScienceLabLevels(const std::string& cityId) const override;
    bool HasFlag(const std::string&) const override { return false; }
    const InsertionMap<std::string, std::vector<std::string>>& RandomCityNames() const override {
        return cityNames_;
    }
    bool IsPointerOverInterface(ScreenPoint point) const override;
    AudioClipPtr FindAudio(const std::string& key) const override;
    AudioSource* EffectsSource() const override { return mainAudio.get(); }
    AudioSource* MusicSource() const override { return musicAudio.get(); }
    SpritePtr CoinPicture() const override {
        return engine().assets().LoadSpriteNow("art/ui/currency/gold.svg", 64, 64);
    }
    SpritePtr ElixirPicture() const override {
        return engine().assets().LoadSpriteNow("art/ui/currency/oil.svg", 64, 64);
    }
    void SetQuestMarkerShown(bool) override {}
    void ReloadQUestsPanel() override {}

    // --- GameManagerPort ---
    void ResetUIResourcesValues() override;
    void ResetUIExpValues() override {}
    void UpdateUserNetWorthLevel() override { ResetUIResourcesValues(); }
    void ActualizeCityCostText() override {}
    void ReloadShieldsAmountUI() override {}
    void ReloadUnitPlacementButtons() override {}
    void SetDailyPrizeTimerText(const std::string& text) override { DailyPrizeTimerText = text; }
    void WaitingForServerUI(bool shown) override;
    void AnotherLoginDetected() override;
    void SpawnTopAlertMessage(float seconds, const std::string& message,
                              GeoPosition place) override;
    void HideConfirmationScreen() override {}
    void CloseALlPanels() override {}
    bool RewardActive() const override { return rewardActive; }
    int RewardButtonTimer() const override { return rewardButtonTimer; }
    void SetRewardButtonTimer(int seconds) override { rewardButtonTimer = seconds; }
    void TurnOnPRizeReward() override { rewardActive = true; }
    void TurnOffPrizeReward() override { rewardActive = false; }
    void SetVideoAdButtonShown(bool shown) override { videoAdButtonShown = shown; }
    void OpenVideoSpin() override;
    void ShowBuildingUpgrade(const std::string&, const std::string&, float) override {}
    void SetBuildingUpgradeShown(const std::string&, bool) override {}
    void ShowBuildingLevel(const std::string& buildingId, int level) override;
    void ShowCityProduction(const std::string&, const std::string&, float) override {}
    void SetCityProductionShown(const std::string&, bool) override {}
    void ShowCityResearch(const std::string&, const std::string&, float) override {}
    void SetCityResearchShown(const std::string&, bool) override {}
    bool HasCityLabel(const std::string&) const override { return false; }
    void SetCityShieldText(const std::string&, const std::string&) override {}
    void RefreshCityLabel(const CityData& city) override;
    void ShowPlayerCountry(const std::string&) override {}
    void SpawnAndAssignCitySpecs(const CityPtr& city) override;
    void SpawnCity(const CityPtr& city) override;
    void DestroyBuildingObject(const std::string& buildingId) override;
    void RemoveCityFromMap(const std::string& cityId) override;
    void SetRemainingBattleTime(int seconds) override { remainingBattleTime = seconds; }
    void SaveAttackLog(const std::string& logId, const AttackLogPtr& entry) override;
    double HalfTileCenter() const override { return values.halftileCenter; }
    float InitialShieldDuration() const override { return values.initialShieldDuration; }

    // --- Host ---
    bool OnHostMessage(const std::string& method, const std::string& text) override;

    int remainingBattleTime = 0;

  private:
    GameInfo* info() const;
    Routine HideAfter(Ref<GameObject> holder, double seconds);
    std::string none_;
    InsertionMap<std::string, std::vector<std::string>> cityNames_;
    mutable InsertionMap<std::string, AudioClipPtr> audios_;
};

}  // namespace lumera
