#pragma once
// The shop: the next city, buildings, gem packs from the store, gold and oil packs paid in gems,
// and shields, in four tabs. Every sale but a gem pack asks the confirmation dialog first; the
// amounts shown when it opens are what the confirmed purchase charges.

#include <string>

#include "engine/object.h"
#include "screens/screen_ports.h"
#include "screens/widgets/screen_kit.h"

namespace lumera {
namespace ui {
class Label;
}

class ShopBehaviour : public Component {
  public:
    // The next city's price is the caption of the city card's buy button, handed over as the
    // layout builds it.
    ShopBehaviour(ScreenContext context, ui::Label* cityCostText)
        : CityCostText(cityCostText), ctx(context) {}
    void OnEnable() override;

    void PurchaseACity();
    void PurchaseACityAction();
    void PurchaseABuilding(const std::string& thisBuilding);
    void PurchaseABuildingAction();
    void PurchaseGems(int GemsAmount);
    void PurchaseCoin(int coinAmount);
    void PurchaseElixir(int elixirAmount);
    void PurchaseShield(const std::string& ShieldType);
    // Rewrites the next city's price.
    void ActualizeCityCostText();

    ui::Label* CityCostText = nullptr;
    std::string selectedBuildingForPurchase;
    ScreenContext ctx;

  private:
    void EvaluateCoinPurchase(int gemCost, int coinAmount);
    void EvaluateElixirPurchase(int gemCost, int elixirAmount);
    void CloseDialog();
};

namespace screens {
Node ShopScreen(ScreenContext ctx);
}

}  // namespace lumera
