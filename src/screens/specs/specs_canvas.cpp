/*
 * Chooses which specs panel is shown for the selected building and carries out the paid actions
 * the panels ask for. The longer actions check price and pending calls, open a confirmation
 * dialog, and check ownership and timers again in its callback, as the game goes on while the
 * dialog is open. The short methods at the top change resources first and then make the player
 * call. Most of those calls take ReloadCallback, which redraws the visible panel on success or
 * reports a lost connection.
 */
#include "screens/specs/specs_canvas.h"

#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/units_catalog.h"
#include "rules/prices.h"
#include "rules/quest_rules.h"
#include "rules/support_functions.h"
#include "screens/specs/specs_panels.h"
#include "screens/widgets/screen_kit.h"

namespace lumera {

namespace {
constexpr const char* kTutorialFirst = "You need to finish tutorial first!";
}

SpecsCanvasBehaviour::SpecsCanvasBehaviour(ScreenContext context) : ctx(context) {}

// The reply may come after the canvas is gone, so the callback holds a Ref and then does nothing.
BoolCallback SpecsCanvasBehaviour::ReloadCallback() {
    Ref<SpecsCanvasBehaviour> self(this);
    return [self](bool ok) {
        if (self) {
            self->AfterWebCallReloadUI(ok);
        }
    };
}

void SpecsCanvasBehaviour::UpgradeBuilding(BuildingPtr b) {
    // Empty when there is no next upgrade for this type and level; in that case neither the charge
    // nor the upgrade happens.
    const auto price = rules::NextUpgradePrice(b->BuildingType, b->BuildingLevel);
    if (!price) {
        return;
    }
    const CostClass& cost = price->cost;
    // Costs are negated, but the net worth gain is passed as it is, because an upgrade adds to it.
    ctx.player.ModifyUserResources(-cost.CoinAmount, -cost.ElixirAmount, -cost.GemAmount,
                                   price->netWorthGain, ctx.support.WebcallResultCheck);
    ctx.player.StartUpgradingBuilding(b, ReloadCallback());
}

void SpecsCanvasBehaviour::FinishWithGems(BuildingPtr b) {
    const auto* t = Timer(ctx.player.UpgradeTimers(), b->uniqueBuildingID);
    // The timer pointer is null when no upgrade is running, so it is tested before use and the
    // remaining time then counts as 0.
    const int p = ctx.support.GetGemCostFromTime(t ? t->first : 0);
    ctx.player.ModifyUserResources(0, 0, -p, 0, ctx.support.WebcallResultCheck);
    ctx.player.FinishUpgradeWithGems(b, ReloadCallback());
}

void SpecsCanvasBehaviour::SelectCityProduction(CityPtr city, std::string type, float time,
                                                float amount, int gold, int oil) {
    // A production that costs neither gold nor oil skips the resource call; one amount other than
    // zero is enough to make it.
    if (gold != 0 || oil != 0) {
        ctx.player.ModifyUserResources(-gold, -oil, 0, 0, ctx.support.WebcallResultCheck);
    }
    ctx.player.SetCityProduction(city, type, time, amount, ReloadCallback());
}

void SpecsCanvasBehaviour::ClaimCityProduction(CityPtr city) {
    ctx.player.FinishCityProduction(city, ReloadCallback());
}

void SpecsCanvasBehaviour::SetUnitUpgrade(CityPtr city, std::string type, int gold, int oil,
                                          float time) {
    // The two calls report separately: the charge to WebcallResultCheck, the start of the research
    // to the reload callback, so the panel is redrawn on the second reply.
    ctx.player.ModifyUserResources(-gold, -oil, 0, 0, ctx.support.WebcallResultCheck);
    ctx.player.SetUnitsUpgrade(city, type, time, ReloadCallback());
}

void SpecsCanvasBehaviour::SwitchCityName(CityPtr city, std::string name) {
    ctx.player.SwitchCityName(city, name, ReloadCallback());
}

void SpecsCanvasBehaviour::OnEnable() {
    // The canvas can be enabled before the game has started; no panel is chosen then.
    if (ctx.manager.gameStarted()) {
        OpenSpecificPanel(GetPanelToOpen());
    }
}

void SpecsCanvasBehaviour::OpenSpecificPanel(UISpecsPanels thisPanel) {
    // Everything is closed first, so at most one panel is open afterwards. A key with no
    // registered panel leaves them all closed.
    for (auto& [key, panel] : panels) {
        panel->SetActive(false);
    }
    auto it = panels.find(static_cast<int>(thisPanel));
    if (it != panels.end()) {
        it->second->SetActive(true);
    }
}

UISpecsPanels SpecsCanvasBehaviour::GetPanelToOpen() const {
    const BuildingPtr b = ctx.manager.SelectedBuilding();
    // The town hall is recognised by its type alone, before the catalog is asked. A lab is
    // recognised by the flag in its row; anything else, including no selection or an unknown type,
    // falls through to the normal panel.
    if (b && b->BuildingType == kTownHallType) {
        return UISpecsPanels::UserTownHallPanel;
    }
    const auto* row = b ? BuildingsCatalog::Find(b->BuildingType) : nullptr;
    if (row && row->ScienceLab) {
        return UISpecsPanels::UserSciencePanel;
    }
    return UISpecsPanels::UserNormalPanel;
}

void SpecsCanvasBehaviour::ReloadAllSPecsPanels() {
    // The keys are UISpecsPanels values as integers, the same ones OpenSpecificPanel looks up. A
    // panel registered under another number would not be refreshed until it is added here.
    for (int key : {0, 1, 2}) {
        auto it = panels.find(key);
        // Hidden panels are skipped, so a reply redraws only what the player is looking at.
        if (it == panels.end() || !it->second->activeInHierarchy()) {
            continue;
        }
        if (auto* p = it->second->GetComponent<SpecsPanel>()) {
            p->SetDisplayBuildingInfoData();
        }
    }
}

void SpecsCanvasBehaviour::AfterWebCallReloadUI(bool result) {
    if (result) {
        ReloadAllSPecsPanels();
    } else {
        ctx.manager.ConnectionLostUI();
    }
}

void SpecsCanvasBehaviour::CloseDialog() {
    ctx.manager.SendConfirmationScreen(false, "", nullptr, true);
}

CityPtr SpecsCanvasBehaviour::OwnCity(const std::string& cityId) const {
    auto& cities = ctx.player.PlayerCities();
    auto it = cities.find(cityId);
    // Null means the player does not own the city, which callers use as their ownership test.
    return it == cities.end() ? nullptr : it->second;
}

bool SpecsCanvasBehaviour::BuildingStillOwned(const BuildingPtr& building) const {
    const CityPtr city = building ? OwnCity(building->ParentCityUniqueID) : nullptr;
    if (!city) {
        return false;
    }
    for (const BuildingPtr& b : city->ContainedBuildings) {
        // Compared by id and not by pointer, so a building still counts as owned if its object has
        // been replaced by another with the same id. Empty slots in the list are passed over.
        if (b && b->uniqueBuildingID == building->uniqueBuildingID) {
            return true;
        }
    }
    return false;
}

// Returns a pointer into the timer map, or null without an entry. It is good only while the entry
// stays there, so the dialog callbacks look it up again and do not capture it. The first number of
// the pair is the time left.
const std::pair<float, float>* SpecsCanvasBehaviour::Timer(ScreenTimers& timers,
                                                           const std::string& id) {
    auto it = timers.find(id);
    return it == timers.end() ? nullptr : &it->second;
}

// Runs its checks from price to tutorial to pending calls, and opens the dialog only when all
// pass. The actual charge is in UpgradeBuilding.
void SpecsCanvasBehaviour::UpgradeBuildingAction(BuildingPtr thisBuilding, int lvlForTutorial) {
    ctx.support.PlaySingleAudio("RegularClick");
    const auto* row = BuildingsCatalog::Find(thisBuilding->BuildingType);
    const auto upgrade =
        rules::NextUpgradePrice(thisBuilding->BuildingType, thisBuilding->BuildingLevel);
    if (row == nullptr || !upgrade) {
        return;
    }
    const CostClass* cost = &upgrade->cost;
    if (!ctx.support.validateResourcesCost(cost->CoinAmount, cost->ElixirAmount, cost->GemAmount)) {
        return;
    }
    const int progress = ctx.player.TutorialProgress();
    // Up to step 25 only the upgrade meant for the current step is let through. At progress 10 a
    // call with lvlForTutorial 10 passes and one with 12 gets the warning; from 26 on the number
    // no longer matters.
    if (progress <= 25 && progress != lvlForTutorial) {
        ctx.manager.SpawnWarningMessage(3, kTutorialFirst);
        return;
    }
    if (ctx.player.PendingCallCount() != 0) {
        return;
    }
    // Oil is named when there is any, otherwise gold: ElixirAmount 0 with CoinAmount 400 reads
    // "400 gold?".
    const std::string price = cost->ElixirAmount > 0 ? std::to_string(cost->ElixirAmount) + " oil?"
                                                     : std::to_string(cost->CoinAmount) + " gold?";
    Ref<SpecsCanvasBehaviour> self(this);
    ctx.manager.SendConfirmationScreen(
        true, "Upgrade " + row->BuildingName + " for " + price,
        [self, thisBuilding] {
            if (!self) {
                return;
            }
            SpecsCanvasBehaviour& s = *self;
            // A building sold, lost or already upgrading meanwhile is not charged for.
            if (!s.BuildingStillOwned(thisBuilding) ||
                s.ctx.player.UpgradeTimers().contains(thisBuilding->uniqueBuildingID)) {
                s.CloseDialog();
                return;
            }
            // Kept from before the upgrade call, so the town hall quest gets the level the
            // building started from whatever that call does to it.
            const int level = thisBuilding->BuildingLevel;
            s.UpgradeBuilding(thisBuilding);
            s.ctx.support.PlaySingleAudio("UpgradeBuilding");
            s.CloseDialog();
            s.ctx.support.CheckIfAddPointsToQuests(
                {"UpgradeBuildings30", "UpgradeBuildings60", "Upgradebuildings100"}, 1);
            s.ctx.support.AddToQuestPointsTownHallUpgrade(thisBuilding->BuildingType, level);
        },
        true);
}

void SpecsCanvasBehaviour::FinishUpgradingWithGems(BuildingPtr thisBuilding) {
    ctx.support.PlaySingleAudio("RegularClick");
    const auto* t = Timer(ctx.player.UpgradeTimers(), thisBuilding->uniqueBuildingID);
    // No timer means no upgrade to finish, so the click ends here.
    if (t == nullptr) {
        return;
    }
    // The gem price follows from the time left, so it falls due to be worked out at the click and
    // not when the panel is drawn.
    const int p = ctx.support.GetGemCostFromTime(t->first);
    if (!ctx.support.validateResourcesCost(0, 0, p) || ctx.player.PendingCallCount() != 0) {
        return;
    }
    // A type missing from the catalog does not stop the sale; the dialog then shows the type
    // itself.
    const auto* row = BuildingsCatalog::Find(thisBuilding->BuildingType);
    Ref<SpecsCanvasBehaviour> self(this);
    ctx.manager.SendConfirmationScreen(
        true,
        "Finish upgrade of " + (row ? row->BuildingName : thisBuilding->BuildingType) + " for " +
            std::to_string(p) + " gems?",
        [self, thisBuilding] {
            if (!self) {
                return;
            }
            SpecsCanvasBehaviour& s = *self;
            const auto* timer = Timer(s.ctx.player.UpgradeTimers(), thisBuilding->uniqueBuildingID);
            // The upgrade finished (or the building went) while the dialog was open.
            if (timer == nullptr || timer->first <= 0 || !s.BuildingStillOwned(thisBuilding)) {
                s.CloseDialog();
                return;
            }
            // Comes after the checks above because FinishWithGems makes none of its own.
            s.FinishWithGems(thisBuilding);
            s.ctx.support.PlaySingleAudio("GemsFinish");
            s.CloseDialog();
        },
        true);
}

// Sells the rest of a city's production time for gems. The price is fixed at the click and
// captured, so the player pays what the dialog said although the timer has run on since.
void SpecsCanvasBehaviour::FinishCityProductionWithGems(CityPtr thisCity) {
    ctx.support.PlaySingleAudio("RegularClick");
    const auto* t = Timer(ctx.player.ProductionTimers(), thisCity->uniqueCityID);
    if (t == nullptr) {
        return;
    }
    const int p = ctx.support.GetGemCostFromTime(t->first);
    if (!ctx.support.validateResourcesCost(0, 0, p) || ctx.player.PendingCallCount() != 0) {
        return;
    }
    Ref<SpecsCanvasBehaviour> self(this);
    ctx.manager.SendConfirmationScreen(
        true,
        "Finish production of " + thisCity->CurrentProduction + " for " + std::to_string(p) +
            " gems?",
        [self, thisCity, p] {
            if (!self) {
                return;
            }
            SpecsCanvasBehaviour& s = *self;
            const auto* timer = Timer(s.ctx.player.ProductionTimers(), thisCity->uniqueCityID);
            // No entry or no time left means the production ended by itself, and there is nothing
            // to sell. A city lost meanwhile is not charged for either.
            if (timer == nullptr || timer->first <= 0 || !s.OwnCity(thisCity->uniqueCityID)) {
                s.CloseDialog();
                return;
            }
            // The gems are taken before the production is finished, the same order as in the other
            // gem actions.
            s.ctx.player.ModifyUserResources(0, 0, -p, 0, s.ctx.support.WebcallResultCheck);
            s.ctx.player.FinishCityProductionWithGems(thisCity, s.ctx.support.WebcallResultCheck);
            s.ctx.support.PlaySingleAudio("GemsFinish");
            s.CloseDialog();
        },
        true);
}

// The research panel's finish button leads here with the city it was showing. The steps are those
// of finishing production, but with the research timers.
void SpecsCanvasBehaviour::FinishUnitUpgradeWithGems(CityPtr thisCity) {
    ctx.support.PlaySingleAudio("RegularClick");
    const auto* t = Timer(ctx.player.ResearchTimers(), thisCity->uniqueCityID);
    if (t == nullptr) {
        return;
    }
    const int p = ctx.support.GetGemCostFromTime(t->first);
    if (!ctx.support.validateResourcesCost(0, 0, p) || ctx.player.PendingCallCount() != 0) {
        return;
    }
    // Used only for the dialog's text; an unknown unit is shown by its id.
    const auto* unit = UnitsCatalog::Find(thisCity->CurrentIdUnitUpgrade);
    Ref<SpecsCanvasBehaviour> self(this);
    ctx.manager.SendConfirmationScreen(
        true,
        "Finish upgrade of " + (unit ? unit->UnitName : thisCity->CurrentIdUnitUpgrade) + " for " +
            std::to_string(p) + " gems?",
        [self, thisCity, p] {
            if (!self) {
                return;
            }
            SpecsCanvasBehaviour& s = *self;
            const auto* timer = Timer(s.ctx.player.ResearchTimers(), thisCity->uniqueCityID);
            // The same three conditions as for production, tested against the timers at
            // confirmation.
            if (timer == nullptr || timer->first <= 0 || !s.OwnCity(thisCity->uniqueCityID)) {
                s.CloseDialog();
                return;
            }
            s.ctx.player.ModifyUserResources(0, 0, -p, 0, s.ctx.support.WebcallResultCheck);
            // The reload callback redraws the open panel after the reply, so the science panel can
            // go back to its idle state.
            s.ctx.player.FinishUnitUpgradeWithGems(thisCity, s.ReloadCallback());
            s.ctx.support.PlaySingleAudio("GemsFinish");
            s.CloseDialog();
        },
        true);
}

}  // namespace lumera
