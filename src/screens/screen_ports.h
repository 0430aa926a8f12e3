#pragma once
// What the screens need of the player's state store and of the main-scene manager, under their
// own names. The store and the manager implement these (the game binds them when the main scene
// starts), so the screens can be built, drawn and tested with a stand-in for either.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/ordered_map.h"
#include "engine/render.h"
#include "map/map_types.h"
#include "rules/map_services.h"
#include "rules/player_state.h"
#include "rules/records.h"

namespace lumera {

class SupportFunctions;
namespace ui {
class Image;
}

// A timer: (remaining seconds, total seconds), keyed by city or building id.
using ScreenTimers = InsertionMap<std::string, std::pair<float, float>>;
using RankingCallback = std::function<void(bool, std::vector<RankingItemSpecs>, std::int32_t)>;
using RankPercentileCallback = std::function<void(bool, std::int32_t, std::int32_t)>;
using Action = std::function<void()>;

class ScreenPlayer : public PlayerState {
  public:
    // The player.
    virtual const std::string& UserNickname() const = 0;
    virtual const std::string& LoggedInEmail() const = 0;
    virtual const std::string& currentQuestReward() const = 0;
    virtual int BatteryLife() const = 0;
    virtual int RemainingBatteryRefillTime() const = 0;
    virtual int DailyPrizeTimer() const = 0;

    // Collections, walked in insertion order.
    virtual InsertionMap<std::string, CityPtr>& UserCities() = 0;
    virtual InsertionMap<std::string, std::vector<BuildingPtr>>& PurchasedBuildings() = 0;
    virtual InsertionMap<std::string, UnitPtr>& UserUnits() = 0;
    virtual InsertionMap<std::string, AttackLogPtr>& AttackResultsLog() = 0;
    virtual InsertionMap<std::string, ActiveQuestDetails>& ActiveQuests() = 0;
    virtual ScreenTimers& UpgradingBuildings() = 0;
    virtual ScreenTimers& CitiesProductions() = 0;
    virtual ScreenTimers& CitiesUnitsUpgrades() = 0;
    virtual ScreenTimers& CitiesShield() = 0;

    // DictionariesModifyingActions: runs after every object's per-frame work, in order.
    virtual void QueueDeferredAction(Action action) = 0;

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

    // Quests, rewards, the leaderboard and the attack log.
    virtual void AssignNewQuest(const std::string& lastQuest, const std::string& newQuest,
                                BoolCallback callback) = 0;
    virtual void ClaimDailyPrizeReward() = 0;
    virtual void PlayVideoAd(const std::string& type) = 0;
    virtual void RequestRankingPercentile(RankPercentileCallback callback) = 0;
    virtual void RequestUserRanking(RankingCallback callback) = 0;
    virtual void RequestWorldRanking(int page, RankingCallback callback) = 0;
    virtual void DeleteUserAttackLog(const std::string& logId, BoolCallback callback) = 0;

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

// Scene values the screens read.
struct ScreenValues {
    float BuildingSoldCashBack = 0.5f;
    int tutorialForCityAttack = 23;
    int tutorialForGoldProduction = 6;
    int tutorialForElixirProduction = 11;
    int tutorialForUnitProduction = 20;
    int tutorialForTownHallUpgrade = 14;
    int tutorialFOrGoldMineUpgrade = 16;
    float RouletteVideoPrizeModifier = 1;
    int RouletteWheelVideoPrizeOdds = 10;
    int MaxLenghtForNicknames = 11;
};

class ScreenManager : public MapServices {
  public:
    virtual bool gameStarted() const = 0;
    virtual const ScreenValues& screenValues() const = 0;

