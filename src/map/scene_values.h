#pragma once
// The tuning values of the main scene, with the starting values the game plays with. The
// programs may override any of them before the manager wakes.

#include <string>
#include <vector>

#include "engine/math.h"

namespace lumera {

struct MapSceneValues {
    // Offset from a city's point to its town hall; half a grid cell.
    double halftileCenter = 0.0125;

    // Camera: x, y of the battle limits are the half-width and half-height of the battle pan
    // area; z, w bound the height while pinching.
    Vec4 CamLimits{0, 0, -4800, -0.6};
    Vec4 AttackCamLimits{0.15, 0.1, -2.5, -0.6};
    // Divided by the screen width at set-up, so the map stays under the finger.
    float MoveSpeed = 23.234f;
    float ZoomSpeed = 220.0f;
    float touchDurationForClick = 0.35f;  // seconds
    float DeltaForClickLimit = 0.008f;    // of the screen width, per frame
    float TimePressForMoveBuilding = 0.8f;

    // Zoom bands: band i where the height is at most entry i.
    std::vector<float> LoadViewLevelsLimits{0.0f, -8.0f, -300.0f};
    float LoadLevelDistance = 0.1f;

    // Placing.
    float zoomForBuildingsSpawn = -4.0f;
    float zoomForCamToCity = -1.3f;

    // Battle.
    float BattleTimer = 300;
    float StunTime = 2;
    double unitspawnFromCityDistance = 7 * 0.0125;
    double unitDetectionRadius = 12 * 0.0125;  // sees every wall segment from the town hall
    double unitSpeedFactor = 0.02;             // card speed -> world units a second
    double unitRangeFactor = 1.2 * 0.0125;     // card range -> world units
    double missileSpeed = 0.5;
    double towerZoneRadius = 4 * 0.0125;  // times the building's range factor

    // Economy.
    float cityLostCashBack = 0.5f;
    float BuildingSoldCashBack = 0.5f;
    Vec3 initialResources{3000, 1000, 50};
    Vec3 tutorialBoostResources{5000, 5000, 50};
    float initialShieldDuration = 3600;
    int MaxLenghtForNicknames = 11;
    float RouletteVideoPrizeModifier = 1;
    int RouletteWheelVideoPrizeOdds = 10;

    // Tutorial gates.
    std::vector<int> TutorialToMoveCamToCity{3};
    float TutorialToCLickBuildings = 6;
    int tutorialForGoldProduction = 6;
    int tutorialForElixirProduction = 11;
    int tutorialForTownHallUpgrade = 14;
    int tutorialFOrGoldMineUpgrade = 16;
    int tutorialForUnitProduction = 20;
    int tutorialForCityAttack = 23;

    // Sound.
    float MusicInitialVolume = 0.5f;
    float SFXinitialVolume = 0.8f;

    // The imagery overlay: the tile server's address template ({z}, {x}, {y}); empty: none.
    std::string tileUrl;
    Color matTileColor{1, 1, 1, 0.85f};
};

}  // namespace lumera
