#pragma once
// The tutorial's 26 steps in order. The player's progress `tutorialCompleted` counts on this
// scale: 0 to 25 is the step to run, anything above 25 means the tutorial is finished.

namespace lumera {

enum class TutorialParts {
    AssigningCountryAndNickname = 0,
    PurchasingCity = 1,
    PlacingCity = 2,
    ReturningToFirstBase = 3,
    PurchasingGoldMine = 4,
    PlacingGoldMine = 5,
    ProducingGold = 6,
    FinishWithGemsProducingGold = 7,
    CollectingGold = 8,
    PurchasingElixirMine = 9,
    PlacingElixirMine = 10,
    ProducingElixir = 11,
    FinishWithGemsProducingElixir = 12,
    CollectingElixir = 13,
    UpgradingTownHall = 14,
    FinishWithGemsUpgradingTownHall = 15,
    UpgradingGoldMine = 16,
    FinishWithGemsUpgradingGoldMine = 17,
    PurchaseBarracks = 18,
    PlaceBarracks = 19,
    ProduceUnits = 20,
    FinishWithGemsProducingUnits = 21,
    CollectUnits = 22,
    AttackADummyCity = 23,
    PurchaseTowerOne = 24,
    PlaceTowerOne = 25,
    NumberOfTypes = 26,
};

inline constexpr int kTutorialSteps = static_cast<int>(TutorialParts::NumberOfTypes);

}  // namespace lumera