    // Registration with the screen switch; each key names one object.
    virtual void RegisterScreen(UIScreenType key, GameObject* screen) = 0;
    virtual void RegisterShopPanel(UIShopPanels key, GameObject* panel) = 0;
    virtual void RegisterSettingsPanel(UISettingsPanels key, GameObject* panel) = 0;
    virtual void RegisterSpecsPanel(UISpecsPanels key, GameObject* panel) = 0;
    // The single screens: unit card, building card, wheel, sign-in, registration, and the three
    // status screens.
    enum class Single {
        UnitCard,
        BuildingCard,
        Wheel,
        LogIn,
        Register,
        WaitingForServer,
        ConnectionLost,
        AnotherLogin
    };
    virtual void RegisterSingle(Single key, GameObject* screen) = 0;
    // The shop's tab images and the settings' tab images, highlighted by their binders.
    virtual void RegisterTabImages(bool shop, std::vector<ui::Image*> images) = 0;

    // The screen switch.
    virtual void OpenPanel(UIScreenType screen) = 0;
    virtual void CloseALlPanels() = 0;
    virtual void OpenShopPanel(UIShopPanels panel) = 0;
    virtual void OpenSettingsPanel(UISettingsPanels panel) = 0;
    virtual void OpenCloseUnitDetailsScreen(bool shown, const std::string& unitType) = 0;
    virtual void OpenCloseBuildingDetailsScreen(bool shown, const std::string& buildingType) = 0;
    virtual void OpenCloseLoginScreen(bool shown) = 0;
    virtual void OpenCloseRegisterScreen(bool shown) = 0;
    virtual void OpenCLosePrizeWheel(bool shown) = 0;
    virtual void TurnOffPrizeReward() = 0;
    virtual void SendConfirmationScreen(bool shown, const std::string& text, Action action,
                                        bool closeButtonState) = 0;

    // The map.
    virtual BuildingPtr SelectedBuilding() const = 0;
    // level0CacheSpawnedCities: another player's city near the camera, or null.
    virtual CityPtr NearbyCity(const std::string& cityId) const = 0;
    // The practice city of the tutorial's attack step, or null.
    virtual CityPtr PracticeCity() const = 0;
    virtual void MoveCamToCity(const CityData& city, bool autofocus) = 0;
    virtual void RequestAttackOnCity(const CityPtr& city, int cost) = 0;
    virtual void SelecteABuidlingForSpawn(const std::string& type) = 0;
    virtual void SelectUnitForSpawn(const std::string& type) = 0;
    // Rebuilds the placement bar, when it is open, once no service call is pending.
    virtual void ReloadUnitPlacementButtons() = 0;
    virtual const std::string& SelectedButtonStringForBUildingSpawn() const = 0;
    virtual const std::string& SelectedUnitButtonForAttackUnitSpawn() const = 0;
    // UserScienceLabs: drops the lab from its city's entry and tells whether the entry is now
    // empty (the entry is then removed).
    virtual bool RemoveScienceLab(const std::string& cityId, const std::string& labId) = 0;
    // The answer of a change to the attack log: on success the log and its HUD count are
    // rebuilt.
    virtual void AfterSaveAttackLogEntryCall(bool result) = 0;
    // The player's city labels on the map show the nickname again.
    virtual void RefreshCityLabels(const std::string& nickname) = 0;

    // Settings.
    virtual bool showCacheTiles() const = 0;
    virtual void SetShowCacheTiles(bool shown) = 0;  // off also removes the shown tiles
    virtual float MusicVolume() const = 0;
    virtual float EffectsVolume() const = 0;
    virtual void setMainMusicVolume(float volume) = 0;
    virtual void setSFXvolume(float volume) = 0;
    virtual void StorePreference(const std::string& key, float value) = 0;

    // Pictures by registry ("allBuildingImages", "allProductionImages", ...), key and index.
    virtual SpritePtr Picture(const std::string& registry, const std::string& key,
                              int index = 0) const = 0;
    virtual SpritePtr Flag(const std::string& country) const = 0;
    // The country names the settings offer.
    virtual std::vector<std::string> Countries() const = 0;
};

// Everything a screen reaches.
struct ScreenContext {
    ScreenPlayer& player;
    ScreenManager& manager;
    SupportFunctions& support;
};

}  // namespace lumera
