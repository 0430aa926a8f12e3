#pragma once
// The three panels of the specifications screen. Each redraws itself completely when shown and
// when the screen asks, decides by itself whether it shows the player's own building or another
// player's, and shares the upgrade section: price, duration, lock text, countdown, bar and the
// finish-with-gems button.

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "screens/screen_ports.h"

namespace lumera {
namespace ui {
class Button;
class Image;
class Label;
class Slider;
}  // namespace ui

class SpecsCanvasBehaviour;

// One production row of the town-hall panel.
class CheckIfAvailableToProduce : public Component {
  public:
    std::string productionType;
    void Awake() override;
    // Locks the row when the city has no producer, else shows what the fraction costs and gives.
    void CheckIfAvaiableForProduction(const CityData& city, float fraction, ScreenContext& ctx);

  private:
    ui::Label* priceText_ = nullptr;
    ui::Image* priceIcon_ = nullptr;
    ui::Label* detailText_ = nullptr;
    ui::Label* lockText_ = nullptr;
    ui::Button* button_ = nullptr;
};

// One research row of the science-lab panel.
class CheckIfAvailableToUpgrade : public Component {
  public:
    std::string unitType;
    std::string UpgradeSound;
    void Awake() override;
    void CheckIfAvaiableForUpgrade(const CityData& city, ScreenContext& ctx);

  private:
    ui::Label* priceText_ = nullptr;
    ui::Label* levelText_ = nullptr;
    ui::Label* lockText_ = nullptr;
    ui::Button* button_ = nullptr;
};

class SpecsPanel : public Component {
  public:
    SpecsPanel(ScreenContext context, int upgradeStepGate, bool levelGate);
    void Awake() override;
    void OnEnable() override;

    virtual void SetDisplayBuildingInfoData() = 0;
    void ReloadPanelInfo() { SetDisplayBuildingInfoData(); }
    // Sale callback: every screen closes once the building is gone.
    void ReloadPanelInforAfterWebcall(bool result);

    BuildingPtr thisBuilding;
    CityPtr thisCity;

  protected:
    SpecsCanvasBehaviour* screen() const;
    // The picture, and the statistics of the building at its level into four labels.
    void ShowPicture();
    void ShowStatistics(const std::string& prefix);
    // The card's name and description (the town-hall and science-lab panels).
    void ShowCard();
    // The upgrade section for a building of the player's own city.
    void RebuildUpgradeSection(int tutorialStep);
    void HideUpgradeControls();
    Routine reduceUpgradeTimer(float maxBracket, BuildingPtr building);
    // The sale with its confirmation; `labSale` follows the science lab's rules.
    void WireSellButton(bool labSale);
    // Starts a countdown in place of any of the same name the last redraw started.
    void Restart(const std::string& name, Routine routine);
    bool Refused();  // the tutorial gate for sales and cancellations

    ScreenContext ctx;
    int upgradeStep_;
    bool levelGate_;
    ui::Image* BuildingImage = nullptr;
    ui::Button* UpgradeButton = nullptr;
    ui::Label* upgradeCostText = nullptr;
    ui::Image* UpgradeCostImage = nullptr;
    GameObject* UpgradeCostPart = nullptr;
    GameObject* durationBox = nullptr;
    ui::Label* durationText = nullptr;
    ui::Label* levelUpUpgradeText = nullptr;
    ui::Label* upgradingTimerText = nullptr;
    GameObject* UpgradingBar = nullptr;
    ui::Image* upgradingFill = nullptr;
    ui::Label* FinishWithGemsText = nullptr;
    ui::Button* FinishUpgradeWithGemsButton = nullptr;
    ui::Button* sellBuildingButton = nullptr;
    GameObject* ResourcesSpecsPanelCanvas = nullptr;
    GameObject* UserCity = nullptr;
    GameObject* EnemyCity = nullptr;
};

class NormalPanelBehaviour : public SpecsPanel {
  public:
    explicit NormalPanelBehaviour(ScreenContext context);
    void SetDisplayBuildingInfoData() override;
};

class TownHallPanelBehaviour : public SpecsPanel {
  public:
    explicit TownHallPanelBehaviour(ScreenContext context);
    void Awake() override;
    void SetDisplayBuildingInfoData() override;

    void SelectProductionElementForCity(const std::string& type);
    void SetUserSelectedProductionAmount(ui::Slider* slider);
    void ClaimProductionReward();
    void CancelProduction();
    void ActivateShield(const std::string& shieldType);
    void OpenKeyboardForCityNameChange();
    void AttackEnemyCity(CityPtr city, int cost);
    void ReloadPanelInfoAfterShield(bool result);

    bool claimProductionAvailable = false;
    float ProductionSelectedAmount = 1;
    std::vector<CheckIfAvailableToProduce*> AllProduceButtons;

  private:
    void EnemyView();
    void OwnView();
    void ProductionSection();
    void ShieldSection();
    Routine ReduceProductionTimer(std::string cityID);
    Routine ReduceShieldTimer(std::string cityID);
    Routine OpenCityNameKeyboard();
};

class SciencePanelBehaviour : public SpecsPanel {
  public:
    explicit SciencePanelBehaviour(ScreenContext context);
    void Awake() override;
    void SetDisplayBuildingInfoData() override;

    void SelectUnitUpgradeForCity(const std::string& type);
    void CancelUnitUpgrade();

    std::vector<CheckIfAvailableToUpgrade*> AllProduceButtons;

  private:
    const struct BuildingsCatalogDetail* BuildingsCatalogRow() const;
    void ResearchSection();
    Routine ReduceUnitUpgradeTimer(std::string cityID);
};

}  // namespace lumera
