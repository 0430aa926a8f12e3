#pragma once
// The army screen (a label per unit type: name, level and stock) and the two cards: a unit type
// at the player's level with the deletion of part of the stock, and a building type at level 1.

#include <string>

#include "engine/object.h"
#include "rules/catalogs/buildings_catalog.h"
#include "screens/screen_ports.h"
#include "screens/widgets/screen_kit.h"

namespace lumera {
namespace ui {
class Label;
class Slider;
}  // namespace ui

struct UnitCountUITexts {
    std::string UnitName;  // a unit type key
    ui::Label* UnitText = nullptr;
};

class AttackCanvasBehaviour : public Component {
  public:
    explicit AttackCanvasBehaviour(ScreenContext context) : ctx(context) {}
    void Awake() override;
    void OnEnable() override;
    std::vector<UnitCountUITexts> UnitsTexts;
    InsertionMap<std::string, ui::Label*> unitsTextsDictionary;
    ScreenContext ctx;
};

class UnitDetailsCanvasBehaviour : public Component {
  public:
    explicit UnitDetailsCanvasBehaviour(ScreenContext context) : ctx(context) {}
    void Awake() override;
    void OnEnable() override { ReloadUnitInfo(); }
    void ReloadUnitInfo();
    void RecalculateDeleteUnitsCount();
    void deleteUnits();
    void AfterDeleteUnits(bool type);

    std::string thisUnit = "ASoldier";
    ui::Slider* deleteUnitsSlider = nullptr;
    int DeleteUnitsCount = 0;
    ScreenContext ctx;

  private:
    int Stock() const;
};

class BuildingDetailsCanvasBehaviour : public Component {
  public:
    explicit BuildingDetailsCanvasBehaviour(ScreenContext context) : ctx(context) {}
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
