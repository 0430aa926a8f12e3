/*
 * Passes the map's calls on to GameInfo and keeps no player data of its own, so an answer reflects
 * the store at the moment of the call. Most methods are a single forward, with callbacks and
 * shared pointers moved along. A few do more: the placing calls add the callback from Check,
 * CheckCityPosAvailability converts arguments and results between the two interfaces, and
 * SaveAttackLogToAttackerAndReceiver writes the id into the log first. A rule about the player's
 * data therefore belongs in the store, not here.
 */
#include "map/game_info_player.h"

#include "rules/support_functions.h"
#include "state/game_info.h"

namespace lumera {

// Read anew for each placing call and returned by value, so the store receives a callback object
// of its own. PlaceCity, PlaceBuilding and UpdateBuildingCoordenates use it because their
// signatures give the caller no way to pass one.
BoolCallback GameInfoPlayer::Check() const {
    return support_.WebcallResultCheck;
}

// Numbers come back by value: a caller that keeps the result across a change of resources holds
// the old amount and must ask again.
double GameInfoPlayer::PlayerCash() const {
    return g_.PlayerCash();
}
double GameInfoPlayer::PlayerOil() const {
    return g_.PlayerOil();
}
int GameInfoPlayer::PlayerGems() const {
    return g_.PlayerGems();
}
double GameInfoPlayer::PlayerNetWorth() const {
    return g_.PlayerNetWorth();
}
const std::string& GameInfoPlayer::PlayerId() const {
    return g_.PlayerId();
}
const std::string& GameInfoPlayer::PlayerCountry() const {
    return g_.PlayerCountry();
}
int GameInfoPlayer::TutorialProgress() const {
    return g_.TutorialProgress();
}
int GameInfoPlayer::MainQuestProgress() const {
    return g_.MainQuestProgress();
}
int GameInfoPlayer::DayShieldStock() const {
    return g_.DayShieldStock();
}
int GameInfoPlayer::WeekShieldStock() const {
    return g_.WeekShieldStock();
}
int GameInfoPlayer::PendingCallCount() const {
    return g_.PendingCallCount();
}
int GameInfoPlayer::CityCount() const {
    return g_.CityCount();
}
// The store's pointer is handed on unchanged, and it is const: a caller that has to edit a city
// goes through UserCities instead.
const CityData* GameInfoPlayer::FindCity(const std::string& id) const {
    return g_.FindCity(id);
}
const UnitData* GameInfoPlayer::FindUnit(const std::string& t) const {
    return g_.FindUnit(t);
}
bool GameInfoPlayer::IsBuildingUpgrading(const std::string& id) const {
    return g_.IsBuildingUpgrading(id);
}
std::vector<std::string> GameInfoPlayer::ResearchingCityIds() const {
    return g_.ResearchingCityIds();
}
int GameInfoPlayer::RunningTimerCount() const {
    return g_.RunningTimerCount();
}
bool GameInfoPlayer::HoldsQuest(const std::string& key) const {
    return g_.HoldsQuest(key);
}
std::vector<std::pair<std::string, int>> GameInfoPlayer::HeldQuests() const {
    return g_.HeldQuests();
}
std::vector<Parametros> GameInfoPlayer::TakePendingProductionChanges() {
    return g_.TakePendingProductionChanges();
}
// The callback is moved into the store and not kept or called here. Whether and when it runs is
// decided by GameInfo alone, which holds for the other plain forwards below that take a callback.
void GameInfoPlayer::ModifyUserResources(double gold, double oil, int gems, double netWorth,
                                         BoolCallback callback) {
    g_.ModifyUserResources(gold, oil, gems, netWorth, std::move(callback));
}
void GameInfoPlayer::AddReduceUnit(const std::string& type, int amount, BoolCallback callback) {
    g_.AddReduceUnit(type, amount, std::move(callback));
}
void GameInfoPlayer::IncreaseSmallQuestPRogress(const std::string& key, int amount,
                                                BoolCallback callback) {
    g_.IncreaseSmallQuestPRogress(key, amount, std::move(callback));
}
void GameInfoPlayer::ClaimQuestSmallRewardExp(const std::string& key, BoolCallback callback) {
    g_.ClaimQuestSmallRewardExp(key, std::move(callback));
}
void GameInfoPlayer::PurchaseCity(CityPtr city, BoolCallback callback) {
    g_.PurchaseCity(std::move(city), std::move(callback));
}
void GameInfoPlayer::AssignNewMainQuestReward(BoolCallback callback) {
    g_.AssignNewMainQuestReward(std::move(callback));
}
void GameInfoPlayer::ReloadUpgradingBuildings(BoolCallback c) {
    g_.ReloadUpgradingBuildings(std::move(c));
}
void GameInfoPlayer::ReloadCityProductions(BoolCallback c) {
    g_.ReloadCityProductions(std::move(c));
}
void GameInfoPlayer::ReloadUnitsUpgrades(BoolCallback c) {
    g_.ReloadUnitsUpgrades(std::move(c));
}
void GameInfoPlayer::ReloadShields(BoolCallback c) {
    g_.ReloadShields(std::move(c));
}
void GameInfoPlayer::ActualizeDailyPrizeRewardTimer(BoolCallback c) {
    g_.ActualizeDailyPrizeRewardTimer(std::move(c));
}
void GameInfoPlayer::CityCountCheck(BoolCallback c) {
    g_.CityCountCheck(std::move(c));
}
void GameInfoPlayer::ReloadBatteryInfo(BoolCallback c) {
    g_.ReloadBatteryInfo(std::move(c));
}
void GameInfoPlayer::CheckForAvailableVideoAds() {
    g_.CheckForAvailableVideoAds();
}
// Here d is the defender's id and c the city's id, as the header names them. Both are strings, so
// swapping them would still compile.
void GameInfoPlayer::FetchAttackTimer(const std::string& d, const std::string& c,
                                      BoolCallback callback) {
    g_.FetchAttackTimer(d, c, std::move(callback));
}

// Returns the store's own map, not a copy, so an insertion or removal by the caller changes the
// player's data at once and sends nothing through this class. The purchased buildings, units,
// attack log and zoom caches below are exposed the same way.
InsertionMap<std::string, CityPtr>& GameInfoPlayer::UserCities() {
    return g_.UserCities;
}
InsertionMap<std::string, std::vector<BuildingPtr>>& GameInfoPlayer::PurchasedBuildings() {
    return g_.PurchasedBuildings;
}
InsertionMap<std::string, UnitPtr>& GameInfoPlayer::UserUnits() {
    return g_.UserUnits;
}
InsertionMap<std::string, AttackLogPtr>& GameInfoPlayer::AttackResultsLog() {
    return g_.AttackResultsLog;
}
InsertionMap<std::string, CityPtr>& GameInfoPlayer::CacheFullZoomData() {
    return g_.CacheFullZoomData;
}
std::vector<MiddleZoomLevelData>& GameInfoPlayer::CacheMiddleZoomData() {
    return g_.CacheMiddleZoomData;
}
InsertionMap<std::string, TopZoomLevelData>& GameInfoPlayer::CacheTopZoomData() {
    return g_.CacheTopZoomData;
}
// From here to BypassAndroidStudio the values are read from public fields of the store, without a
// method of GameInfo in between.
int GameInfoPlayer::currentZoomLevel() const {
    return g_.currentZoomLevel;
}
const std::string& GameInfoPlayer::UserNickname() const {
    return g_.UserNickname;
}
double GameInfoPlayer::userExperience() const {
    return g_.userExperience;
}
bool GameInfoPlayer::LoggedIn() const {
    return g_.LoggedIn;
}
const std::string& GameInfoPlayer::LoggedInEmail() const {
    return g_.LoggedInEmail;
}
bool GameInfoPlayer::BypassAndroidStudio() const {
    return g_.BypassAndroidStudio;
}
// Only queues: the action is moved into the store's deferred list through AddDeferred and isn't
// run by this method itself, so whatever it captures must still be valid later.
void GameInfoPlayer::QueueDeferredAction(std::function<void()> action) {
    g_.AddDeferred(std::move(action));
}
// Hands the store's routine to the caller and doesn't register it anywhere; the caller has to take
// the returned Routine and run it.
Routine GameInfoPlayer::UpgradingBuildingTimers() {
    return g_.UpgradingBuildingTimers();
}
void GameInfoPlayer::CallHost(const std::string& method) {
    g_.CallHost(method);
}
void GameInfoPlayer::PlayVideoAd(const std::string& type) {
    g_.PlayVideoAd(type);
}

// Bridges two callback shapes. The store works with a Ref to the preview, while the manager's
// callback expects a raw pointer, so the lambda unwraps the Ref when the answer arrives. It holds
// its own copy of the callback, since this call may have returned by then.
void GameInfoPlayer::CheckCityPosAvailability(float latitude, float longitude, GameObject* preview,
                                              const std::string& cityId,
                                              CitySpotCallback callback) {
    g_.CheckCityPosAvailability(GeoPosition{latitude, longitude}, Ref<GameObject>(preview), cityId,
                                [callback](Ref<GameObject> spot, std::string id, bool result) {
                                    callback(spot.get(), id, result);
                                });
}
// The caller gets no result back: the outcome goes to the callback from Check. Both building
// pointers are moved on, so this method keeps no hold on the town hall or the wall.
void GameInfoPlayer::PlaceCity(const std::string& cityId, GeoPosition where, BuildingPtr townHall,
                               BuildingPtr wall) {
    g_.PlaceCity(cityId, where, std::move(townHall), std::move(wall), Check());
}
void GameInfoPlayer::PlaceBuilding(const std::string& cityId, BuildingPtr building,
                                   GeoPosition where) {
    g_.PlaceBuilding(cityId, std::move(building), where, Check());
}
void GameInfoPlayer::UpdateBuildingCoordenates(BuildingPtr building, GeoPosition where) {
    g_.UpdateBuildingCoordenates(std::move(building), where, Check());
}
void GameInfoPlayer::RequestCityDataForAttack(CityPtr city, const std::string& nickname,
                                              int seconds, CityCallback callback) {
    g_.RequestCityDataForAttack(std::move(city), nickname, seconds, std::move(callback));
}
void GameInfoPlayer::ReduceAUnitForAttack(const std::string& type) {
    g_.ReduceAUnitForAttack(type);
}
// Takes no callback and returns nothing, so the caller can't learn from this call whether the
// payment went through.
void GameInfoPlayer::GiveCashBackToUserWhoLostCity(const std::string& ownerId, int gold, int oil,
                                                   int value) {
    g_.GiveCashBackToUserWhoLostCity(ownerId, gold, oil, value);
}
void GameInfoPlayer::TransferCityToNewPlayer(CityPtr city, BoolCallback callback) {
    g_.TransferCityToNewPlayer(std::move(city), std::move(callback));
}
void GameInfoPlayer::SaveAttackLogToAttackerAndReceiver(const std::string& logId, AttackLogPtr log,
                                                        BoolCallback callback) {
    // The id must be written before the move on the next line, after which log may no longer point
    // to anything. The log is dereferenced here, so callers must pass one that isn't null.
    log->UniqueID = logId;
    g_.SaveAttackLogToAttackerAndReceiver(std::move(log), std::move(callback));
}
void GameInfoPlayer::DeleteUserAttackLog(const std::string& logId, BoolCallback callback) {
    g_.DeleteUserAttackLog(logId, std::move(callback));
}
void GameInfoPlayer::SendRPCtoPlayerBeingAttacked(const CityData& city) {
    g_.SendRPCtoPlayerBeingAttacked(city);
}
void GameInfoPlayer::SendRPCtoPlayerWhoLostCity(const CityData& city, int gold, int oil,
                                                const std::string& logId) {
    g_.SendRPCtoPlayerWhoLostCity(city, gold, oil, logId);
}
void GameInfoPlayer::SendRPCtoPlayerWhoDefended(const CityData& city, const std::string& logId) {
    g_.SendRPCtoPlayerWhoDefended(city, logId);
}
void GameInfoPlayer::RequestCacheZoomData(int band, float latitude, float longitude, float radius,
                                          BoolCallback callback) {
    g_.RequestCacheZoomData(band, latitude, longitude, radius, std::move(callback));
}
// Resets the store's handle to the current request. The zoom caches themselves aren't touched
// here, so data already in them stays.
void GameInfoPlayer::ClearCurrentCacheRequest() {
    g_.currentCacheRequest.reset();
}

}  // namespace lumera
