#pragma once
// What the tutorial needs of the main-scene manager and its screens, beside the store's
// TutorialPlayer (state/store_ports.h). The tutorial calls down through these; the application
// binds them to the store and the manager, and tests bind them to small fakes.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "rules/records.h"
#include "state/store_ports.h"

namespace lumera {

// The controls the hand points at, one per hint rectangle of the tutorial. The scene answers
// with the rectangle of the control itself, so that the hand follows the layout.
enum class HandTarget {
    ShopHap,                   // the HUD's shop button
    CitiesTabHap,              // the shop's cities tab
    BuildingsTabHap,           // the shop's buildings tab
    PurchaseHap,               // the step's purchase button in the shop
    ZoomInHap,                 // the map area where the player pinches (and taps for a city)
    BuildingsHap,              // the HUD button that opens the placement bar
    BuildingSelectHap,         // the placement bar's button of the step's type, or a unit's
    PlaceHap,                  // the placement preview's confirm button
    CitiesHap,                 // the HUD's cities button
    SpecificCityHap,           // the row of the player's city in the cities list
    ProduceGoldHap,            // the town-hall panel's gold production control
    ProduceElixirHap,          // its oil production control
    ProduceUnitsHap,           // its unit production control
    FinishProductionHap,       // its finish-with-gems control
    CollectHap,                // its collect control
    UpgradeTHHap,              // the town hall's upgrade control
    FinishTHUpgradeHap,        // the town hall's finish-upgrade control
    UpgradeBuildingHap,        // the ordinary-building panel's upgrade control
    FinishUpgradeBuildingHap,  // its finish-upgrade control
    AttackCityHap,             // the enemy town-hall panel's attack control
};
inline constexpr int kHandTargetCount = 20;
const char* HandTargetName(HandTarget target);

// The screens and tabs the steps look at.
enum class TutorialScreen {
    ShopCanvas,
    CitiesPanel,     // the shop's cities tab
    BuildingsPanel,  // the shop's buildings tab
    CitiesCanvas,    // the cities list
    UnitsCanvas,     // the placement bar (units in a battle)
    SpecsCanvas,
    UserTownHallPanel,
    UserNormalPanel,
    EnemyTownHallPanel,  // the town-hall panel of a city the player may attack
};

// HUD buttons and shop purchase buttons that the tutorial switches.
enum class TutorialControl {
    ShopButton,
    LogsButton,
    UnitsButton,
    CitiesButton,
    RewardsButton,
    ArmyInfoButton,
    levelButton,
    reviveCitiesButton,
    LeaderBoardButton,
    QuestsButton,
    PurchaseCity,
    PurchaseGoldMine,
    PurchaseElixirMine,
    PurchaseBarracks,
    PurchaseTower,
};

// The tutorial's scene values, set in the main scene.
struct TutorialValues {
    double halftileCenter = 0.0125;
    float zoomForBuildingsSpawn = -4;
    float MaxLenghtForNicknames = 11;
    float cityLostCashBack = 0.5f;
    int BattleTimer = 300;
    Vec3 initialResources{3000, 1000, 50};
    Vec3 tutorialBoostResources{5000, 5000, 50};  // granted by FinishTutorial, shown at the end
    // Countries of the nickname form, after its prompt option.
    std::vector<std::string> countries;
};

// The main-scene manager and its screens, as the tutorial sees them.
class TutorialScene {
  public:
    virtual ~TutorialScene() = default;

    virtual const TutorialValues& values() const = 0;

    // Screens. Shown means active in the scene together with all its parents.
    virtual bool IsShown(TutorialScreen screen) const = 0;
    virtual void CloseALlPanels() = 0;
    virtual void SetControlShown(TutorialControl control, bool shown) = 0;
    // Every purchase button of the shop (ShopButtons).
    virtual void SetAllShopPurchasesShown(bool shown) = 0;
    // The aspect ratio of the shop's buildings area (BuildingsPartARF).
    virtual float BuildingsAreaRatio() const = 0;
    virtual void SetBuildingsAreaRatio(float ratio) = 0;
    // Where the control of a hint is on the logical screen (top left, y down), or none while it
    // is not on screen.
    virtual std::optional<Rect> HandTargetRect(HandTarget target) const = 0;
    virtual void SpawnWarningMessage(float seconds, const std::string& message) = 0;
    // The confirmation dialog: its text, what its confirm button does, whether it has a close
    // button.
    virtual void SendConfirmationScreen(const std::string& text, std::function<void()> onConfirm,
                                        bool closable) = 0;
    virtual void HideConfirmationScreen() = 0;

    // Camera and map.
    virtual double CameraZ() const = 0;
    virtual void MoveCamToCity(const CityData& city, bool autofocus) = 0;
    virtual Vec3 WorldPointOf(GeoPosition place) const = 0;
    virtual GeoPosition GeoOf(Vec3 world) const = 0;
    // The screen point of a world point on the map plane, or none when it is behind the camera.
    virtual std::optional<ScreenPoint> WorldToScreen(Vec3 world) const = 0;

    // Placement (SelectedButtonStringForBUildingSpawn, placedBuildingForTutorial, the sizes of
    // UserSpawnedCities and UserSpawnedBuildings) and the building whose panel is open.
    virtual std::string SelectedSpawnType() const = 0;
    virtual bool placedBuildingForTutorial() const = 0;
    virtual int UserSpawnedCitiesCount() const = 0;
    virtual int UserSpawnedBuildingsCount() const = 0;
    virtual BuildingPtr SelectedBuilding() const = 0;

    // The practice battle.
    virtual bool UserAttacking() const = 0;
    virtual bool SpawnUnitOnTouch() const = 0;
    // ClearCacheData(true, -1), then SpawnCity(city, ForTutorial): the city's objects join the
    // tutorial's elements.
    virtual void SpawnTrainingCity(const CityPtr& city) = 0;
    // The manager's half of the start: victory counts (19 plus one per building of the training
    // city), no building chosen for placement, UserAttacking, the camera on the city with the
    // attack limits, attackingLocation, the player's buildings hidden, BattleCanvas shown.
    virtual void BeginPracticeBattle(const CityPtr& city) = 0;
    virtual void SetBattleTimeText(const std::string& text) = 0;
    virtual void SetRemainingBattleTime(int seconds) = 0;
    // CurrentBuildingsForVictory has reached BuildingsForVictoryCount.
    virtual bool VictoryReached() const = 0;
    // The manager's half of the end: UserAttacking off, the normal camera limits, BattleCanvas
    // hidden, the training city's objects destroyed, the player's buildings shown, the deployed
    // units gone, the zoom-band view asked for, no unit selected, the placement buttons
    // refreshed.
    virtual void EndPracticeBattle() = 0;

    // FinishTutorial of the manager: every HUD button on, the overlay destroyed, the hand
    // templates released, the boost resources granted.
    virtual void FinishTutorial() = 0;
};

}  // namespace lumera
