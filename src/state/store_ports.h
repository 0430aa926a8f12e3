#pragma once
// What the manager, the screens and the tutorial read and call of the player's state store, one
// interface each, with what the manager and the screens both use in one view of its own beneath
// them. GameInfo implements them all, so each layer above is handed the store itself; its tests
// hand it a fake of its one interface instead.
//
// A getter here answers one of GameInfo's public fields, and so cannot bear the field's name: it
// bears the name of what it returns (PlayerCities for UserCities, DailyPrizeSeconds for
// DailyPrizeTimer, ...). Operations keep the store's own names.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/ordered_map.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "net/web_server_manager.h"
#include "rules/player_state.h"
#include "rules/records.h"
#include "state/zoom_records.h"

namespace lumera {

// A timer: (remaining seconds, total seconds), keyed by city or building id.
using TimerEntry = std::pair<float, float>;
using TimerMap = InsertionMap<std::string, TimerEntry>;
using ScreenTimers = TimerMap;
using Action = std::function<void()>;
using RankingCallback = LeaderboardCallback;
using RankPercentileCallback = PercentileCallback;

// What the manager's and the screens' views both read and call: the player's collections, name
// and e-mail, the deferred queue, the video advert and the attack log's deletion. Both derive from
// it virtually, so the store holds one of it.
class PlayerView : public virtual PlayerState {
  public:
    // Collections, walked in insertion order.
    virtual InsertionMap<std::string, CityPtr>& PlayerCities() = 0;
    virtual InsertionMap<std::string, std::vector<BuildingPtr>>& BoughtBuildings() = 0;
    virtual InsertionMap<std::string, UnitPtr>& PlayerUnits() = 0;
    virtual InsertionMap<std::string, AttackLogPtr>& AttackLog() = 0;

    virtual const std::string& PlayerNickname() const = 0;
    virtual const std::string& PlayerEmail() const = 0;

    // DictionariesModifyingActions: runs after every object's per-frame work, in order.
    virtual void AddDeferred(Action action) = 0;
    // Plays the video advert the HUD's Video button offers; its reward is a video spin.
    virtual void PlayVideoAd(const std::string& type) = 0;
    virtual void DeleteUserAttackLog(const std::string& logId, BoolCallback callback) = 0;
};

// The main-scene manager's view: the zoom bands, the host and the operations it calls.
class MapPlayer : public virtual PlayerView {
  public:
    // The zoom-band data: band 0, 1 and 2, and the band of the last request.
    virtual InsertionMap<std::string, CityPtr>& FullZoomCities() = 0;
    virtual std::vector<MiddleZoomLevelData>& MiddleZoomCities() = 0;
    virtual InsertionMap<std::string, TopZoomLevelData>& TopZoomCountries() = 0;
    virtual int ZoomBand() const = 0;

    virtual double PlayerExperience() const = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual bool HostBypassed() const = 0;  // BypassAndroidStudio

    // The one-second timer routine, run by the manager for the life of the scene.
    virtual Routine UpgradingBuildingTimers() = 0;
    // Calls the host activity by method name ("CheckInternetConnectionType").
    virtual void CallHost(const std::string& method) = 0;

    // Cities and buildings.
    virtual void CheckCityPosAvailability(GeoPosition latlong, Ref<GameObject> preview,
                                          const std::string& cityId,
                                          PlacementCallback callback) = 0;
    virtual void PlaceCity(const std::string& cityId, GeoPosition where, BuildingPtr townHall,
                           BuildingPtr wall, BoolCallback callback) = 0;
    virtual void PlaceBuilding(const std::string& cityId, BuildingPtr building, GeoPosition where,
                               BoolCallback callback) = 0;
    virtual void UpdateBuildingCoordenates(BuildingPtr building, GeoPosition where,
                                           BoolCallback callback) = 0;

    // Battles.
    virtual void RequestCityDataForAttack(CityPtr city, const std::string& nickname, int seconds,
                                          CityCallback callback) = 0;
    virtual void ReduceAUnitForAttack(const std::string& unitType) = 0;
    virtual void GiveCashBackToUserWhoLostCity(const std::string& ownerId, int gold, int oil,
                                               int value) = 0;
    virtual void TransferCityToNewPlayer(CityPtr city, BoolCallback callback) = 0;
    // The entry goes out under its UniqueID.
    virtual void SaveAttackLogToAttackerAndReceiver(AttackLogPtr log, BoolCallback callback) = 0;
    virtual void SendRPCtoPlayerBeingAttacked(const CityData& city) = 0;
    virtual void SendRPCtoPlayerWhoLostCity(const CityData& city, int gold, int oil,
                                            const std::string& logId) = 0;
    virtual void SendRPCtoPlayerWhoDefended(const CityData& city, const std::string& logId) = 0;

    // Zoom bands: a newer fetch replaces an older one; ClearCurrentCacheRequest drops the one
    // under way (currentCacheRequest unset).
    virtual void RequestCacheZoomData(int band, float latitude, float longitude, float radius,
                                      BoolCallback callback) = 0;
    virtual void ClearCurrentCacheRequest() = 0;
};

// The screens' view.
class ScreenPlayer : public virtual PlayerView {
  public:
    // The player.
    virtual const std::string& QuestReward() const = 0;  // currentQuestReward
    virtual int BatteryCharges() const = 0;              // BatteryLife
    virtual int BatteryRefillSeconds() const = 0;        // RemainingBatteryRefillTime
    virtual int DailyPrizeSeconds() const = 0;           // DailyPrizeTimer

