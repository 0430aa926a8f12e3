#pragma once
// What the main-scene manager needs of the player's state store: its collections, the deferred
// queue and the operations it calls, under the store's own names. The store implements it.

#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ordered_map.h"
#include "engine/routine.h"
#include "map/map_types.h"
#include "rules/player_state.h"
#include "rules/records.h"

namespace lumera {

class MapPlayer : public PlayerState {
  public:
    using CityCallback = std::function<void(bool, CityPtr)>;
    using CitySpotCallback = std::function<void(GameObject*, const std::string&, bool)>;

    // Collections, walked in insertion order.
    virtual InsertionMap<std::string, CityPtr>& UserCities() = 0;
    virtual InsertionMap<std::string, std::vector<BuildingPtr>>& PurchasedBuildings() = 0;
    virtual InsertionMap<std::string, UnitPtr>& UserUnits() = 0;
    virtual InsertionMap<std::string, AttackLogPtr>& AttackResultsLog() = 0;
    // The zoom-band data: band 0, 1 and 2, and the band of the last request.
    virtual InsertionMap<std::string, CityPtr>& CacheFullZoomData() = 0;
    virtual std::vector<MiddleZoomLevelData>& CacheMiddleZoomData() = 0;
    virtual InsertionMap<std::string, TopZoomLevelData>& CacheTopZoomData() = 0;
    virtual int currentZoomLevel() const = 0;

    virtual const std::string& UserNickname() const = 0;
    virtual double userExperience() const = 0;
    virtual bool LoggedIn() const = 0;
    virtual const std::string& LoggedInEmail() const = 0;
    virtual bool BypassAndroidStudio() const = 0;

    // DictionariesModifyingActions: runs after every object's per-frame work, in order.
    virtual void QueueDeferredAction(std::function<void()> action) = 0;
    // The one-second timer routine, run by the manager for the life of the scene.
    virtual Routine UpgradingBuildingTimers() = 0;
    // Calls the host activity by method name ("CheckInternetConnectionType").
    virtual void CallHost(const std::string& method) = 0;
    // Plays the video advert the HUD's Video button offers; its reward is a video spin.
    virtual void PlayVideoAd(const std::string& type) = 0;

    // Cities and buildings.
    virtual void CheckCityPosAvailability(float latitude, float longitude, GameObject* preview,
                                          const std::string& cityId, CitySpotCallback callback) = 0;
    virtual void PlaceCity(const std::string& cityId, GeoPosition where, BuildingPtr townHall,
                           BuildingPtr wall) = 0;
    virtual void PlaceBuilding(const std::string& cityId, BuildingPtr building,
                               GeoPosition where) = 0;
    virtual void UpdateBuildingCoordenates(BuildingPtr building, GeoPosition where) = 0;

    // Battles.
    virtual void RequestCityDataForAttack(CityPtr city, const std::string& nickname, int seconds,
                                          CityCallback callback) = 0;
    virtual void ReduceAUnitForAttack(const std::string& unitType) = 0;
    virtual void GiveCashBackToUserWhoLostCity(const std::string& ownerId, int gold, int oil,
                                               int value) = 0;
    virtual void TransferCityToNewPlayer(CityPtr city, BoolCallback callback) = 0;
    virtual void SaveAttackLogToAttackerAndReceiver(const std::string& logId, AttackLogPtr log,
                                                    BoolCallback callback) = 0;
    virtual void DeleteUserAttackLog(const std::string& logId, BoolCallback callback) = 0;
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

}  // namespace lumera
