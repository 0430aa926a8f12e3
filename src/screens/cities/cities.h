#pragma once
// The empire's two screens: the cities list (a row per placed city, its timers ticking once a
// second, a tap flies the camera there) and the placement bar (bought buildings and cities to
// place, or during a battle the units to deploy).

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "screens/screen_ports.h"
#include "screens/widgets/screen_kit.h"

namespace lumera {
namespace ui {
class Image;
class Label;
}  // namespace ui

// A city row's controls, handed over as the row is built.
struct CityButtonParts {
    ui::Label *CityNameText = nullptr, *CityLevelText = nullptr, *ShieldText = nullptr,
              *RemainingProductionText = nullptr, *RemainingUnitUpgradeText = nullptr,
              *RemainingUpgradeText = nullptr;
    ui::Image *CityImage = nullptr, *ProductionImage = nullptr, *UnitUpgradeImage = nullptr,
              *ProductionFill = nullptr, *UnitUpgradeFill = nullptr, *UpgradeFill = nullptr;
    GameObject *ProductionPart = nullptr, *UnitUpgradePart = nullptr, *UpgradePart = nullptr,
               *collectImage = nullptr;
};

class CityButtonBehaviour : public Component, public CityButtonParts {
  public:
    explicit CityButtonBehaviour(const CityButtonParts& parts) : CityButtonParts(parts) {}
    std::string cityId, townHallId;
};

class CitiesCanvasBehaviour : public Component {
  public:
    // `rows`: the list's content, which the rows are built under.
    CitiesCanvasBehaviour(ScreenContext context, GameObject* rows)
        : CitiesButtonsParent(rows), ctx(context) {}
    void OnEnable() override;

    void ReloadCitiesButtons();
    Routine ActualizeButtonsUI();

    GameObject* CitiesButtonsParent = nullptr;
    std::vector<Ref<GameObject>> SummonedButtons;
    InsertionMap<std::string, CityButtonBehaviour*> ActiveButtonsForUI;
    ScreenContext ctx;
};

class PurchaseBuildingButtonBehaviour : public Component {
  public:
    ui::Image* image = nullptr;
    Color nonSpawnableColor{0.55f, 0.58f, 0.62f, 1};
    Color selectedColor{0.96f, 0.77f, 0.27f, 1};
    std::string ContainedBuilding;
    void CheckIfAvailableForSpawn(ScreenContext& ctx);
};

class UnitButtonBehaviour : public Component {
  public:
    ui::Image* image = nullptr;
    Color transparentColor{1, 1, 1, 0.55f};
    std::string containedUnit;
    void CheckIfAvailableForSpawn(ScreenContext& ctx);
};

class UnitsCanvasBehaviour : public Component {
  public:
    // `buttons`: the row the buttons are built in.
    UnitsCanvasBehaviour(ScreenContext context, GameObject* buttons)
        : SummonButtonsParent(buttons), ctx(context) {}
    void OnEnable() override;

    void ClearButtons();
    void ReloadButtons();
    void CheckIfSummonButtonsForSpawn();
    // Recolours every button after the selection changed.
    void RecolourAll();

    GameObject* SummonButtonsParent = nullptr;
    std::vector<Ref<GameObject>> SummonBUttons;
    ScreenContext ctx;
};

namespace screens {
Node CitiesScreen(ScreenContext ctx);
Node PlacementBar(ScreenContext ctx);
}  // namespace screens

}  // namespace lumera
