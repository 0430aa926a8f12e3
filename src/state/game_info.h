#pragma once
// GameInfo: the one store of the player's state, on the persistent object beside the support
// services and the web client, and the only caller of the service for player data. Each topic
// has a source file of its own (game_info_<topic>.cpp).
//
// Call discipline. Most operations change the store at once, or in a deferred action when they
// touch a collection another routine may be walking, call back true, and call back false later if
// the service answers "error". Blocking operations raise `webcalls` and arm a watchdog of their
// own until their reply has been handled. Production changes go through a serial queue.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/ordered_map.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "net/reply_records.h"
#include "net/shared_request_slot.h"
#include "net/web_server_manager.h"
#include "rules/player_state.h"
#include "rules/records.h"
#include "state/game_manager_port.h"
#include "state/host_activity.h"
#include "state/page_opener.h"
#include "state/store_ports.h"
#include "state/zoom_records.h"

namespace lumera {

class PurchaseGoogle;
class SupportFunctions;

class GameInfo : public Component,
                 public MapPlayer,
                 public ScreenPlayer,
                 public TutorialPlayer,
                 public PendingBatchService,
                 public SharedRequestSlot,
                 public HostMessageReceiver {
  public:
    // --- Settings and scene values ---
    bool BypassAndroidStudio = false;
    Ref<GameObject> noConnectionScreen;
    Ref<GameObject> newUpdateScreen;
    // The host activity beside the game, handed over once; none where there is no host, and
    // then each call to it is refused with an error.
    void HandHost(HostActivity& host);
    // What opens the store page of the update screen, handed over once.
    void HandPageOpener(std::unique_ptr<PageOpener> opener);

    // --- The player ---
    std::string UserID;
    std::string CurrentCountry;
    std::string UserNickname;
    std::string TokenPush;
    std::string LoggedInEmail;
    std::string deviceUniqueIdentifier;
    std::string currentQuestReward;
    double Cash = 0;
    double Oil = 0;
    double UserNetWorth = 0;
    int Gems = 0;
    int userExperience = 0;
    int tutorialCompleted = 0;
    int OneDayShields = 0;
    int OneWeekShields = 0;
    int DailyPrizeTimer = 0;
    int QuestProgress = 0;
    int BatteryLife = 0;
    int RemainingBatteryRefillTime = 0;
    bool LoggedIn = false;

    InsertionMap<std::string, CityPtr> UserCities;
    InsertionMap<std::string, std::vector<BuildingPtr>> PurchasedBuildings;
    TimerMap UpgradingBuildings;
    TimerMap CitiesProductions;
    TimerMap CitiesUnitsUpgrades;
    TimerMap CitiesShield;
    InsertionMap<std::string, UnitPtr> UserUnits;
    InsertionMap<std::string, AttackLogPtr> AttackResultsLog;
    InsertionMap<std::string, ActiveQuestDetails> ActiveQuests;

    // --- Call discipline ---
    int webcalls = 0;
    bool WaitingForServerOn = false;
    bool holdingWebCall = false;
    bool executingWebCalls = false;
    CityPtr _cityData;
    std::vector<std::pair<Action, Parametros>> PendingWebcalls;
    std::deque<Action> DictionariesModifyingActions;

    // --- Other players' cities near the camera ---
    int currentZoomLevel = 0;
    InsertionMap<std::string, CityPtr> CacheFullZoomData;
    std::vector<MiddleZoomLevelData> CacheMiddleZoomData;
    InsertionMap<std::string, TopZoomLevelData> CacheTopZoomData;

    HostActivity* activity = nullptr;

    // Seconds of the watchdog's two steps.
    static constexpr double kWaitingScreenSeconds = 3.5;
    static constexpr double kConnectionLostSeconds = 15.0;

    // --- Component ---
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Bound by the main-scene manager when it wakes; reads as none once it is gone.
    template <class Manager>
    void BindGameManager(Manager* manager) {
        port_ = manager;
        portOwner_ = Ref<Component>(manager);
    }
    GameManagerPort* manager() const { return portOwner_ ? port_ : nullptr; }
    SupportFunctions* support() const;
    WebServerManager* web() const;

    // --- Launch ---
    void AfterCheckVersion(const std::string& result);
    void AuthenticationGoogle();
    void FinishedLoggedIn(const std::string& param);
    void NoConnection();
    void UpdatedDetected();
    // The launch waits for each of its steps no longer than a blocking call waits in the main
    // game: a service that stops answering shows the no-connection screen.
    Routine WatchLaunch();
    void GoToUpdate();
    void setVariables();
    void getUserCities();
    void GetCitiesBuildings();
    void GetUserUnits();
    void GetAttackLog();
    void GetUserQuest();
    void InitialUserFirebase();
    void setVariablesBD(const std::string& result);
    void getUserCitiesBD(const std::string& result);
    void GetCitiesBuildingsBD(const std::string& result);
    void GetUserUnitsBD(const std::string& result);
    void GetAttackLogBD(const std::string& result);
    void GetUserQuestBD(const std::string& result);
    // Whether a load's reply carries the chain on: the launch still runs and the reply is "finish".
    bool LoadArrived(const std::string& result);
    void ReloadGame() override;
    // Whether the six loads have all arrived.
    bool loadComplete() const { return loadComplete_; }

    // --- Store discipline ---
    void AddDeferred(Action action) override {
        DictionariesModifyingActions.push_back(std::move(action));
    }
    void RunDeferredActions();
    void ModifyUserResources(double CashAmount, double ElixirAmount, int GemsAmount,
                             double UserNetWorthAmount, BoolCallback callback) override;
    void IncreaseUserExperience(int amount);
    void CityCountCheck(BoolCallback callback) override;
    void waitForServer();
    void stopServerWait();
    Routine waitingForWebCall(std::shared_ptr<struct Watch> watch);
    // Raises webcalls and arms a watchdog of this call's own; the ticket releases it once.
    using Ticket = std::shared_ptr<struct Watch>;
    Ticket BeginBlockingCall();
    void ReleaseBlockingCall(const Ticket& ticket);
    // Ends a blocking reload of running timers: on "finish" `take` takes the reply's timers in;
    // the caller hears whether it did.
    void EndTimerReload(const std::string& reply, const Ticket& ticket,
                        const BoolCallback& callback, const Action& take);

    // --- Timers ---
    Routine UpgradingBuildingTimers() override;
    void TimerPass();

    // --- Production queue ---
    void AssignWebCall(Action webcall, Parametros Parameters);
    Routine ExecuteWebCalls();

    // --- Host bridge, adverts, battery, daily prize, reminders, notices ---
    bool OnHostMessage(const std::string& method, const std::string& text) override;
    void CallHost(const std::string& method) override;
    void PlayVideoAd(const std::string& type) override;
    void AfterVideoAdReward(const std::string& type);
    void CheckForAvailableVideoAds() override;
    void AfterVideoAdCheck(const std::string& type);
    void UseBatteryForReward(BoolCallback callback);
    void ResetBatteryTimerAndCount(BoolCallback callback);
    void ReloadBatteryInfo(BoolCallback callback) override;
    void ClaimDailyPrizeReward() override;
    void ActualizeDailyPrizeRewardTimer(BoolCallback callback) override;
    void SchedulePush(int thisSeconds, const std::string& type, const std::string& elementID);
    void CancelPush(const std::string& type, const std::string& elementID);
    void SendRPCtoPlayerBeingAttacked(const CityData& attackedCity) override;
    void SendRPCtoPlayerWhoDefended(const CityData& defendedCity,
                                    const std::string& logID) override;
    void SendRPCtoPlayerWhoLostCity(const CityData& lostCity, int cashbackGold, int cashbackElixir,
                                    const std::string& logID) override;
    void ReceiveRPCtoPlayerBeingAttacked(const std::string& param);
    void ReceiveRPCtoPlayerWhoDefended(const std::string& param);
    void ReceiveRPCtoPlayerWhoLostCity(const std::string& param);

    // --- Accounts ---
    void SendRegistration(const std::string& email, const std::string& password) override;
    void AttemptLogIn(const std::string& email, const std::string& password,
                      BoolCallback callback) override;
    void RememberPassword(const std::string& email) override;
    void SwitchPassword(const std::string& email) override;
    void SendComment(const std::string& message, BoolCallback callback) override;

    // --- Cities and buildings ---
    void PurchaseCity(CityPtr data, BoolCallback callback) override;
    void PlaceCity(const std::string& CityID, GeoPosition coordinates, BuildingPtr TownHall,
                   BuildingPtr Wall, BoolCallback callback) override;
    void PurchaseBuilding(BuildingPtr data, BoolCallback callback) override;
    void PlaceBuilding(const std::string& cityID, BuildingPtr thisData, GeoPosition coordenates,
                       BoolCallback callback) override;
    void UpdateBuildingCoordenates(BuildingPtr thisBuilding, GeoPosition thisLatLong,
                                   BoolCallback callback) override;
    void RemoveBuilding(BuildingPtr thisBuilding, CityPtr thisCity, BoolCallback callback) override;
    void StartUpgradingBuilding(BuildingPtr thisBuilding, BoolCallback callback) override;
    void FinishBuildingUpgrade(const std::string& BuildingID);
    void FinishUpgradeWithGems(BuildingPtr thisBuilding, BoolCallback callback) override;
    void ReloadUpgradingBuildings(BoolCallback callback) override;
    void CheckCityPosAvailability(GeoPosition latlong, Ref<GameObject> thisBuilding,
                                  const std::string& CityId, PlacementCallback callback) override;
    // The record of a building of the player's, placed or bought, or null.
    BuildingPtr FindBuilding(const std::string& buildingId) const;

    // --- Production ---
    void SetCityProduction(CityPtr thisCity, const std::string& productionType,
                           float ProductionTime, float productionAmount,
                           BoolCallback callback) override;
    void FinishCityProduction(CityPtr thisCity, BoolCallback callback) override;
    void FinishCityProductionWithGems(CityPtr thisCity, BoolCallback callback) override;
    void CancelCityProduction(CityPtr thisCity, BoolCallback callback) override;
    void ReloadCityProductions(BoolCallback callback) override;

    // --- Units and research ---
    void AddReduceUnit(const std::string& unitType, int amount, BoolCallback callback) override;
    void SetUnitsUpgrade(CityPtr thisCity, const std::string& thisUpgradeType, float UpgradeTime,
                         BoolCallback callback) override;
    void CancelUnitsUpgrade(CityPtr thisCity, BoolCallback callback) override;
    void FinishUnitUpgradeWithGems(CityPtr thisCity, BoolCallback callback) override;
    void FinishUnitUpgrade(const std::string& CityID);
    void ReloadUnitsUpgrades(BoolCallback callback) override;

    // --- Shields ---
    void PurchaseShield(const std::string& shieldType, BoolCallback callback) override;
    void AddReduceShield(const std::string& shieldType, int amount, BoolCallback callback);
    void ActivateShield(CityPtr thisCity, const std::string& shieldType,
                        BoolCallback callback) override;
    void AddCityToShieldList(CityPtr thisCity, float shieldDuration);
    void RemoveShieldFromCity(const std::string& CityID);
    void ReloadShields(BoolCallback callback) override;

    // --- Battles ---
    void RequestCityDataForAttack(CityPtr cityData, const std::string& userNickname, int TimeAttack,
                                  CityCallback callback) override;
    void FetchAttackTimer(const std::string& ownerID, const std::string& cityID,
                          BoolCallback callback) override;
    void AbortAttack(CityPtr thisCity, BoolCallback callback);
    void ReduceAUnitForAttack(const std::string& type) override;
    void TransferCityToNewPlayer(CityPtr thisCity, BoolCallback callback) override;
    void GiveCashBackToUserWhoLostCity(const std::string& UserRemoteUniqueID, int GoldAmount,
                                       int ElixirAmount, int newWorthModifier) override;
    void SaveAttackLogToAttackerAndReceiver(AttackLogPtr thisinfo, BoolCallback callback) override;
    void DeleteUserAttackLog(const std::string& UniqueID, BoolCallback callback) override;

    // --- Quests and leaderboard ---
    void IncreaseSmallQuestPRogress(const std::string& thisQuest, int amount,
                                    BoolCallback callback) override;
    void ClaimQuestSmallRewardExp(const std::string& thisQuest, BoolCallback callback) override;
    void AssignNewQuest(const std::string& lastQuest, const std::string& newQuest,
                        BoolCallback callback) override;
    void AssignNewMainQuestReward(BoolCallback callback) override;
    void RequestRankingPercentile(PercentileCallback callback) override;
    void RequestUserRanking(LeaderboardCallback callback) override;
    void RequestWorldRanking(int page, LeaderboardCallback callback) override;
    void GetLeaderboard(int page, const std::string& IdUser, LeaderboardCallback callback);

    // --- Zoom bands ---
    void RequestCacheZoomData(int zoomlevel, float latitude, float longitude, float distance,
                              BoolCallback callback) override;
    void GetDataZoomMax(float latitude, float longitude, float distance, BoolCallback callback);
    void GetCitiesBuildings(float latitude, float longitude, float distance, BoolCallback callback);
    void GetDataZoomMiddle(float latitude, float longitude, float distance, BoolCallback callback);
    void GetCountryTotal(BoolCallback callback);

    // --- Profile ---
    void CheckAndSaveUserNickName(const std::string& thisNickname, BoolCallback callback) override;
    void SetCurrentCountry(const std::string& thisCountry, BoolCallback callback) override;
    void SwitchOwnerCountry(const std::string& newCountry, BoolCallback callback) override;
    void SwitchCityName(CityPtr thisCity, const std::string& newCityName,
                        BoolCallback callback) override;
    void SetTutorialProgress(int progress, BoolCallback callback) override;

    // --- PlayerState (what the rules read) ---
    double PlayerCash() const override { return Cash; }
    double PlayerOil() const override { return Oil; }
    int PlayerGems() const override { return Gems; }
    double PlayerNetWorth() const override { return UserNetWorth; }
    const std::string& PlayerId() const override { return UserID; }
    const std::string& PlayerCountry() const override { return CurrentCountry; }
    int TutorialProgress() const override { return tutorialCompleted; }
    int MainQuestProgress() const override { return QuestProgress; }
    int DayShieldStock() const override { return OneDayShields; }
    int WeekShieldStock() const override { return OneWeekShields; }
    int PendingCallCount() const override { return webcalls; }
    int CityCount() const override { return static_cast<int>(UserCities.size()); }
    const CityData* FindCity(const std::string& cityId) const override;
    const UnitData* FindUnit(const std::string& unitType) const override;
    bool IsBuildingUpgrading(const std::string& buildingId) const override {
        return UpgradingBuildings.contains(buildingId);
    }
    std::vector<std::string> ResearchingCityIds() const override;
    int RunningTimerCount() const override;
    bool HoldsQuest(const std::string& questKey) const override {
        return ActiveQuests.contains(questKey);
    }
    std::vector<std::pair<std::string, int>> HeldQuests() const override;
    std::vector<Parametros> TakePendingProductionChanges() override;

    // --- What the manager, the screens and the tutorial read (store_ports.h) ---
    InsertionMap<std::string, CityPtr>& PlayerCities() override { return UserCities; }
    InsertionMap<std::string, std::vector<BuildingPtr>>& BoughtBuildings() override {
        return PurchasedBuildings;
    }
    InsertionMap<std::string, UnitPtr>& PlayerUnits() override { return UserUnits; }
    InsertionMap<std::string, AttackLogPtr>& AttackLog() override { return AttackResultsLog; }
    InsertionMap<std::string, ActiveQuestDetails>& PlayerQuests() override { return ActiveQuests; }
    TimerMap& UpgradeTimers() override { return UpgradingBuildings; }
    TimerMap& ProductionTimers() override { return CitiesProductions; }
    TimerMap& ResearchTimers() override { return CitiesUnitsUpgrades; }
    TimerMap& ShieldTimers() override { return CitiesShield; }
    InsertionMap<std::string, CityPtr>& FullZoomCities() override { return CacheFullZoomData; }
    std::vector<MiddleZoomLevelData>& MiddleZoomCities() override { return CacheMiddleZoomData; }
    InsertionMap<std::string, TopZoomLevelData>& TopZoomCountries() override {
        return CacheTopZoomData;
    }
    int ZoomBand() const override { return currentZoomLevel; }
    const std::string& PlayerNickname() const override { return UserNickname; }
    const std::string& PlayerEmail() const override { return LoggedInEmail; }
    double PlayerExperience() const override { return userExperience; }
    bool IsLoggedIn() const override { return LoggedIn; }
    bool HostBypassed() const override { return BypassAndroidStudio; }
    const std::string& QuestReward() const override { return currentQuestReward; }
    int BatteryCharges() const override { return BatteryLife; }
    int BatteryRefillSeconds() const override { return RemainingBatteryRefillTime; }
    int DailyPrizeSeconds() const override { return DailyPrizeTimer; }
    void ClearCurrentCacheRequest() override { currentCacheRequest.reset(); }
    std::vector<CityPtr> CityList() const override;
    std::vector<BuildingPtr> UnplacedBuildings() const override;
    std::optional<TimerEntry> CityProduction(const std::string& cityId) const override;
    std::optional<TimerEntry> BuildingUpgrade(const std::string& buildingId) const override;
    int UnitAmount(const std::string& unitType) const override;
    void SetLocalUnitAmount(const std::string& unitType, int amount) override;
    BoolCallback WebcallResultCheck() const override;
    // Gem packs go to the purchase component of the main game, while there is one.
    void BuyGems(int gems) override;
    Ref<PurchaseGoogle> purchases;

    // PendingBatchService: the pause-time batch goes out through the web client.
    void SetJson(const std::string& json) override;

  private:
    std::unique_ptr<PageOpener> pageOpener_;
    void Report(int element, float value, const std::string& text) const;
    // The unit's worth at the player's level of it; a type not yet held counts as level 1.
    int UnitWorth(const std::string& unitType) const;
    // Seconds from that level of the building type to the next; 0 where the catalog has none.
    static float UpgradeSeconds(const std::string& buildingType, int level);
    void QueueProductionChange(CityPtr city, std::string production, bool active, float time,
                               float amount, BoolCallback callback, bool readCityWhenSent);
    void ProductionChangeBD(const std::string& reply, BoolCallback callback);
    // Reads a whole number; nullopt for anything else.
    static std::optional<long long> WholeNumber(const std::string& text);
    void ApplyLostCity(const std::string& param);
    void HideWaitingScreenUnlessShownForACall();

    GameManagerPort* port_ = nullptr;
    Ref<Component> portOwner_;
    std::vector<Ticket> watches_;
    std::vector<RoutineHandle> freeWatchdogs_;  // started by waitForServer, for no call
    bool loadComplete_ = false;
    // The launch's last step (game seconds), and whether it ended on a screen of its own.
    mutable double launchStepAt_ = 0;
    bool launchEnded_ = false;
};

// The watchdog of one blocking call.
struct Watch {
    RoutineHandle routine;
    bool showing = false;  // this watchdog has shown the waiting screen
    bool released = false;
};

}  // namespace lumera
