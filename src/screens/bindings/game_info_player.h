/*
 * Declares the adapter that lets screens use the store through the ScreenPlayer interface, so they
 * can depend on that interface and not on GameInfo. The overrides come in two groups: the
 * PlayerState part and the part ScreenPlayer adds. The data lives in the store; the object keeps
 * just a reference to it and a pointer for purchases, both set in the constructor. Operations that
 * take a callback report through it and return nothing.
 */
#pragma once
// The player's state store as the screens see it: every read and operation goes straight to
// GameInfo, and gem packs to the purchase component on the main-game object.

#include "engine/ref.h"
#include "screens/screen_ports.h"

namespace lumera {

// Forward declarations are enough, since only a reference and a pointer are kept. Code that
// includes this header does not pull in the store; the .cpp includes the full types.
class GameInfo;
class PurchaseGoogle;

// Each method below the constructor is an override, so a signature changed in the interface stops
// this class from compiling until it is changed here too.
class GameInfoScreenPlayer : public ScreenPlayer {
  public:
    // info must outlive this object, which does not own it. purchases may be null, in which case
    // BuyGems does nothing and the rest still works.
    GameInfoScreenPlayer(GameInfo& info, PurchaseGoogle* purchases)
        : gi_(info), purchases_(purchases) {}

    // PlayerState.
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
    // This and FindUnit return a raw pointer that the caller does not own: do not delete it, and
    // test it for null before use.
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

    // ScreenPlayer.
    const std::string& UserNickname() const override;
    const std::string& LoggedInEmail() const override;
    const std::string& currentQuestReward() const override;
    int BatteryLife() const override;
    int RemainingBatteryRefillTime() const override;
    int DailyPrizeTimer() const override;
    // This accessor and the container and timer accessors after it return references to the
    // store's own data, not copies, and so are not const: a write through one is a write to the
    // store. The references are usable only as long as the GameInfo exists.
    InsertionMap<std::string, CityPtr>& UserCities() override;
    InsertionMap<std::string, std::vector<BuildingPtr>>& PurchasedBuildings() override;
    InsertionMap<std::string, UnitPtr>& UserUnits() override;
    InsertionMap<std::string, AttackLogPtr>& AttackResultsLog() override;
    InsertionMap<std::string, ActiveQuestDetails>& ActiveQuests() override;
    ScreenTimers& UpgradingBuildings() override;
    ScreenTimers& CitiesProductions() override;
    ScreenTimers& CitiesUnitsUpgrades() override;
    ScreenTimers& CitiesShield() override;
    // The action is taken by value and moved on to the store, which decides when it runs.
    void QueueDeferredAction(Action action) override;
    void PurchaseBuilding(BuildingPtr building, BoolCallback callback) override;
    void RemoveBuilding(BuildingPtr building, CityPtr city, BoolCallback callback) override;
    void StartUpgradingBuilding(BuildingPtr building, BoolCallback callback) override;
    void FinishUpgradeWithGems(BuildingPtr building, BoolCallback callback) override;
    void PurchaseShield(const std::string& shieldType, BoolCallback callback) override;
    void ActivateShield(CityPtr city, const std::string& shieldType,
                        BoolCallback callback) override;
    void SwitchCityName(CityPtr city, const std::string& name, BoolCallback callback) override;
    void SetCityProduction(CityPtr city, const std::string& type, float seconds, float amount,
                           BoolCallback callback) override;
    void FinishCityProduction(CityPtr city, BoolCallback callback) override;
    void FinishCityProductionWithGems(CityPtr city, BoolCallback callback) override;
    void CancelCityProduction(CityPtr city, BoolCallback callback) override;
    void SetUnitsUpgrade(CityPtr city, const std::string& unitType, float seconds,
                         BoolCallback callback) override;
    void CancelUnitsUpgrade(CityPtr city, BoolCallback callback) override;
    void FinishUnitUpgradeWithGems(CityPtr city, BoolCallback callback) override;
    void AssignNewQuest(const std::string& lastQuest, const std::string& newQuest,
                        BoolCallback callback) override;
    void ClaimDailyPrizeReward() override;
    void PlayVideoAd(const std::string& type) override;
    void RequestRankingPercentile(RankPercentileCallback callback) override;
    void RequestUserRanking(RankingCallback callback) override;
    void RequestWorldRanking(int page, RankingCallback callback) override;
    void DeleteUserAttackLog(const std::string& logId, BoolCallback callback) override;
    void CheckAndSaveUserNickName(const std::string& nickname, BoolCallback callback) override;
    void SwitchOwnerCountry(const std::string& country, BoolCallback callback) override;
    void SendComment(const std::string& text, BoolCallback callback) override;
    void SendRegistration(const std::string& email, const std::string& password) override;
    void AttemptLogIn(const std::string& email, const std::string& password,
                      BoolCallback callback) override;
    void RememberPassword(const std::string& email) override;
    void SwitchPassword(const std::string& email) override;
    void ReloadGame() override;
    // gems is a pack size, not a free amount: 80, 500, 1200, 2500, 6500 and 14000 are known, and
    // another number has no effect.
    void BuyGems(int gems) override;

  private:
    // Must refer to a live GameInfo for as long as the screens call in. A reference cannot be
    // reseated, so a new store needs a new object.
    GameInfo& gi_;
    // Not owned. BuyGems is its only user and tests it for null on each call.
    PurchaseGoogle* purchases_;
};

}  // namespace lumera
