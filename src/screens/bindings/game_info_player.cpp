/*
 * Stands between the screens and the GameInfo in gi_: nearly every method is a single call or
 * field read on it, and only BuyGems makes a decision of its own. The first group of reads calls
 * GameInfo methods, while a later group returns its public fields, several of them as references
 * the screens can write through. Operations hand their callback on, so a result comes back from
 * the store and not as a return value. Nothing is cached or checked here: ids, amounts and texts
 * reach GameInfo as the screen gave them.
 */
#include "screens/bindings/game_info_player.h"

#include "state/game_info.h"
#include "state/purchase_google.h"

namespace lumera {

double GameInfoScreenPlayer::PlayerCash() const {
    return gi_.PlayerCash();
}
double GameInfoScreenPlayer::PlayerOil() const {
    return gi_.PlayerOil();
}
int GameInfoScreenPlayer::PlayerGems() const {
    return gi_.PlayerGems();
}
double GameInfoScreenPlayer::PlayerNetWorth() const {
    return gi_.PlayerNetWorth();
}
// The string is returned by reference and not copied, so a screen that needs the old value after a
// change must take its own copy.
const std::string& GameInfoScreenPlayer::PlayerId() const {
    return gi_.PlayerId();
}
const std::string& GameInfoScreenPlayer::PlayerCountry() const {
    return gi_.PlayerCountry();
}
int GameInfoScreenPlayer::TutorialProgress() const {
    return gi_.TutorialProgress();
}
int GameInfoScreenPlayer::MainQuestProgress() const {
    return gi_.MainQuestProgress();
}
int GameInfoScreenPlayer::DayShieldStock() const {
    return gi_.DayShieldStock();
}
int GameInfoScreenPlayer::WeekShieldStock() const {
    return gi_.WeekShieldStock();
}
int GameInfoScreenPlayer::PendingCallCount() const {
    return gi_.PendingCallCount();
}
int GameInfoScreenPlayer::CityCount() const {
    return gi_.CityCount();
}
// The pointer goes out as the store returned it, with no null test here. It points to const data;
// a screen that wants to edit a city goes through UserCities() instead.
const CityData* GameInfoScreenPlayer::FindCity(const std::string& id) const {
    return gi_.FindCity(id);
}
const UnitData* GameInfoScreenPlayer::FindUnit(const std::string& type) const {
    return gi_.FindUnit(type);
}
bool GameInfoScreenPlayer::IsBuildingUpgrading(const std::string& id) const {
    return gi_.IsBuildingUpgrading(id);
}
std::vector<std::string> GameInfoScreenPlayer::ResearchingCityIds() const {
    return gi_.ResearchingCityIds();
}
int GameInfoScreenPlayer::RunningTimerCount() const {
    return gi_.RunningTimerCount();
}
bool GameInfoScreenPlayer::HoldsQuest(const std::string& key) const {
    return gi_.HoldsQuest(key);
}
std::vector<std::pair<std::string, int>> GameInfoScreenPlayer::HeldQuests() const {
    return gi_.HeldQuests();
}
// Not const, unlike the reads above, since the call may change the store. The returned vector
// belongs to the caller.
std::vector<Parametros> GameInfoScreenPlayer::TakePendingProductionChanges() {
    return gi_.TakePendingProductionChanges();
}
// The order is gold, oil, gems, worth, and numbers convert silently, so a swapped pair would still
// compile. Signs are passed on untouched. The callback is taken by value and moved, which avoids a
// second copy of what it captures.
void GameInfoScreenPlayer::ModifyUserResources(double gold, double oil, int gems, double worth,
                                               BoolCallback cb) {
    gi_.ModifyUserResources(gold, oil, gems, worth, std::move(cb));
}
void GameInfoScreenPlayer::AddReduceUnit(const std::string& type, int amount, BoolCallback cb) {
    gi_.AddReduceUnit(type, amount, std::move(cb));
}
void GameInfoScreenPlayer::IncreaseSmallQuestPRogress(const std::string& key, int amount,
                                                      BoolCallback cb) {
    gi_.IncreaseSmallQuestPRogress(key, amount, std::move(cb));
}
void GameInfoScreenPlayer::ClaimQuestSmallRewardExp(const std::string& key, BoolCallback cb) {
    gi_.ClaimQuestSmallRewardExp(key, std::move(cb));
}
// Both arguments are moved out, so neither may be used after this call. The same holds for the
// pointer and callback parameters of the operations further down.
void GameInfoScreenPlayer::PurchaseCity(CityPtr city, BoolCallback cb) {
    gi_.PurchaseCity(std::move(city), std::move(cb));
}
void GameInfoScreenPlayer::AssignNewMainQuestReward(BoolCallback cb) {
    gi_.AssignNewMainQuestReward(std::move(cb));
}
void GameInfoScreenPlayer::ReloadUpgradingBuildings(BoolCallback cb) {
    gi_.ReloadUpgradingBuildings(std::move(cb));
}
void GameInfoScreenPlayer::ReloadCityProductions(BoolCallback cb) {
    gi_.ReloadCityProductions(std::move(cb));
}
void GameInfoScreenPlayer::ReloadUnitsUpgrades(BoolCallback cb) {
    gi_.ReloadUnitsUpgrades(std::move(cb));
}
void GameInfoScreenPlayer::ReloadShields(BoolCallback cb) {
    gi_.ReloadShields(std::move(cb));
}
void GameInfoScreenPlayer::ActualizeDailyPrizeRewardTimer(BoolCallback cb) {
    gi_.ActualizeDailyPrizeRewardTimer(std::move(cb));
}
void GameInfoScreenPlayer::CityCountCheck(BoolCallback cb) {
    gi_.CityCountCheck(std::move(cb));
}
void GameInfoScreenPlayer::ReloadBatteryInfo(BoolCallback cb) {
    gi_.ReloadBatteryInfo(std::move(cb));
}
void GameInfoScreenPlayer::CheckForAvailableVideoAds() {
    gi_.CheckForAvailableVideoAds();
}
// Both ids are strings, so the compiler would not notice them swapped: the defender comes first,
// then the city.
void GameInfoScreenPlayer::FetchAttackTimer(const std::string& defenderId,
                                            const std::string& cityId, BoolCallback cb) {
    gi_.FetchAttackTimer(defenderId, cityId, std::move(cb));
}

// From here to the timers the store's public fields are read directly, so a screen gets the value
// as it stands at the moment of the call.
const std::string& GameInfoScreenPlayer::UserNickname() const {
    return gi_.UserNickname;
}
const std::string& GameInfoScreenPlayer::LoggedInEmail() const {
    return gi_.LoggedInEmail;
}
const std::string& GameInfoScreenPlayer::currentQuestReward() const {
    return gi_.currentQuestReward;
}
int GameInfoScreenPlayer::BatteryLife() const {
    return gi_.BatteryLife;
}
int GameInfoScreenPlayer::RemainingBatteryRefillTime() const {
    return gi_.RemainingBatteryRefillTime;
}
int GameInfoScreenPlayer::DailyPrizeTimer() const {
    return gi_.DailyPrizeTimer;
}
// A mutable reference to the store's own map: what a screen inserts, erases or edits through it
// changes GameInfo at once, without a callback.
InsertionMap<std::string, CityPtr>& GameInfoScreenPlayer::UserCities() {
    return gi_.UserCities;
}
InsertionMap<std::string, std::vector<BuildingPtr>>& GameInfoScreenPlayer::PurchasedBuildings() {
    return gi_.PurchasedBuildings;
}
InsertionMap<std::string, UnitPtr>& GameInfoScreenPlayer::UserUnits() {
    return gi_.UserUnits;
}
InsertionMap<std::string, AttackLogPtr>& GameInfoScreenPlayer::AttackResultsLog() {
    return gi_.AttackResultsLog;
}
InsertionMap<std::string, ActiveQuestDetails>& GameInfoScreenPlayer::ActiveQuests() {
    return gi_.ActiveQuests;
}
// The four timer accessors share the type ScreenTimers, so returning the wrong field would
// compile.
ScreenTimers& GameInfoScreenPlayer::UpgradingBuildings() {
    return gi_.UpgradingBuildings;
}
ScreenTimers& GameInfoScreenPlayer::CitiesProductions() {
    return gi_.CitiesProductions;
}
ScreenTimers& GameInfoScreenPlayer::CitiesUnitsUpgrades() {
    return gi_.CitiesUnitsUpgrades;
}
ScreenTimers& GameInfoScreenPlayer::CitiesShield() {
    return gi_.CitiesShield;
}
// The store's method has another name, AddDeferred. The action is only handed over, not run here.
void GameInfoScreenPlayer::QueueDeferredAction(Action action) {
    gi_.AddDeferred(std::move(action));
}
void GameInfoScreenPlayer::PurchaseBuilding(BuildingPtr b, BoolCallback cb) {
    gi_.PurchaseBuilding(std::move(b), std::move(cb));
}
void GameInfoScreenPlayer::RemoveBuilding(BuildingPtr b, CityPtr c, BoolCallback cb) {
    gi_.RemoveBuilding(std::move(b), std::move(c), std::move(cb));
}
void GameInfoScreenPlayer::StartUpgradingBuilding(BuildingPtr b, BoolCallback cb) {
    gi_.StartUpgradingBuilding(std::move(b), std::move(cb));
}
void GameInfoScreenPlayer::FinishUpgradeWithGems(BuildingPtr b, BoolCallback cb) {
    gi_.FinishUpgradeWithGems(std::move(b), std::move(cb));
}
void GameInfoScreenPlayer::PurchaseShield(const std::string& type, BoolCallback cb) {
    gi_.PurchaseShield(type, std::move(cb));
}
void GameInfoScreenPlayer::ActivateShield(CityPtr c, const std::string& type, BoolCallback cb) {
    gi_.ActivateShield(std::move(c), type, std::move(cb));
}
void GameInfoScreenPlayer::SwitchCityName(CityPtr c, const std::string& name, BoolCallback cb) {
    gi_.SwitchCityName(std::move(c), name, std::move(cb));
}
// seconds comes before amount and both are floats, so a call meant as 60 seconds and an amount of
// 500 would also compile the wrong way round.
void GameInfoScreenPlayer::SetCityProduction(CityPtr c, const std::string& type, float seconds,
                                             float amount, BoolCallback cb) {
    gi_.SetCityProduction(std::move(c), type, seconds, amount, std::move(cb));
}
void GameInfoScreenPlayer::FinishCityProduction(CityPtr c, BoolCallback cb) {
    gi_.FinishCityProduction(std::move(c), std::move(cb));
}
void GameInfoScreenPlayer::FinishCityProductionWithGems(CityPtr c, BoolCallback cb) {
    gi_.FinishCityProductionWithGems(std::move(c), std::move(cb));
}
void GameInfoScreenPlayer::CancelCityProduction(CityPtr c, BoolCallback cb) {
    gi_.CancelCityProduction(std::move(c), std::move(cb));
}
void GameInfoScreenPlayer::SetUnitsUpgrade(CityPtr c, const std::string& type, float seconds,
                                           BoolCallback cb) {
    gi_.SetUnitsUpgrade(std::move(c), type, seconds, std::move(cb));
}
void GameInfoScreenPlayer::CancelUnitsUpgrade(CityPtr c, BoolCallback cb) {
    gi_.CancelUnitsUpgrade(std::move(c), std::move(cb));
}
void GameInfoScreenPlayer::FinishUnitUpgradeWithGems(CityPtr c, BoolCallback cb) {
    gi_.FinishUnitUpgradeWithGems(std::move(c), std::move(cb));
}
// Both quests are strings and only their position tells them apart: last first, then next.
void GameInfoScreenPlayer::AssignNewQuest(const std::string& last, const std::string& next,
                                          BoolCallback cb) {
    gi_.AssignNewQuest(last, next, std::move(cb));
}
void GameInfoScreenPlayer::ClaimDailyPrizeReward() {
    gi_.ClaimDailyPrizeReward();
}
void GameInfoScreenPlayer::PlayVideoAd(const std::string& type) {
    gi_.PlayVideoAd(type);
}
void GameInfoScreenPlayer::RequestRankingPercentile(RankPercentileCallback cb) {
    gi_.RequestRankingPercentile(std::move(cb));
}
void GameInfoScreenPlayer::RequestUserRanking(RankingCallback cb) {
    gi_.RequestUserRanking(std::move(cb));
}
void GameInfoScreenPlayer::RequestWorldRanking(int page, RankingCallback cb) {
    gi_.RequestWorldRanking(page, std::move(cb));
}
void GameInfoScreenPlayer::DeleteUserAttackLog(const std::string& id, BoolCallback cb) {
    gi_.DeleteUserAttackLog(id, std::move(cb));
}
void GameInfoScreenPlayer::CheckAndSaveUserNickName(const std::string& name, BoolCallback cb) {
    gi_.CheckAndSaveUserNickName(name, std::move(cb));
}
void GameInfoScreenPlayer::SwitchOwnerCountry(const std::string& country, BoolCallback cb) {
    gi_.SwitchOwnerCountry(country, std::move(cb));
}
void GameInfoScreenPlayer::SendComment(const std::string& text, BoolCallback cb) {
    gi_.SendComment(text, std::move(cb));
}
// Email and password are passed on by reference and not stored here. Unlike AttemptLogIn below,
// this call takes no callback.
void GameInfoScreenPlayer::SendRegistration(const std::string& email, const std::string& password) {
    gi_.SendRegistration(email, password);
}
void GameInfoScreenPlayer::AttemptLogIn(const std::string& email, const std::string& password,
                                        BoolCallback cb) {
    gi_.AttemptLogIn(email, password, std::move(cb));
}
void GameInfoScreenPlayer::RememberPassword(const std::string& email) {
    gi_.RememberPassword(email);
}
void GameInfoScreenPlayer::SwitchPassword(const std::string& email) {
    gi_.SwitchPassword(email);
}
void GameInfoScreenPlayer::ReloadGame() {
    gi_.ReloadGame();
}

// Maps a pack size to the purchase method for that pack. The amount has to match a case exactly:
// 1200 calls BuyGem1200, while 1000 falls to default and buys nothing. A new pack size needs a
// case here as well as a method on PurchaseGoogle.
void GameInfoScreenPlayer::BuyGems(int gems) {
    // The purchase component is optional: without one the request ends here, and the other methods
    // are not affected.
    if (purchases_ == nullptr) {
        return;
    }
    switch (gems) {
        case 80:
            purchases_->BuyGem80();
            break;
        case 500:
            purchases_->BuyGem500();
            break;
        case 1200:
            purchases_->BuyGem1200();
            break;
        case 2500:
            purchases_->BuyGem2500();
            break;
        case 6500:
            purchases_->BuyGem6500();
            break;
        case 14000:
            purchases_->BuyGem14000();
            break;
        // Another size is dropped and not rounded to the nearest pack, so no purchase starts that
        // the caller did not ask for.
        default:
            break;
    }
}

}  // namespace lumera
