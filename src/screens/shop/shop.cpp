/*
 * Runs the shop's sales. For anything priced in gold, oil or gems, a handler checks the cost with
 * validateResourcesCost and then opens a confirmation dialog; the charge is left to that dialog's
 * callback. The callback first makes sure through its Ref that the shop still exists, then changes
 * the player's resources, hands over the goods, plays a sound and closes the dialog. Gem packs
 * skip this path and go straight to BuyGems. Pending player calls hold a sale back: the shield
 * sale asks about them on confirmation, the other dialog sales before the dialog opens.
 */
#include "screens/shop/shop.h"

#include "engine/ui/label.h"
#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/shields_catalog.h"
#include "rules/support_functions.h"

namespace lumera {

using screens::Num;

void ShopBehaviour::OnEnable() {
    // The layout builds the caption as "0", so it is the refresh on enabling that puts the real
    // price there.
    ActualizeCityCostText();
}

void ShopBehaviour::ActualizeCityCostText() {
    screens::SetText(CityCostText, Num(ctx.support.RetreiveCityPurchaseCost()));
}

void ShopBehaviour::CloseDialog() {
    // The dialog is closed through the same call that opens it: false as the first argument, with
    // no text and no callback.
    ctx.manager.SendConfirmationScreen(false, "", nullptr, true);
}

void ShopBehaviour::PurchaseACity() {
    ctx.support.PlaySingleAudio("RegularClick");
    // With a call still pending the click is heard but nothing else happens, so two purchases
    // cannot be started on top of each other from here.
    if (ctx.player.PendingCallCount() != 0) {
        return;
    }
    PurchaseACityAction();
}

void ShopBehaviour::PurchaseACityAction() {
    // Read once and captured by the callback, so the dialog's text and the charge use the same
    // number even if the city cost changes while the dialog is open.
    const int price = ctx.support.RetreiveCityPurchaseCost();
    if (!ctx.support.validateResourcesCost(price, 0, 0)) {
        return;
    }
    Ref<ShopBehaviour> self(this);
    ctx.manager.SendConfirmationScreen(
        true, "Pruchase City for " + Num(price) + " coin?",
        [self, price] {
            if (!self) {
                return;
            }
            ShopBehaviour& s = *self;
            // Costs go in as negative amounts in the order gold, oil, gems, net worth: a price of
            // 500 passes -500, 0, 0, 0.
            s.ctx.player.ModifyUserResources(-price, 0, 0, 0, s.ctx.support.WebcallResultCheck);
            // CityCount is read on confirmation and before PurchaseCity, so it does not include
            // the city being made.
            auto city = std::make_shared<CityData>(
                NewUnplacedCity(s.ctx.support.GenerateUniqueID(), s.ctx.support.GetRandomCityName(),
                                s.ctx.player.PlayerId(), s.ctx.player.CityCount()));
            s.ctx.player.PurchaseCity(city, s.ctx.support.WebcallResultCheck);
            // Has to stay behind PurchaseCity: reloaded earlier, the buttons could not take the
            // new city into account.
            s.ctx.manager.ReloadUnitPlacementButtons();
            s.ctx.support.PlaySingleAudio("BuildingPurchase");
            s.CloseDialog();
        },
        true);
}

void ShopBehaviour::PurchaseABuilding(const std::string& thisBuilding) {
    ctx.support.PlaySingleAudio("RegularClick");
    if (ctx.player.PendingCallCount() != 0) {
        return;
    }
    // The type travels to PurchaseABuildingAction in this field, so it has to be set before the
    // call. A click refused above leaves the earlier choice in place.
    selectedBuildingForPurchase = thisBuilding;
    PurchaseABuildingAction();
}

void ShopBehaviour::PurchaseABuildingAction() {
    // A type the catalog does not know ends here, with no dialog and no message.
    const auto* row = BuildingsCatalog::Find(selectedBuildingForPurchase);
    if (row == nullptr) {
        return;
    }
    // A copy, which the callback captures by value and so does not depend on the catalog row.
    const CostClass cost = row->PurchaseCost;
    if (!ctx.support.validateResourcesCost(cost.CoinAmount, cost.ElixirAmount, cost.GemAmount)) {
        return;
    }
    // One currency is named: a CoinAmount of zero or less means the building is sold for oil.
    // CoinAmount 0 with ElixirAmount 300 reads "for 300 oil?", CoinAmount 500 reads "for 500
    // coin?". The card in the layout picks its icon by the same rule.
    const std::string text =
        cost.CoinAmount <= 0
            ? "Pruchase " + row->BuildingName + " for " + Num(cost.ElixirAmount) + " oil?"
            : "Pruchase " + row->BuildingName + " for " + Num(cost.CoinAmount) + " coin?";
    Ref<ShopBehaviour> self(this);
    ctx.manager.SendConfirmationScreen(
        true, text,
        [self, cost] {
            if (!self) {
                return;
            }
            ShopBehaviour& s = *self;
            s.ctx.player.ModifyUserResources(-cost.CoinAmount, -cost.ElixirAmount, -cost.GemAmount,
                                             0, s.ctx.support.WebcallResultCheck);
            auto building = std::make_shared<BuildingData>(NewPurchasedBuilding(
                s.ctx.support.GenerateUniqueID(), s.selectedBuildingForPurchase));
            s.ctx.player.PurchaseBuilding(building, s.ctx.support.WebcallResultCheck);
            s.ctx.manager.ReloadUnitPlacementButtons();
            s.ctx.support.PlaySingleAudio("BuildingPurchase");
            s.CloseDialog();
        },
        true);
}

void ShopBehaviour::PurchaseGems(int GemsAmount) {
    ctx.support.PlaySingleAudio("RegularClick");
    // These sizes must match the gem cards that ResourcesTab builds. Another amount gives the
    // click sound and nothing more.
    switch (GemsAmount) {
        case 80:
        case 500:
        case 1200:
        case 2500:
        case 6500:
        case 14000:
            ctx.player.BuyGems(GemsAmount);
            break;
        default:
            break;
    }
}

namespace {
// Gives the gem price of a gold or oil pack, or 0 for a size that is not sold, which the callers
// take as a refusal. The cards show prices from their own lists in the layout, so a change here
// must be made there too.
int PackGemPrice(int amount) {
    return amount == 5000 ? 10 : amount == 60000 ? 100 : amount == 800000 ? 1000 : 0;
}
}  // namespace

void ShopBehaviour::PurchaseCoin(int coinAmount) {
    ctx.support.PlaySingleAudio("RegularClick");
    // The button passes only the pack size: 60000 finds a price of 100 and goes on, while 7000
    // finds 0 and stops.
    if (const int price = PackGemPrice(coinAmount); price > 0) {
        EvaluateCoinPurchase(price, coinAmount);
    }
}

void ShopBehaviour::PurchaseElixir(int elixirAmount) {
    ctx.support.PlaySingleAudio("RegularClick");
    // Oil uses the same table as gold, so equal sizes cost the same gems.
    if (const int price = PackGemPrice(elixirAmount); price > 0) {
        EvaluateElixirPurchase(price, elixirAmount);
    }
}

void ShopBehaviour::EvaluateCoinPurchase(int gemCost, int coinAmount) {
    if (!ctx.support.validateResourcesCost(0, 0, gemCost) || ctx.player.PendingCallCount() != 0) {
        return;
    }
    Ref<ShopBehaviour> self(this);
    ctx.manager.SendConfirmationScreen(
        true, "Pruchase " + Num(coinAmount) + "gold for " + Num(gemCost) + " gems?",
        [self, gemCost, coinAmount] {
            if (!self) {
                return;
            }
            // One call settles both sides of the trade: the 5000 pack adds 5000 gold and takes 10
            // gems, so no separate delivery follows.
            self->ctx.player.ModifyUserResources(coinAmount, 0, -gemCost, 0,
                                                 self->ctx.support.WebcallResultCheck);
            self->ctx.support.PlaySingleAudio("CoinsPurchase");
            self->CloseDialog();
        },
        true);
}

void ShopBehaviour::EvaluateElixirPurchase(int gemCost, int elixirAmount) {
    if (!ctx.support.validateResourcesCost(0, 0, gemCost) || ctx.player.PendingCallCount() != 0) {
        return;
    }
    Ref<ShopBehaviour> self(this);
    ctx.manager.SendConfirmationScreen(
        true, "Pruchase " + Num(elixirAmount) + "oil for " + Num(gemCost) + " gems?",
        [self, gemCost, elixirAmount] {
            if (!self) {
                return;
            }
            // Oil is the second amount: the 60000 pack passes 0, 60000, -100, 0.
            self->ctx.player.ModifyUserResources(0, elixirAmount, -gemCost, 0,
                                                 self->ctx.support.WebcallResultCheck);
            self->ctx.support.PlaySingleAudio("OilPurchase");
            self->CloseDialog();
        },
        true);
}

void ShopBehaviour::PurchaseShield(const std::string& ShieldType) {
    ctx.support.PlaySingleAudio("RegularClick");
    const ShieldsDetails* row = ShieldsCatalog::Find(ShieldType);
    if (row == nullptr) {
        return;
    }
    const CostClass cost = row->ShieldCost;
    if (!ctx.support.validateResourcesCost(cost.CoinAmount, cost.ElixirAmount, cost.GemAmount)) {
        return;
    }
    // The dialog names the shield bought.
    const std::string what = ShieldType == "1WeekShield" ? "1 week shield" : "1 day shield";
    // The callback runs after this method has returned, so it holds its own copy of ShieldType;
    // the parameter is only a reference to the caller's string.
    Ref<ShopBehaviour> self(this);
    ctx.manager.SendConfirmationScreen(
        true, "Pruchase " + what + " for " + Num(cost.GemAmount) + " gems?",
        [self, cost, ShieldType] {
            // Pending calls are tested at this point and not on the click, so a call begun while
            // the dialog was open also stops the charge.
            if (!self || self->ctx.player.PendingCallCount() != 0) {
                return;
            }
            ShopBehaviour& s = *self;
            s.ctx.player.ModifyUserResources(-cost.CoinAmount, -cost.ElixirAmount, -cost.GemAmount,
                                             0, s.ctx.support.WebcallResultCheck);
            s.ctx.player.PurchaseShield(ShieldType, s.ctx.support.WebcallResultCheck);
            s.ctx.support.PlaySingleAudio("ShieldPurchase");
            s.CloseDialog();
        },
        true);
}

}  // namespace lumera
