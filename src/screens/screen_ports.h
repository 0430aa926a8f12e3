#pragma once
// What the screens need of the main-scene manager, under its own names, beside the store's
// ScreenPlayer (state/store_ports.h). The manager and the store implement these (the game binds
// them when the main scene starts), so the screens can be built, drawn and tested with a
// stand-in for either.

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
#include "rules/records.h"
#include "state/store_ports.h"

namespace lumera {

class SupportFunctions;
namespace ui {
class Image;
}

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
