#pragma once
// The building specifications screen: one of three panels for the tapped building, and the
// spend-and-call actions the panels share. Each spend asks the confirmation dialog first; the
// confirmed action takes the resources and calls the store, whose answer redraws the open panel
// or opens the connection-lost screen.

#include <functional>
#include <string>

#include "engine/object.h"
#include "screens/screen_ports.h"

namespace lumera {

class SpecsCanvasBehaviour : public Component {
  public:
    explicit SpecsCanvasBehaviour(ScreenContext context);

    // The six actions the panels invoke: each takes what it costs and calls the store.
    void UpgradeBuilding(BuildingPtr b);
    void FinishWithGems(BuildingPtr b);
    void SelectCityProduction(CityPtr city, std::string type, float time, float amount, int gold,
                              int oil);
    void ClaimCityProduction(CityPtr city);
    void SetUnitUpgrade(CityPtr city, std::string type, int gold, int oil, float time);
    void SwitchCityName(CityPtr city, std::string name);

    void OnEnable() override;

    void OpenSpecificPanel(UISpecsPanels thisPanel);
    UISpecsPanels GetPanelToOpen() const;
    void ReloadAllSPecsPanels();
    void AfterWebCallReloadUI(bool result);

    void UpgradeBuildingAction(BuildingPtr thisBuilding, int lvlForTutorial);
    void FinishUpgradingWithGems(BuildingPtr thisBuilding);
    void FinishCityProductionWithGems(CityPtr thisCity);
    void FinishUnitUpgradeWithGems(CityPtr thisCity);

    // Whether what a dialog was opened for is still there: the player's city, and a building
    // of one of the player's cities.
    CityPtr OwnCity(const std::string& cityId) const;
    bool BuildingStillOwned(const BuildingPtr& building) const;
    // The remaining seconds of a timer, or none when it is gone.
    static const std::pair<float, float>* Timer(ScreenTimers& timers, const std::string& id);
    // Closes the confirmation dialog.
    void CloseDialog();
    BoolCallback ReloadCallback();

    ScreenContext ctx;
    // The panels, registered by their objects.
    InsertionMap<int, GameObject*> panels;
};

}  // namespace lumera
