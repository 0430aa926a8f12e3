#pragma once
// The army screen (a label per unit type: name, level and stock) and the two cards: a unit type
// at the player's level with the deletion of part of the stock, and a building type at level 1.

#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "rules/catalogs/buildings_catalog.h"
#include "screens/screen_ports.h"
#include "screens/widgets/screen_kit.h"

namespace lumera {
namespace ui {
class Button;
class Image;
class Label;
class Slider;
}  // namespace ui

struct UnitCountUITexts {
    std::string UnitName;  // a unit type key
    ui::Label* UnitText = nullptr;
};

class AttackCanvasBehaviour : public Component {
  public:
    // `texts`: a label per unit type, handed over as the layout builds them.
    AttackCanvasBehaviour(ScreenContext context, std::vector<UnitCountUITexts> texts)
        : UnitsTexts(std::move(texts)), ctx(context) {}
    void OnEnable() override;
    std::vector<UnitCountUITexts> UnitsTexts;
    InsertionMap<std::string, ui::Label*> unitsTextsDictionary;
    ScreenContext ctx;
};

// The unit card's controls, handed over as the layout builds them.
struct UnitCardParts {
    ui::Image* UnitImage = nullptr;
    ui::Label *UnitNameText = nullptr, *UnitInfoText = nullptr, *UnitHealth = nullptr,
              *UnitDamage = nullptr, *UnitAPS = nullptr, *UnitRange = nullptr, *UnitSpeed = nullptr,
              *unitsTrainedText = nullptr, *unitDeleteCount = nullptr;
    ui::Slider* deleteUnitsSlider = nullptr;
    ui::Button* DeleteUnitsButton = nullptr;
};

class UnitDetailsCanvasBehaviour : public Component, public UnitCardParts {
  public:
    UnitDetailsCanvasBehaviour(ScreenContext context, const UnitCardParts& parts)
        : UnitCardParts(parts), ctx(context) {}
    void Awake() override;
    void OnEnable() override { ReloadUnitInfo(); }
    void ReloadUnitInfo();
    void RecalculateDeleteUnitsCount();
    void deleteUnits();
    void AfterDeleteUnits(bool type);

    std::string thisUnit = "ASoldier";
    int DeleteUnitsCount = 0;
    ScreenContext ctx;

  private:
    int Stock() const;
};

// The building card's controls, handed over as the layout builds them.
struct BuildingCardParts {
    ui::Image* BuildingImage = nullptr;
    ui::Label *BuildingtNameText = nullptr, *BuildingInfoText = nullptr, *BuildingHealth = nullptr,
              *BuildingDamage = nullptr, *BuildingAPS = nullptr, *BuildingRange = nullptr;
};

class BuildingDetailsCanvasBehaviour : public Component, public BuildingCardParts {
  public:
    BuildingDetailsCanvasBehaviour(ScreenContext context, const BuildingCardParts& parts)
        : BuildingCardParts(parts), ctx(context) {}
    void OnEnable() override { ReloadBuildingInfo(); }
    void ReloadBuildingInfo();
    std::string thisBuilding = kTownHallType;
    ScreenContext ctx;
};

namespace screens {
Node ArmyScreen(ScreenContext ctx);
Node UnitCard(ScreenContext ctx);
Node BuildingCard(ScreenContext ctx);
}  // namespace screens

}  // namespace lumera
