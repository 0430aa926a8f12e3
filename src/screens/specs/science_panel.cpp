/*
 * Shows the panel of a science building and runs unit research for its city.
 * SetDisplayBuildingInfoData takes the selected building, stores its city in thisCity and fills
 * either the owner's view or the view of a city that is not the player's. ResearchSection then
 * draws the idle or the running state from the research timers. Starting and cancelling go through
 * a dialog whose callback checks the state again before acting, and the canvas's reload callback
 * brings the result back to the panel.
 */
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/units_catalog.h"
#include "rules/support_functions.h"
#include "screens/specs/specs_canvas.h"
#include "screens/specs/specs_panels.h"
#include "screens/widgets/screen_kit.h"

namespace lumera {

using screens::Num;
using screens::Rewire;
using screens::SetFill;
using screens::SetPicture;
using screens::SetText;
using screens::Show;

SciencePanelBehaviour::SciencePanelBehaviour(ScreenContext context, const SpecsPanelParts& parts,
                                             const SciencePanelParts& own)
    : SpecsPanel(context, true, parts), own_(own) {}

void SciencePanelBehaviour::Awake() {
    // Wired once, because CancelUnitUpgrade reads thisCity at the moment of the click. The finish
    // button captures a city and is wired anew on each refresh.
    Rewire(own_.progress.cancel, [this] { CancelUnitUpgrade(); });
}

void SciencePanelBehaviour::SetDisplayBuildingInfoData() {
    thisBuilding = ctx.manager.SelectedBuilding();
    if (!thisBuilding) {
        return;
    }
    ShowPicture();
    ShowCard();
    HideUpgradeControls();
    Show(sellBuildingButton, false);
    SpecsCanvasBehaviour* specs = screen();
    // Null when there is no canvas as well as when the player does not own the city; both lead to
    // the foreign view.
    CityPtr own = specs ? specs->OwnCity(thisBuilding->ParentCityUniqueID) : nullptr;
    if (!own) {
        // A countdown begun for a city shown earlier must not go on running behind this view.
        StopRoutine("ReduceUnitUpgradeTimer");
        StopRoutine("reduceUpgradeTimer");
        Show(EnemyCity, true);
        Show(UserCity, false);
        Show(ResourcesSpecsPanelCanvas, false);
        // From here on thisCity can be a city the player does not own. The confirm callbacks
        // therefore depend on OwnCity before they change anything.
        thisCity = ctx.manager.NearbyCity(thisBuilding->ParentCityUniqueID);
        const auto* row = BuildingsCatalog::Find(thisBuilding->BuildingType);
        SetText(own_.enemyName, BuildingTitle());
        SetText(own_.enemyInfo, row ? row->BuildingDescription : "");
        // The title and description stand on the right; the card keeps the picture and figures.
        ShowCardTexts(false);
        return;
    }
    thisCity = own;
    // Undoes what the foreign view hid, since the same panel serves both.
    ShowCardTexts(true);
    Show(UserCity, true);
    Show(ResourcesSpecsPanelCanvas, true);
    Show(EnemyCity, false);
    SetText(own_.citynameText, thisCity->CityName + "\n level: " +
                                   Num(ctx.manager.TownHallLevel(thisCity->uniqueCityID)));
    // Dereferences thisCity, so it must come after the assignment above.
    ResearchSection();
    WireSellButton(true);
    RebuildUpgradeSection(-1);
}

void SciencePanelBehaviour::ResearchSection() {
    const ProgressParts& block = own_.progress;
    ui::Button* cancel = block.cancel;
    ui::Button* finish = block.finish;
    // Both buttons start hidden and come back only if a research timer is found, so nothing is
    // left over from the previous city.
    Show(cancel, false);
    Show(finish, false);
    for (CheckIfAvailableToUpgrade* row : own_.rows) {
        row->CheckIfAvaiableForUpgrade(*thisCity, ctx);
    }
    ui::Image* picture = block.picture;
    const CountdownView view = ViewOf(block);
    // An entry in the timer map decides whether research is running; without one the block is
    // reset to its idle look.
    if (!ctx.player.ResearchTimers().contains(thisCity->uniqueCityID)) {
        StopRoutine("ReduceUnitUpgradeTimer");
        SetPicture(picture, ctx.manager.Picture("allProductionImages", "none"));
        SetText(view.timeText, "");
        SetText(block.title, "Select Unit to Upgrade");
        SetFill(view.fill, 0);
        return;
    }
    const std::string u = thisCity->CurrentIdUnitUpgrade;
    SetPicture(picture, ctx.manager.Picture("allUnitsUpgradeImages", u));
    // Names the level being worked towards: a unit at level 3 shows "lvl 4".
    SetText(block.title, "lvl " + Num(PlayerUnitLevel(ctx, u) + 1));
    Show(finish, true);
    SpecsCanvasBehaviour* specs = screen();
    CityPtr city = thisCity;
    Rewire(finish, [specs, city] {
        if (specs != nullptr) {
            specs->FinishUnitUpgradeWithGems(city);
        }
    });
    Show(cancel, true);
    auto& store = ctx.player;
    const std::string cityId = city->uniqueCityID;
    // Looks the timer up by city id on each call and does not keep an iterator, which would dangle
    // once the entry is erased. No entry gives nullopt, which tells the countdown there is nothing
    // left to show.
    TimerProbe probe = [&store, cityId]() -> std::optional<float> {
        auto& timers = store.ResearchTimers();
        auto it = timers.find(cityId);
        return it == timers.end() ? std::nullopt : std::optional<float>(it->second.first);
    };
    StartCountdown("ReduceUnitUpgradeTimer", std::move(probe), city->CurrentUnitUpgradeSpeed, view);
}

void SciencePanelBehaviour::SelectUnitUpgradeForCity(const std::string& type) {
    ctx.support.PlaySingleAudio("RegularClick");
    // A city researches one unit at a time, so a running upgrade refuses a second.
    if (!thisCity || thisCity->UnitUpgradeActive || ctx.player.PendingCallCount() != 0) {
        return;
    }
    const auto* unit = UnitsCatalog::Find(type);
    // The costs are looked up by the unit's present level, so level 2 finds the price of going to
    // 3. No cost for that level, or an unknown unit, ends the request silently.
    const CostClass* cost = unit ? unit->UpgradeCosts.get(PlayerUnitLevel(ctx, type)) : nullptr;
    if (cost == nullptr) {
        return;
    }
    const int gold = cost->CoinAmount;
    const int oil = cost->ElixirAmount;
    if (!ctx.support.validateResourcesCost(gold, oil, 0)) {
        return;
    }
    Ref<SciencePanelBehaviour> self(this);
    CityPtr city = thisCity;
    std::string sound = unit->UpgradeSound;
    ctx.manager.SendConfirmationScreen(
        true, "Upgrade " + unit->UnitName + " for " + Num(oil) + " oil?",
        [self, city, type, gold, oil, sound] {
            if (!self) {
                return;
            }
            SciencePanelBehaviour& p = *self;
            SpecsCanvasBehaviour* specs = p.screen();
            // The city may have been lost or research begun while the dialog was open; then the
            // dialog closes and nothing is charged.
            if (specs == nullptr || !specs->OwnCity(city->uniqueCityID) ||
                city->UnitUpgradeActive) {
                p.CloseDialog();
                return;
            }
            const float time = p.ctx.support.RetrieveCityUnitUpgradeTime(*city, type);
            // Charges the gold and oil captured when the dialog opened, then starts the research
            // with the time worked out just now.
            specs->SetUnitUpgrade(city, type, gold, oil, time);
            p.ctx.support.CheckIfAddPointsToQuests({"UpgradeAnyUnit"}, 1);
            p.ctx.support.PlaySingleAudio(sound);
            p.CloseDialog();
        },
        true);
}

void SciencePanelBehaviour::CancelUnitUpgrade() {
    if (ctx.player.PendingCallCount() != 0 || !thisCity) {
        return;
    }
    Ref<SciencePanelBehaviour> self(this);
    CityPtr city = thisCity;
    ctx.manager.SendConfirmationScreen(
        true, "Are you sure you want to cancel Unit Upgrade for this city? ",
        [self, city] {
            if (!self) {
                return;
            }
            SciencePanelBehaviour& p = *self;
            SpecsCanvasBehaviour* specs = p.screen();
            const auto* timer =
                SpecsCanvasBehaviour::Timer(p.ctx.player.ResearchTimers(), city->uniqueCityID);
            // Research can run out while the dialog is open, so cancelling needs a timer with time
            // left and a city still owned. The dialog closes either way.
            if (specs != nullptr && timer != nullptr && timer->first > 0 &&
                specs->OwnCity(city->uniqueCityID)) {
                p.ctx.player.CancelUnitsUpgrade(city, specs->ReloadCallback());
            }
            p.CloseDialog();
        },
        true);
}

}  // namespace lumera