    // Collections, walked in insertion order.
    virtual InsertionMap<std::string, ActiveQuestDetails>& PlayerQuests() = 0;  // ActiveQuests
    virtual ScreenTimers& UpgradeTimers() = 0;     // UpgradingBuildings
    virtual ScreenTimers& ProductionTimers() = 0;  // CitiesProductions
    virtual ScreenTimers& ResearchTimers() = 0;    // CitiesUnitsUpgrades
    virtual ScreenTimers& ShieldTimers() = 0;      // CitiesShield

    // Cities, buildings and shields.
    virtual void PurchaseBuilding(BuildingPtr building, BoolCallback callback) = 0;
    virtual void RemoveBuilding(BuildingPtr building, CityPtr city, BoolCallback callback) = 0;
    virtual void StartUpgradingBuilding(BuildingPtr building, BoolCallback callback) = 0;
    virtual void FinishUpgradeWithGems(BuildingPtr building, BoolCallback callback) = 0;
    virtual void PurchaseShield(const std::string& shieldType, BoolCallback callback) = 0;
    virtual void ActivateShield(CityPtr city, const std::string& shieldType,
                                BoolCallback callback) = 0;
    virtual void SwitchCityName(CityPtr city, const std::string& name, BoolCallback callback) = 0;

    // Production and research.
    virtual void SetCityProduction(CityPtr city, const std::string& type, float seconds,
                                   float amount, BoolCallback callback) = 0;
    virtual void FinishCityProduction(CityPtr city, BoolCallback callback) = 0;
    virtual void FinishCityProductionWithGems(CityPtr city, BoolCallback callback) = 0;
    virtual void CancelCityProduction(CityPtr city, BoolCallback callback) = 0;
    virtual void SetUnitsUpgrade(CityPtr city, const std::string& unitType, float seconds,
                                 BoolCallback callback) = 0;
    virtual void CancelUnitsUpgrade(CityPtr city, BoolCallback callback) = 0;
    virtual void FinishUnitUpgradeWithGems(CityPtr city, BoolCallback callback) = 0;

    // Quests, rewards and the leaderboard.
    virtual void AssignNewQuest(const std::string& lastQuest, const std::string& newQuest,
                                BoolCallback callback) = 0;
    virtual void ClaimDailyPrizeReward() = 0;
    virtual void RequestRankingPercentile(RankPercentileCallback callback) = 0;
    virtual void RequestUserRanking(RankingCallback callback) = 0;
    virtual void RequestWorldRanking(int page, RankingCallback callback) = 0;

    // Profile and account.
    virtual void CheckAndSaveUserNickName(const std::string& nickname, BoolCallback callback) = 0;
    virtual void SwitchOwnerCountry(const std::string& country, BoolCallback callback) = 0;
    virtual void SendComment(const std::string& text, BoolCallback callback) = 0;
    virtual void SendRegistration(const std::string& email, const std::string& password) = 0;
    virtual void AttemptLogIn(const std::string& email, const std::string& password,
                              BoolCallback callback) = 0;
    virtual void RememberPassword(const std::string& email) = 0;
    virtual void SwitchPassword(const std::string& email) = 0;
    virtual void ReloadGame() = 0;

    // Gem packs: BuyGem<n> of the purchase component.
    virtual void BuyGems(int gems) = 0;
};

// The tutorial's view.
class TutorialPlayer {
  public:
    virtual ~TutorialPlayer() = default;

    virtual int TutorialProgress() const = 0;  // tutorialCompleted
    virtual int PendingCallCount() const = 0;  // webcalls
    virtual double PlayerCash() const = 0;
    virtual double PlayerOil() const = 0;
    virtual int PlayerGems() const = 0;
    // UserCities, in the store's order.
    virtual std::vector<CityPtr> CityList() const = 0;
    // PurchasedBuildings: the bought buildings of every type not yet placed, type by type.
    virtual std::vector<BuildingPtr> UnplacedBuildings() const = 0;
    virtual std::optional<TimerEntry> CityProduction(const std::string& cityId) const = 0;
    virtual std::optional<TimerEntry> BuildingUpgrade(const std::string& buildingId) const = 0;
    // UserUnits: the stock of a type (0 when none is held); the practice battle's stock is set
    // here and never posted.
    virtual int UnitAmount(const std::string& unitType) const = 0;
    virtual void SetLocalUnitAmount(const std::string& unitType, int amount) = 0;

    virtual void SetTutorialProgress(int progress, BoolCallback callback) = 0;
    virtual void ModifyUserResources(double gold, double oil, int gems, double netWorth,
                                     BoolCallback callback) = 0;
    virtual void CheckAndSaveUserNickName(const std::string& nickname, BoolCallback callback) = 0;
    virtual void SetCurrentCountry(const std::string& country, BoolCallback callback) = 0;
    // WebcallResultCheck of the support services (false opens the connection-lost screen), as a
    // callback that holds nothing of the tutorial: a reply may come after its overlay is gone.
    virtual BoolCallback WebcallResultCheck() const = 0;
};

}  // namespace lumera
