#pragma once
// The three panels of the specifications screen. Each redraws itself completely when shown and
// when the screen asks, decides by itself whether it shows the player's own building or another
// player's, and shares the upgrade section: price, duration, lock text, countdown, bar and the
// finish-with-gems button.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "rules/catalogs/cost_class.h"
#include "screens/screen_ports.h"

namespace lumera {
namespace ui {
class Button;
class Image;
class Label;
class Slider;
}  // namespace ui

class SpecsCanvasBehaviour;

// The player's level of a unit type (1 for a type not held yet).
int PlayerUnitLevel(ScreenContext& ctx, const std::string& unitType);

// What a panel's countdown writes each second: the bar's fill over the total, the remaining time
// and the gem price of finishing now. Any part may be missing (a shield has only its time).
struct CountdownView {
    ui::Image* fill = nullptr;
    ui::Label* timeText = nullptr;
    ui::Label* gemsText = nullptr;
    bool blankAtZero = false;  // a finished production shows no time
};
// The remaining seconds of the timer a countdown shows, or none once it has ended.
using TimerProbe = std::function<std::optional<float>()>;

// The parts of a production or research row, handed over as the layout builds the row.
struct SpecsRowParts {
    GameObject* priceTag = nullptr;  // the price with its currency's icon
    ui::Label* priceText = nullptr;
    ui::Image* priceIcon = nullptr;
    ui::Label* detailText = nullptr;
    ui::Label* lockText = nullptr;
};

// One production row of the town-hall panel.
class CheckIfAvailableToProduce : public Component {
  public:
    std::string productionType;
    SpecsRowParts parts;
    void Awake() override;
    // Locks the row when the city has no producer, else shows what the fraction costs and gives.
    void CheckIfAvaiableForProduction(const CityData& city, float fraction, ScreenContext& ctx);

  private:
    ui::Button* button_ = nullptr;
};

// One research row of the science-lab panel.
class CheckIfAvailableToUpgrade : public Component {
  public:
    std::string unitType;
    std::string UpgradeSound;
    SpecsRowParts parts;
    void Awake() override;
    void CheckIfAvaiableForUpgrade(const CityData& city, ScreenContext& ctx);

  private:
    ui::Button* button_ = nullptr;
};

// The controls every panel shares, handed over as the layout builds them. The player's own city
// and another's (`UserCity`, `EnemyCity`) are built by the town-hall and science-lab panels only.
struct SpecsPanelParts {
    ui::Image* BuildingImage = nullptr;
    // The card's name and description, and the building's four statistics.
    ui::Label* cardName = nullptr;
    ui::Label* cardInfo = nullptr;
    ui::Label* healthText = nullptr;
    ui::Label* damageText = nullptr;
    ui::Label* apsText = nullptr;
    ui::Label* rangeText = nullptr;
    ui::Button* UpgradeButton = nullptr;
    ui::Label* upgradeCostText = nullptr;
    ui::Image* UpgradeCostImage = nullptr;
    // The price the upgrade tag shows, which its watch compares with what the player holds.
    std::shared_ptr<CostClass> shownUpgradeCost = std::make_shared<CostClass>();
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

// The progress block of a production or a research: picture, title, bar, countdown and the
// finish, cancel (and, for a production, collect) buttons.
struct ProgressParts {
    ui::Image* picture = nullptr;
    ui::Label* title = nullptr;
    ui::Label* timeText = nullptr;
    ui::Image* fill = nullptr;
    ui::Button* finish = nullptr;
    ui::Label* finishText = nullptr;
    ui::Button* cancel = nullptr;
    ui::Button* collect = nullptr;
};

// What the town-hall and science-lab panels show of the player's own city and of another's.
struct CityPanelParts {
    ui::Label* citynameText = nullptr;
    ui::Label* enemyName = nullptr;
    ui::Label* enemyInfo = nullptr;
    ProgressParts progress;
};

// The town hall's own controls: the shield, the production rows and the attack on another city.
struct TownHallParts : CityPanelParts {
    GameObject* hasShieldPart = nullptr;
    GameObject* noShieldPart = nullptr;
    ui::Label* shieldRemainingText = nullptr;
    ui::Label* dayShieldText = nullptr;
    ui::Label* weekShieldText = nullptr;
    std::vector<CheckIfAvailableToProduce*> rows;
    ui::Label* attackingCostText = nullptr;
    ui::Button* attackCityButton = nullptr;
};

// The science lab's own controls: the research rows.
struct SciencePanelParts : CityPanelParts {
    std::vector<CheckIfAvailableToUpgrade*> rows;
};

// An ordinary building's own part: what an upgrade gives.
struct NormalPanelParts {
    GameObject* About = nullptr;
    // Lays the statistics out for the player's own building (over what an upgrade gives and the
    // upgrade section) or another player's (alone beside the card).
    std::function<void(bool own)> arrange;
};

class SpecsPanel : public Component, protected SpecsPanelParts {
  public:
    // `levelGate`: the upgrade waits for the city's town hall (every panel but the town hall's).
    SpecsPanel(ScreenContext context, bool levelGate, const SpecsPanelParts& parts);
    void OnEnable() override;

