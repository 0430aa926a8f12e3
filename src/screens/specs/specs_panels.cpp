/*
 * Fills the specifications panels from the selected building and runs the shared upgrade,
 * countdown and sale logic. A redraw starts in SetDisplayBuildingInfoData, which sets thisBuilding
 * and thisCity; the shared helpers read those fields, so they must run after that point. Buttons
 * are wired again on each redraw with their own copy of the building handle, and clicks pass
 * through the parent SpecsCanvasBehaviour or the sale's confirmation dialog. Countdowns are named
 * routines that poll the store once a second and trigger a fresh redraw when their timer is gone.
 * Catalogue lookups may find nothing, so names, levels and prices have fallbacks.
 */
#include "screens/specs/specs_panels.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/production_catalog.h"
#include "rules/catalogs/units_catalog.h"
#include "rules/prices.h"
#include "rules/production.h"
#include "rules/research.h"
#include "rules/support_functions.h"
#include "screens/specs/specs_canvas.h"
#include "screens/widgets/screen_kit.h"

namespace lumera {

using screens::Num;
using screens::Rewire;
using screens::SetFill;
using screens::SetPicture;
using screens::SetText;
using screens::Show;

namespace {

constexpr const char* kTutorialFirst = "You need to finish tutorial first!";

// The key selects a sprite inside the "currency" picture group, so price tags differ only by the
// key they pass.
SpritePtr Currency(ScreenContext& ctx, const char* key) {
    return ctx.manager.Picture("currency", key);
}

}  // namespace

// Both a unit not held and a stored level below 1 give 1, so catalogue and price lookups start
// from level 1.
int PlayerUnitLevel(ScreenContext& ctx, const std::string& unitType) {
    const UnitData* unit = ctx.player.FindUnit(unitType);
    return unit ? std::max(1, unit->UnitLevel) : 1;
}

// --- Rows ---

void CheckIfAvailableToProduce::Awake() {
    button_ = gameObject()->GetComponent<ui::Button>();
}

// A locked row shows only its lock text and returns early, leaving the hidden price and detail
// labels with their earlier values. Otherwise the offer for this type, unit level and fraction
// fills the row.
void CheckIfAvailableToProduce::CheckIfAvaiableForProduction(const CityData& city, float fraction,
                                                             ScreenContext& ctx) {
    const auto* row = ProductionCatalog::Find(productionType);
    const bool producer = ctx.support.CheckIfBuildingForProduction(city, productionType);
    if (button_ != nullptr) {
        button_->interactable = producer;
    }
    Show(parts.lockText ? parts.lockText->gameObject() : nullptr, !producer);
    Show(parts.priceTag, producer);
    Show(parts.detailText ? parts.detailText->gameObject() : nullptr, producer);
    if (!producer) {
        SetText(parts.lockText, row ? row->ProductionLockText : "");
        return;
    }
    const rules::ProductionOffer offer = rules::ProductionOfferFor(
        city, productionType, PlayerUnitLevel(ctx, productionType), fraction);
    // An offer is shown in one currency: any oil cost wins, and gold is the fallback even when its
    // amount is 0.
    if (offer.oilCost > 0) {
        SetText(parts.priceText, Num(offer.oilCost));
        SetPicture(parts.priceIcon, Currency(ctx, "ElixirSprite"));
    } else {
        SetText(parts.priceText, Num(offer.goldCost));
        SetPicture(parts.priceIcon, Currency(ctx, "CoinSprite"));
    }
    // An amount of 50 reads "x50", two spaces, then the duration text.
    SetText(parts.detailText,
            "x" + Num(offer.amount) + "  " +
                ctx.support.GetDayHourMinuteSecondFromSeconds(static_cast<float>(offer.seconds)));
}

void CheckIfAvailableToUpgrade::Awake() {
    button_ = gameObject()->GetComponent<ui::Button>();
    // The sound is read from the catalogue once, so unitType has to be set before Awake runs. An
    // unknown type leaves UpgradeSound as it was.
    if (const auto* unit = UnitsCatalog::Find(unitType)) {
        UpgradeSound = unit->UpgradeSound;
    }
}

// Gathers the facts about this city and the player's other cities into one state, then lets
// ResearchRowFor decide on the lock, price and level text. The row itself holds no research rules.
void CheckIfAvailableToUpgrade::CheckIfAvaiableForUpgrade(const CityData& city,
                                                          ScreenContext& ctx) {
    rules::ResearchCityState state;
    // The unit's research needs a building that produces it, as its production does.
    state.hasProducer = rules::CheckIfBuildingForProduction(city, unitType);
    if (const auto* producer = BuildingsCatalog::ProducerOf(unitType)) {
        state.producerName = producer->BuildingName;
    }
    state.cityResearching = city.UnitUpgradeActive;
    // The city's own research is covered by cityResearching, so its id is excluded here. The flag
    // is or-ed over the loop, so a later city with a different research cannot clear it.
    for (const std::string& id : ctx.player.ResearchingCityIds()) {
        const CityData* other = ctx.player.FindCity(id);
        state.typeResearchedElsewhere =
            state.typeResearchedElsewhere ||
            (other && id != city.uniqueCityID && other->CurrentIdUnitUpgrade == unitType);
    }
    state.labLevels = ctx.manager.ScienceLabLevels(city.uniqueCityID);
    const rules::ResearchRow row =
        rules::ResearchRowFor(unitType, PlayerUnitLevel(ctx, unitType), state);
    // The button depends on the lock alone, while the price tag also needs a price. An unlocked
    // row without a price therefore keeps its button enabled and hides the tag.
    if (button_ != nullptr) {
        button_->interactable = !row.lockMessage.has_value();
    }
    Show(parts.lockText ? parts.lockText->gameObject() : nullptr, row.lockMessage.has_value());
    SetText(parts.lockText, row.lockMessage.value_or(""));
    Show(parts.priceTag, !row.lockMessage && row.price.has_value());
    SetText(parts.priceText, row.price ? Num(row.price->ElixirAmount) : "");
    SetText(parts.detailText, row.levelText);
}

// --- Shared panel parts ---

SpecsPanel::SpecsPanel(ScreenContext context, bool levelGate, const SpecsPanelParts& parts)
    : SpecsPanelParts(parts), ctx(context), levelGate_(levelGate) {}

// With no building selected there is nothing to draw, so enabling the panel then leaves its
// contents alone.
void SpecsPanel::OnEnable() {
    if (ctx.manager.SelectedBuilding()) {
        SetDisplayBuildingInfoData();
    }
}

// Searches the parents on each call and can give null, which is why callers test the result before
// using it.
SpecsCanvasBehaviour* SpecsPanel::screen() const {
    return gameObject()->GetComponentInParent<SpecsCanvasBehaviour>();
}

// A failed removal leaves the panels open.
void SpecsPanel::ReloadPanelInforAfterWebcall(bool result) {
    if (result) {
        ctx.manager.CloseALlPanels();
    }
}

// Dropping a pending redraw first means several calls within one frame end in a single redraw.
void SpecsPanel::ReloadAfterFrame() {
    StopRoutine("RedrawNextFrame");
    StartRoutine(RedrawNextFrame(), "RedrawNextFrame");
}

Routine SpecsPanel::RedrawNextFrame() {
    co_await NextFrame();
    SetDisplayBuildingInfoData();
}

// The same call opens the dialog when its first argument is true; here it carries no text and no
// action.
void SpecsPanel::CloseDialog() {
    ctx.manager.SendConfirmationScreen(false, "", nullptr, true);
}

// blankAtZero keeps its default of false, so a caller that wants an empty time at zero has to set
// it on the returned view.
CountdownView SpecsPanel::ViewOf(const ProgressParts& progress) {
    return CountdownView{progress.fill, progress.timeText, progress.finishText};
}

void SpecsPanel::StartCountdown(const std::string& name, TimerProbe probe, float total,
                                CountdownView view, std::function<void(float)> onTick) {
    // A redraw while the panel stays shown replaces the countdown it started before.
    StopRoutine(name);
    StartRoutine(Countdown(std::move(probe), total, view, std::move(onTick)), name);
}

// Probes before the first wait, so the labels are right at once instead of a second late. The
// probe is the only source of time: nothing is counted down locally, so a timer shortened in the
// store shows on the next tick.
Routine SpecsPanel::Countdown(TimerProbe probe, float total, CountdownView view,
                              std::function<void(float)> onTick) {
    for (;;) {
        const std::optional<float> left = probe();
        // No value means the timer has ended, which differs from a value of 0: at 0 the loop goes
        // on waiting for the store to finish.
        if (!left) {
            SetDisplayBuildingInfoData();
            co_return;
        }
        const float r = *left;
        // The fill is the elapsed share: with a total of 100 and 25 seconds left it is 0.75. A
        // total of 0, used when the catalogue has no time, gives a full bar and avoids the
        // division.
        SetFill(view.fill, total > 0 ? (total - r) / total : 1);
        SetText(view.timeText,
                view.blankAtZero && r <= 0 ? "" : ctx.support.GetDayHourMinuteSecondFromSeconds(r));
        SetText(view.gemsText, Num(ctx.support.GetGemCostFromTime(r)));
        if (onTick) {
            onTick(r);
        }
        co_await Seconds(1);
    }
}

// Shows the warning itself, so a caller only has to return on true. The bound is inclusive:
// progress 25 is refused and 26 passes.
bool SpecsPanel::Refused() {
    if (ctx.player.TutorialProgress() <= 25) {
        ctx.manager.SpawnWarningMessage(3, kTutorialFirst);
        return true;
    }
    return false;
}

void SpecsPanel::ShowPicture() {
    if (!thisBuilding) {
        return;
    }
    // The picture depends on level as well as type, because the mesh index is looked up from both.
    const int mesh =
        ctx.support.GetBuildingCurrentMesh(thisBuilding->BuildingType, thisBuilding->BuildingLevel);
    SetPicture(BuildingImage,
               ctx.manager.Picture("allBuildingImages", thisBuilding->BuildingType, mesh));
}

// Needs thisBuilding to be set. An unknown type leaves the labels untouched, while a level missing
// from a table shows "0".
void SpecsPanel::ShowStatistics() {
    const auto* row = BuildingsCatalog::Find(thisBuilding->BuildingType);
    if (row == nullptr) {
        return;
    }
    const int level = thisBuilding->BuildingLevel;
    const int* hp = row->HPLevels.get(level);
    const float* damage = row->AttackLevels.get(level);
    SetText(healthText, hp ? Num(*hp) : "0");
    SetText(damageText, damage ? Num(*damage) : "0");
    SetText(apsText, Num(row->BuildingAPS));
    SetText(rangeText, Num(row->BuildingAttackRange));
}

// A level 3 building named Barracks in a city owned by Ana gives "Barracks (Level 3) - Ana".
// Without a city or a nickname the owner part is dropped, and a type missing from the catalogue
// stands in for the name.
std::string SpecsPanel::BuildingTitle() const {
    const auto* row = BuildingsCatalog::Find(thisBuilding->BuildingType);
    return (row ? row->BuildingName : thisBuilding->BuildingType) + " (Level " +
           Num(thisBuilding->BuildingLevel) + ")" +
           (thisCity && !thisCity->OwnerNickname.empty() ? " - " + thisCity->OwnerNickname : "");
}

void SpecsPanel::ShowCardTexts(bool shown) {
    Show(cardName ? cardName->gameObject() : nullptr, shown);
    Show(cardInfo ? cardInfo->gameObject() : nullptr, shown);
}

// Unlike BuildingTitle, the name here never carries the city's owner.
void SpecsPanel::ShowCard() {
    const auto* row = BuildingsCatalog::Find(thisBuilding->BuildingType);
    SetText(cardName, (row ? row->BuildingName : thisBuilding->BuildingType) + " (Level " +
                          Num(thisBuilding->BuildingLevel) + ")");
    SetText(cardInfo, row ? row->BuildingDescription : "");
    ShowStatistics();
}

// Only hides the controls; a running countdown goes on until StopRoutine is called or its timer
// ends.
void SpecsPanel::HideUpgradeControls() {
    Show(UpgradeButton, false);
    Show(upgradingTimerText ? upgradingTimerText->gameObject() : nullptr, false);
    Show(UpgradingBar, false);
    Show(FinishUpgradeWithGemsButton, false);
}

// Ends in one of four states: upgrade running, top level reached, locked by level, or ready to
// buy. The early returns rely on everything being hidden beforehand: the price, duration and lock
// text are hidden here, the button, timer and bar by HideUpgradeControls, which the caller runs
// first.
void SpecsPanel::RebuildUpgradeSection(int tutorialStep) {
    const auto* row = BuildingsCatalog::Find(thisBuilding->BuildingType);
    if (row == nullptr) {
        return;
    }
    const int level = thisBuilding->BuildingLevel;
    SpecsCanvasBehaviour* specs = screen();
    // The callbacks below capture this copy, because a later redraw can point thisBuilding at
    // another building.
    BuildingPtr building = thisBuilding;
    auto& upgrading = ctx.player.UpgradeTimers();
    Show(UpgradeCostPart, false);
    Show(durationBox, false);
    Show(levelUpUpgradeText ? levelUpUpgradeText->gameObject() : nullptr, false);
    if (upgrading.contains(building->uniqueBuildingID)) {
        Show(upgradingTimerText ? upgradingTimerText->gameObject() : nullptr, true);
        Show(UpgradingBar, true);
        Show(FinishUpgradeWithGemsButton, true);
        Rewire(FinishUpgradeWithGemsButton, [specs, building] {
            if (specs != nullptr) {
                specs->FinishUpgradingWithGems(building);
            }
        });
        const float* total = row->UpgradeTimes.get(level);
        auto& store = ctx.player;
        // The upgrade ends when the store has raised the level and let go of its timer.
        TimerProbe probe = [&store, building]() -> std::optional<float> {
            // The timer's entry can vanish before the building's upgrading flag is cleared. That
            // gap reports 0 seconds, so the panel does not redraw with the old level.
            auto& timers = store.UpgradeTimers();
            auto it = timers.find(building->uniqueBuildingID);
            if (it != timers.end()) {
                return it->second.first;
            }
            return building->BuildingUpgrading ? std::optional<float>(0) : std::nullopt;
        };
        StartCountdown("reduceUpgradeTimer", std::move(probe), total ? *total : 0,
                       CountdownView{upgradingFill, upgradingTimerText, FinishWithGemsText});
        return;
    }
    // Ends a countdown left from a building shown earlier, which would otherwise keep writing to
    // the shared labels.
    StopRoutine("reduceUpgradeTimer");
    // At the top level there is nothing to offer, so the section stays hidden.
    if (level >= row->Maxlevel) {
        return;
    }
    // The button stays visible but disabled, with the required town hall level above it in place
    // of price and duration.
    if (levelGate_ && !ctx.support.CheckIfLevelForBuildingUpgrade(*building)) {
        const auto* townHall = BuildingsCatalog::Find(kTownHallType);
        const int* unlock = row->UpgradeUnlockLevels.get(level);
        UpgradeButton->interactable = false;
        Show(levelUpUpgradeText ? levelUpUpgradeText->gameObject() : nullptr, true);
        SetText(levelUpUpgradeText, "Upgrade your " + (townHall ? townHall->BuildingName : "") +
                                        " to lvl " + Num(unlock ? *unlock : 0) +
                                        " to upgrade this builing.");
        Show(UpgradeButton, true);
        return;
    }
    // Undoes the disabling that an earlier redraw may have done for a locked building.
    UpgradeButton->interactable = true;
    Show(UpgradeCostPart, true);
    Show(durationBox, true);
    if (const auto price = rules::NextUpgradePrice(building->BuildingType, level)) {
        // The cost is written into the shared object instead of replacing the pointer, so other
        // holders of that pointer see the new price. The tag shows one currency, tested in the
        // order coins, elixir, gems: 0 coins and 500 elixir shows 500 with the elixir icon.
        const CostClass* cost = &price->cost;
        *shownUpgradeCost = *cost;
        if (cost->CoinAmount > 0) {
            SetText(upgradeCostText, Num(cost->CoinAmount));
            SetPicture(UpgradeCostImage, Currency(ctx, "CoinSprite"));
        } else if (cost->ElixirAmount > 0) {
            SetText(upgradeCostText, Num(cost->ElixirAmount));
            SetPicture(UpgradeCostImage, Currency(ctx, "ElixirSprite"));
        } else if (cost->GemAmount > 0) {
            SetText(upgradeCostText, Num(cost->GemAmount));
            SetPicture(UpgradeCostImage, Currency(ctx, "GemSprite"));
        }
    }
    const float* time = row->UpgradeTimes.get(level);
    SetText(durationText, ctx.support.GetDayHourMinuteSecondFromSeconds(time ? *time : 0));
    Rewire(UpgradeButton, [specs, building, tutorialStep] {
        if (specs != nullptr) {
            specs->UpgradeBuildingAction(building, tutorialStep);
        }
    });
    Show(UpgradeButton, true);
}

// Walls get no sale, and the method returns without hiding the button, so the caller has to hide
// it before.
void SpecsPanel::WireSellButton(bool labSale) {
    if (thisBuilding->BuildingType == kWallType || sellBuildingButton == nullptr) {
        return;
    }
    Show(sellBuildingButton, true);
    // Computed at wiring and captured, so the dialog quotes the same refund that is later paid
    // out.
    const CostClass refund = ctx.support.BuildingSellCashback(*thisBuilding);
    const auto* row = BuildingsCatalog::Find(thisBuilding->BuildingType);
    const std::string name = row ? row->BuildingName : thisBuilding->BuildingType;
    BuildingPtr building = thisBuilding;
    // The panel may be gone by the time of the click, the answer or the store's reply, so each
    // callback tests this reference before using it.
    Ref<SpecsPanel> self(this);
    Rewire(sellBuildingButton, [self, building, refund, name, labSale] {
        if (!self) {
            return;
        }
        SpecsPanel& p = *self;
        if (!labSale) {
            p.ctx.support.PlaySingleAudio("RegularClick");
        }
        // Selling a building before the tutorial ends could leave a step impossible.
        if (p.Refused()) {
            return;
        }
        const std::string text =
            labSale
                ? "Are you sure you want to sell " + building->BuildingType + " building for" +
                      Num(refund.CoinAmount) + " Coins and " + Num(refund.ElixirAmount) + " Oil?"
                : "Are you sure you want to sell " + name + " building for " +
                      Num(refund.CoinAmount) + " gold and " + Num(refund.ElixirAmount) + " oil?";
        p.ctx.manager.SendConfirmationScreen(
            true, text,
            [self, building, refund, labSale] {
                if (!self) {
                    return;
                }
                SpecsPanel& q = *self;
                // The dialog can stay open while the game goes on, so ownership is checked again
                // on confirmation. A building no longer owned just closes the dialog, with no
                // refund.
                SpecsCanvasBehaviour* specs = q.screen();
                const CityPtr city = specs ? specs->OwnCity(building->ParentCityUniqueID) : nullptr;
                if (specs == nullptr || !specs->BuildingStillOwned(building)) {
                    q.CloseDialog();
                    return;
                }
                if (labSale) {
                    // Research depends on the city having a lab. When RemoveScienceLab reports
                    // that the last one went, a research still running in that city is cancelled.
                    const bool last = q.ctx.manager.RemoveScienceLab(building->ParentCityUniqueID,
                                                                     building->uniqueBuildingID);
                    if (last && q.ctx.player.ResearchTimers().contains(city->uniqueCityID)) {
                        q.ctx.player.CancelUnitsUpgrade(city, q.ctx.support.WebcallResultCheck);
                    }
                }
                // Scales the refund back up by the cashback factor: 300 coins and 200 oil at a
                // factor of 0.5 give 500 / 0.5 = 1000, passed on as -1000. A factor of 0 or less
                // gives 0 and avoids the division.
                const float factor = q.ctx.manager.screenValues().BuildingSoldCashBack;
                const float sum =
                    static_cast<float>(refund.CoinAmount) + static_cast<float>(refund.ElixirAmount);
                const int drop = factor > 0 ? static_cast<int>(std::floor(sum / factor)) : 0;
                q.ctx.player.ModifyUserResources(refund.CoinAmount, refund.ElixirAmount,
                                                 refund.GemAmount, -drop,
                                                 q.ctx.support.WebcallResultCheck);
                q.ctx.player.RemoveBuilding(building, city, [self](bool ok) {
                    if (self) {
                        self->ReloadPanelInforAfterWebcall(ok);
                    }
                });
                if (!labSale) {
                    q.ctx.support.PlaySingleAudio("SellBuilding");
                }
                q.CloseDialog();
                if (!labSale) {
                    q.ctx.support.CheckIfAddPointsToQuests(
                        {"SellBuilding10", "SellBuilding20", "SellBuilding50"}, 1);
                }
            },
            true);
    });
}

// --- Ordinary buildings ---

NormalPanelBehaviour::NormalPanelBehaviour(ScreenContext context, const SpecsPanelParts& parts,
                                           const NormalPanelParts& own)
    : SpecsPanel(context, true, parts), own_(own) {}

// Ownership is decided by whether the screen finds the city among the player's own; that result
// drives the upgrade section, the sale button and the layout.
void NormalPanelBehaviour::SetDisplayBuildingInfoData() {
    thisBuilding = ctx.manager.SelectedBuilding();
    if (!thisBuilding) {
        return;
    }
    HideUpgradeControls();
    Show(sellBuildingButton, false);
    SpecsCanvasBehaviour* specs = screen();
    thisCity = specs ? specs->OwnCity(thisBuilding->ParentCityUniqueID) : nullptr;
    const bool own = static_cast<bool>(thisCity);
    Show(ResourcesSpecsPanelCanvas, own);
    if (own) {
        // The step goes along with the upgrade click. Only this type has one; other buildings pass
        // -1.
        const int step = thisBuilding->BuildingType == "4GoldMine"
                             ? ctx.manager.screenValues().tutorialFOrGoldMineUpgrade
                             : -1;
        RebuildUpgradeSection(step);
        WireSellButton(false);
    } else {
        // Another player's building has no upgrade section here, so a countdown left from an own
        // building must be stopped. The city is then looked up among the nearby ones, which gives
        // BuildingTitle its owner name.
        StopRoutine("reduceUpgradeTimer");
        thisCity = ctx.manager.NearbyCity(thisBuilding->ParentCityUniqueID);
    }
    ShowPicture();
    const auto* row = BuildingsCatalog::Find(thisBuilding->BuildingType);
    SetText(cardName, BuildingTitle());
    // What an upgrade gives is told for the player's own buildings only.
    Show(own_.About, own);
    // The function is optional, and calling an empty std::function would throw.
    if (own_.arrange) {
        own_.arrange(own);
    }
    SetText(cardInfo, row ? row->BuildingDescription : "");
    ShowStatistics();
}

}  // namespace lumera
