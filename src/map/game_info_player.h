/*
 * Lets the map manager work against the MapPlayer interface while the data stays in GameInfo. The
 * class holds just two references, one to the store and one to the support functions that supply
 * the default result callback. Calls go from the manager through an override to the store, and
 * results return either directly, by reference into the store, or through a callback. Since
 * nothing is cached in between, the order of calls matters only as far as the store itself
 * requires it.
 */
#pragma once
// The player's store as the manager sees it: MapPlayer over GameInfo, with the store's own
// callbacks (WebcallResultCheck) where the manager passes none.

#include "map/map_player.h"

namespace lumera {

// Forward declarations are enough because the class holds only references to these two; the full
// types are needed in the source file, where their members are used.
class GameInfo;
class SupportFunctions;

// Being final, it is the end of the chain: a new pure virtual method in MapPlayer has to be
// implemented here, or the class becomes abstract and can't be created.
class GameInfoPlayer final : public MapPlayer {
  public:
    // Both arguments are kept as references and not owned, so the store and the support functions
    // must outlive this object. No call is made on either during construction.
    GameInfoPlayer(GameInfo& store, SupportFunctions& support) : g_(store), support_(support) {}

    // PlayerState, as the store answers it.
    double PlayerCash() const override;
    double PlayerOil() const override;
    int PlayerGems() const override;
    double PlayerNetWorth() const override;
    const std::string& PlayerId() const override;
    const std::string& PlayerCountry() const override;
    int TutorialProgress() const override;
    int MainQuestProgress() const override;
    int DayShieldStock() const override;
    int WeekShieldStock() const override;
    int PendingCallCount() const override;
    int CityCount() const override;
    const CityData* FindCity(const std::string& cityId) const override;
    const UnitData* FindUnit(const std::string& unitType) const override;
    bool IsBuildingUpgrading(const std::string& buildingId) const override;
    std::vector<std::string> ResearchingCityIds() const override;
    int RunningTimerCount() const override;
    bool HoldsQuest(const std::string& questKey) const override;
    std::vector<std::pair<std::string, int>> HeldQuests() const override;
    std::vector<Parametros> TakePendingProductionChanges() override;
    void ModifyUserResources(double gold, double oil, int gems, double netWorth,
                             BoolCallback callback) override;
    void AddReduceUnit(const std::string& unitType, int amount, BoolCallback callback) override;
    void IncreaseSmallQuestPRogress(const std::string& questKey, int amount,
                                    BoolCallback callback) override;
    void ClaimQuestSmallRewardExp(const std::string& questKey, BoolCallback callback) override;
    void PurchaseCity(CityPtr city, BoolCallback callback) override;
    void AssignNewMainQuestReward(BoolCallback callback) override;
    void ReloadUpgradingBuildings(BoolCallback callback) override;
    void ReloadCityProductions(BoolCallback callback) override;
    void ReloadUnitsUpgrades(BoolCallback callback) override;
    void ReloadShields(BoolCallback callback) override;
    void ActualizeDailyPrizeRewardTimer(BoolCallback callback) override;
    void CityCountCheck(BoolCallback callback) override;
    void ReloadBatteryInfo(BoolCallback callback) override;
    void CheckForAvailableVideoAds() override;
    void FetchAttackTimer(const std::string& defenderId, const std::string& cityId,
                          BoolCallback callback) override;

    // MapPlayer.
    InsertionMap<std::string, CityPtr>& UserCities() override;
    // A mutable reference into the store: a change made through it is seen at once by other users
    // of the same GameInfo.
    InsertionMap<std::string, std::vector<BuildingPtr>>& PurchasedBuildings() override;
    InsertionMap<std::string, UnitPtr>& UserUnits() override;
    InsertionMap<std::string, AttackLogPtr>& AttackResultsLog() override;
    InsertionMap<std::string, CityPtr>& CacheFullZoomData() override;
    std::vector<MiddleZoomLevelData>& CacheMiddleZoomData() override;
    InsertionMap<std::string, TopZoomLevelData>& CacheTopZoomData() override;
    int currentZoomLevel() const override;
    const std::string& UserNickname() const override;
    double userExperience() const override;
    bool LoggedIn() const override;
    const std::string& LoggedInEmail() const override;
    bool BypassAndroidStudio() const override;
    // Takes the action by value so that it can be moved on into the store; a caller that no longer
    // needs its own should move it in.
    void QueueDeferredAction(std::function<void()> action) override;
    Routine UpgradingBuildingTimers() override;
    void CallHost(const std::string& method) override;
    void PlayVideoAd(const std::string& type) override;
    void CheckCityPosAvailability(float latitude, float longitude, GameObject* preview,
                                  const std::string& cityId, CitySpotCallback callback) override;
    // This call and the next two have no callback parameter; their results go to the one Check
    // returns.
    void PlaceCity(const std::string& cityId, GeoPosition where, BuildingPtr townHall,
                   BuildingPtr wall) override;
    void PlaceBuilding(const std::string& cityId, BuildingPtr building, GeoPosition where) override;
    void UpdateBuildingCoordenates(BuildingPtr building, GeoPosition where) override;
    void RequestCityDataForAttack(CityPtr city, const std::string& nickname, int seconds,
                                  CityCallback callback) override;
    // Named by type alone, with no amount: Deployment calls it once for each unit it spawns
    // outside the tutorial attack.
    void ReduceAUnitForAttack(const std::string& unitType) override;
    void GiveCashBackToUserWhoLostCity(const std::string& ownerId, int gold, int oil,
                                       int value) override;
    void TransferCityToNewPlayer(CityPtr city, BoolCallback callback) override;
    void SaveAttackLogToAttackerAndReceiver(const std::string& logId, AttackLogPtr log,
                                            BoolCallback callback) override;
    void DeleteUserAttackLog(const std::string& logId, BoolCallback callback) override;
    void SendRPCtoPlayerBeingAttacked(const CityData& city) override;
    void SendRPCtoPlayerWhoLostCity(const CityData& city, int gold, int oil,
                                    const std::string& logId) override;
    void SendRPCtoPlayerWhoDefended(const CityData& city, const std::string& logId) override;
    void RequestCacheZoomData(int band, float latitude, float longitude, float radius,
                              BoolCallback callback) override;
    void ClearCurrentCacheRequest() override;

  private:
    BoolCallback Check() const;
    // A reference stays writable inside const methods, so the compiler won't stop a const override
    // from changing the store; keep those to reads.
    GameInfo& g_;
    SupportFunctions& support_;
};

}  // namespace lumera
