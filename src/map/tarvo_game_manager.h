/*
 * Joins three kinds of caller to one set of map objects: the engine through the component hooks,
 * the rules through MapServices, and the player's store through GameManagerPort. The short
 * overrides forward to a topic member such as screens or battle, or read the scene values, so the
 * work and its state sit in those members. The topic members get a reference to the manager and go
 * back through it to reach each other, the player and the values. Set-up fills the registries
 * before the first frame, and the overlays and bands read from them and from the scene references
 * later.
 */
#pragma once
// The main-scene manager, reached through gm. It owns a member object per topic and keeps no
// lasting state of its own: the player's state lives in the store behind MapPlayer.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/object.h"
#include "engine/ordered_map.h"
#include "engine/ref.h"
#include "map/battle.h"
#include "map/camera_control.h"
#include "map/deployment.h"
#include "map/map_scene.h"
#include "map/map_types.h"
#include "map/placement.h"
#include "map/scene_values.h"
#include "map/screen_switch.h"
#include "map/spawning.h"
#include "map/tile_overlay.h"
#include "map/tutorial_port.h"
#include "map/zoom_bands.h"
#include "rules/map_services.h"
#include "state/game_manager_port.h"
#include "state/host_activity.h"
#include "state/store_ports.h"

namespace lumera {

// These are named here only through pointers, references and Ref, so declarations are enough; a
// source file that uses their members includes their headers itself.
class SupportFunctions;
class Camera;
class UnitSpecs;

// TileOverlay keeps a reference to this object, so the manager has to stay at one address for as
// long as it lives; a copied or moved manager would leave its members pointing at the old one.
class TarvoGameManager : public Component,
                         public MapServices,
                         public GameManagerPort,
                         public HostMessageReceiver {
  public:
    // The manager of the main scene; none until its object wakes and none once it is gone.
    static TarvoGameManager* gm;

    // The player and the support object are kept by reference and must outlive the manager. The
    // values and the scene data are taken by value, so what the caller later does to its own
    // MapSceneValues does not reach this one.
    TarvoGameManager(MapPlayer& player, SupportFunctions& support, MapSceneValues values,
                     MapSceneData data);
    ~TarvoGameManager() override;

    // Gives a modifiable player even from a const manager, because the member is a reference;
    // const here promises nothing about the player's state.
    MapPlayer& player() const { return player_; }
    SupportFunctions& pm() const { return support_; }
    const MapSceneValues& values() const { return values_; }
    // A change made through this is seen at the next call of getters such as
    // BuildingSoldCashBackFactor, which read values_ each time. Nothing is told of the change.
    MapSceneValues& mutableValues() { return values_; }

    // Members by topic.
    MapCamera camera{*this};
    // The topic members are built in the order written here and before player_, support_, values_
    // and data_, which are declared at the end of the class. Their constructors may store the
    // reference to the manager but must not read the player or the values through it.
    TileOverlay tiles{*this};
    ZoomBands zoomBands{*this};
    Spawner spawning{*this};
    Placement placement{*this};
    Battle battle{*this};
    Deployment deployment{*this};
    ScreenSwitch screens{*this};

    // Registries filled by the set-up.
    InsertionMap<std::string, TemplatePtr> allBuildings, allUnits, allMissiles;
    InsertionMap<std::string, SpritePtr> WorldFlags;
    InsertionMap<std::string, AudioClipPtr> allAudios;
    InsertionMap<std::string, std::vector<std::string>> allRandomCityNames;
    // The vectors hold plain pointers, which do not turn empty when a unit is destroyed, so an
    // entry has to leave the list before its unit goes.
    InsertionMap<std::string, std::vector<UnitSpecs*>> UnitsForSound;
    const MapSceneData& scene_data() const { return data_; }

    // Scene references.
    Ref<Camera> mainCam;
    Ref<GameObject> WorldMapForConversions;
    // EffectsSource hands out the first and MusicSource the second, both as plain pointers that
    // are null while the reference is empty.
    Ref<AudioSource> mainAudio, musicAudio;
    Ref<GameObject> BattleCanvas;
    Ref<ui::Label> BattleTimerLabel;                        // shows the battle's BattleTimerText
    std::vector<Ref<GameObject>> hudButtonsHiddenInBattle;  // the seven HUD controls
    // The tutorial, handed over once when there is one; none in a game whose tutorial is done.
    void HandTutorial(std::unique_ptr<TutorialPort> tutorial);
    // Borrowed: tutorial_ keeps the ownership. It is null in a game without a tutorial, so test it
    // before each use.
    TutorialPort* tutorial() const { return tutorial_.get(); }
    std::vector<Ref<GameObject>> SpawnedTutorialElements;
    Ref<GameObject> TutorialCanvas;

    SpritePtr CoinSprite, ElixirSprite, GemSprite;
    Ref<GameObject> VideoAdButton;
    // The HUD's countdown to the daily prize, made and bound with the HUD; its plate shows only
    // while there is a countdown.
    Ref<ui::Label> DailyPrizeTimerText;

    bool gameStarted = false;
    bool rewardActive = false;
    // SetRewardButtonTimer only stores the number. Counting it down and turning the reward on or
    // off are separate steps.
    int rewardButtonTimer = 0;

    // Set-up, before the first frame.
    void RegisterNeededValues();
    void CheckTutorial();
    void SpawnFriendlyCities();
    void SetSettingValues();
    void setMainMusicVolume();
    void setSFXvolume();
    void SetAsLoggedIN();
    void FinishTutorial();
    void PlayAudioEffect(const std::string& type);

    // Component hooks.
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // What the host calls by name: the network type, in answer to "CheckInternetConnectionType".
    bool OnHostMessage(const std::string& method, const std::string& text) override;

    // MapServices.
    void SpawnWarningMessage(float seconds, const std::string& message) override {
        screens.SpawnWarningMessage(seconds, message);
    }
    void ConnectionLostUI() override { screens.ConnectionLostUI(); }
    float BuildingSoldCashBackFactor() const override { return values_.BuildingSoldCashBack; }
    float CityLostCashBackFactor() const override { return values_.cityLostCashBack; }
    float BuildingsSpawnZoom() const override { return values_.zoomForBuildingsSpawn; }
    // Returns the vector inside values_ and not a copy, so a change through mutableValues shows up
    // in a reference that is still held.
    const std::vector<float>& ViewLevelLimits() const override {
        return values_.LoadViewLevelsLimits;
    }
    // The same step number at which ZoomBands::LoadLevelViews stops loading bands, compared there
    // with TutorialProgress.
    int PracticeBattleStep() const override { return values_.tutorialForCityAttack; }
    // The flag has effects beyond the battle: ZoomBands requests no data while it is set, and
    // TileOverlay lays no new tiles if memory is low as well.
    bool IsUserAttacking() const override { return battle.UserAttacking; }
    // A reference into battle, as is the city's id below: copy the id if it must outlast the
    // battle's next change.
    const std::string& AttackedUserId() const override { return battle.attckedUserId; }
    const std::string& AttackedCityId() const override { return battle.AtteckerCityId; }
    float CameraZ() const override;
    Transform* WorldMapTransform() const override;
    int TownHallLevel(const std::string& cityId) const override;
    std::vector<int> ScienceLabLevels(const std::string& cityId) const override;
    bool HasFlag(const std::string& countryKey) const override;
    const InsertionMap<std::string, std::vector<std::string>>& RandomCityNames() const override {
        return allRandomCityNames;
    }
    bool IsPointerOverInterface(ScreenPoint point) const override;
    AudioClipPtr FindAudio(const std::string& key) const override;
    AudioSource* EffectsSource() const override { return mainAudio.get(); }
    AudioSource* MusicSource() const override { return musicAudio.get(); }
    void SetQuestMarkerShown(bool shown) override;
    void ReloadQUestsPanel() override;
    SpritePtr CoinPicture() const override { return CoinSprite; }
    SpritePtr ElixirPicture() const override { return ElixirSprite; }

    // GameManagerPort: what the player's store asks of the manager.
    void ResetUIResourcesValues() override { screens.ResetUIResourcesValues(); }
    void ResetUIExpValues() override { screens.ResetUIExpValues(); }
    void UpdateUserNetWorthLevel() override { screens.UpdateUserNetWorthLevel(); }
    void ActualizeCityCostText() override { screens.ActualizeCityCostText(); }
    void ReloadShieldsAmountUI() override { screens.ReloadShieldsAmountUI(); }
    void ReloadUnitPlacementButtons() override { placement.ReloadUnitPlacementButtons(); }
    void SetDailyPrizeTimerText(const std::string& text) override;
    void WaitingForServerUI(bool shown) override { screens.WaitingForServerUI(shown); }
    void AnotherLoginDetected() override { screens.AnotherLoginDetected(); }
    void SpawnTopAlertMessage(float seconds, const std::string& message,
                              GeoPosition place) override {
        screens.SpawnTopAlertMessage(seconds, message, {place.x, place.y});
    }
    // Hiding goes through the method that also takes a message, with false first, so the message
    // and the third argument are passed empty.
    void HideConfirmationScreen() override { screens.SendConfirmationScreen(false, "", {}, true); }
    void CloseALlPanels() override { screens.CloseALlPanels(); }
    bool RewardActive() const override { return rewardActive; }
    int RewardButtonTimer() const override { return rewardButtonTimer; }
    void SetRewardButtonTimer(int seconds) override { rewardButtonTimer = seconds; }
    void TurnOnPRizeReward() override { screens.TurnOnPRizeReward(); }
    void TurnOffPrizeReward() override { screens.TurnOffPrizeReward(); }
    void SetVideoAdButtonShown(bool shown) override;
    void OpenVideoSpin() override;
    void ShowBuildingUpgrade(const std::string& buildingId, const std::string& text,
                             float fill) override;
    void SetBuildingUpgradeShown(const std::string& buildingId, bool shown) override;
    void ShowBuildingLevel(const std::string& buildingId, int level) override;
    void ShowCityProduction(const std::string& cityId, const std::string& text,
                            float fill) override;
    void SetCityProductionShown(const std::string& cityId, bool shown) override;
    void ShowCityResearch(const std::string& cityId, const std::string& text, float fill) override;
    void SetCityResearchShown(const std::string& cityId, bool shown) override;
    bool HasCityLabel(const std::string& cityId) const override;
    void SetCityShieldText(const std::string& cityId, const std::string& text) override;
    void RefreshCityLabel(const CityData& city) override;
    void ShowPlayerCountry(const std::string& country) override;
    void SpawnAndAssignCitySpecs(const CityPtr& city) override;
    void SpawnCity(const CityPtr& city) override;
    void DestroyBuildingObject(const std::string& buildingId) override;
    void RemoveCityFromMap(const std::string& cityId) override;
    // Only the number is stored; the text of BattleTimerLabel is not touched here.
    void SetRemainingBattleTime(int seconds) override { battle.remainingBattleTime = seconds; }
    void SaveAttackLog(const std::string& logId, const AttackLogPtr& entry) override {
        battle.SaveAttackLog(logId, entry);
    }
    double HalfTileCenter() const override { return values_.halftileCenter; }
    float InitialShieldDuration() const override { return values_.initialShieldDuration; }

    // Helpers the members share.
    Vec3 WorldPointOf(GeoPosition where) const;
    // ZoomBands::RequestCacheData passes the camera's point with z set to 0, that is on the map
    // plane, and sends x and y of the result on as the centre of its request.
    GeoPosition GeoOf(Vec3 world) const;
    bool TutorialFinished() const;
    int TutorialProgress() const { return player_.TutorialProgress(); }

  private:
    Routine cleanCache();
    // Being references, these two cannot be pointed at another object later, and they rule out
    // assigning one manager to another.
    MapPlayer& player_;
    SupportFunctions& support_;
    MapSceneValues values_;
    MapSceneData data_;
    // Declared last, so it is the first member destroyed: the topic members, the values and the
    // scene data are still there while the tutorial's destructor runs.
    std::unique_ptr<TutorialPort> tutorial_;
};

}  // namespace lumera