    virtual void SetDisplayBuildingInfoData() = 0;
    void ReloadPanelInfo() { SetDisplayBuildingInfoData(); }
    // Redraws once the store has applied what this frame changed (its changes land at the end of
    // the frame, after a callback that reports at once).
    void ReloadAfterFrame();
    // Sale callback: every screen closes once the building is gone.
    void ReloadPanelInforAfterWebcall(bool result);
    // The part shown only in the player's own view: the upgrade section of an ordinary
    // building's panel, the city's own part of the others.
    GameObject* ownView(bool ordinary) const {
        return ordinary ? ResourcesSpecsPanelCanvas : UserCity;
    }

    BuildingPtr thisBuilding;
    CityPtr thisCity;

  protected:
    SpecsCanvasBehaviour* screen() const;
    // The picture, and the statistics of the building at its level into four labels.
    void ShowPicture();
    void ShowStatistics();
    // The card: name, level, description and statistics (the town-hall and science-lab panels).
    void ShowCard();
    void ShowCardTexts(bool shown);
    // "<name> (Level <level>)", with " - <owner>" when the city's owner is known.
    std::string BuildingTitle() const;
    // The upgrade section for a building of the player's own city.
    void RebuildUpgradeSection(int tutorialStep);
    void HideUpgradeControls();
    // The sale with its confirmation; `labSale` follows the science lab's rules.
    void WireSellButton(bool labSale);
    // Starts the countdown `name` in place of the one the last redraw started: at once and after
    // every second it writes the view of the probed timer, and `onTick` sees the remaining time;
    // when the timer ends, the panel redraws and the countdown ends.
    void StartCountdown(const std::string& name, TimerProbe probe, float total, CountdownView view,
                        std::function<void(float)> onTick = {});
    // The view of a progress block's bar, time and gem price.
    static CountdownView ViewOf(const ProgressParts& progress);
    void CloseDialog();
    bool Refused();  // the tutorial gate for sales and cancellations

    ScreenContext ctx;
    bool levelGate_;

  private:
    Routine Countdown(TimerProbe probe, float total, CountdownView view,
                      std::function<void(float)> onTick);
    Routine RedrawNextFrame();
};

class NormalPanelBehaviour : public SpecsPanel {
  public:
    NormalPanelBehaviour(ScreenContext context, const SpecsPanelParts& parts,
                         const NormalPanelParts& own);
    void SetDisplayBuildingInfoData() override;

  private:
    NormalPanelParts own_;
};

class TownHallPanelBehaviour : public SpecsPanel {
  public:
    TownHallPanelBehaviour(ScreenContext context, const SpecsPanelParts& parts,
                           const TownHallParts& own);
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

  private:
    TownHallParts own_;
    void EnemyView();
    void OwnView();
    void ProductionSection();
    void ShieldSection();
    Routine OpenCityNameKeyboard();
};

class SciencePanelBehaviour : public SpecsPanel {
  public:
    SciencePanelBehaviour(ScreenContext context, const SpecsPanelParts& parts,
                          const SciencePanelParts& own);
    void Awake() override;
    void SetDisplayBuildingInfoData() override;

    void SelectUnitUpgradeForCity(const std::string& type);
    void CancelUnitUpgrade();

  private:
    SciencePanelParts own_;
    void ResearchSection();
};

}  // namespace lumera
