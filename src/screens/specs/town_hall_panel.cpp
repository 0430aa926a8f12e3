/*
 * Fills the panel of the selected town hall and carries out what the player asks of it.
 * SetDisplayBuildingInfoData picks the city and branches to an enemy view or an own view; the own
 * view builds the production, shield and upgrade sections, whose countdowns run as named routines.
 * The methods share thisCity, ProductionSelectedAmount and claimProductionAvailable, so a display
 * has to come before the button handlers have a city to act on. Attacks, production orders,
 * cancelling and shields go through a confirmation dialog, and its answer checks the state again
 * because time has passed since the question.
 */
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/production_catalog.h"
#include "rules/production.h"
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

TownHallPanelBehaviour::TownHallPanelBehaviour(ScreenContext context, const SpecsPanelParts& parts,
                                               const TownHallParts& own)
    : SpecsPanel(context, false, parts), own_(own) {}

// Cancel is wired once, since CancelProduction reads thisCity at the moment of the click. The
// attack and finish buttons capture a city instead, so they are rewired on each display.
void TownHallPanelBehaviour::Awake() {
    Rewire(own_.progress.cancel, [this] { CancelProduction(); });
}

void TownHallPanelBehaviour::SetDisplayBuildingInfoData() {
    // The flag belongs to the city shown before. If the new city's production is also done, the
    // countdown started by ProductionSection sets it again.
    claimProductionAvailable = false;
    thisBuilding = ctx.manager.SelectedBuilding();
    if (!thisBuilding) {
        return;
    }
    ShowPicture();
    ShowCard();
    HideUpgradeControls();
    Show(sellBuildingButton, false);
    SpecsCanvasBehaviour* specs = screen();
    // OwnCity gives null for a city that is not the player's, and that alone decides between the
    // two views. Without a specs screen the panel falls back to the enemy view.
    CityPtr own = specs ? specs->OwnCity(thisBuilding->ParentCityUniqueID) : nullptr;
    if (!own) {
        // These routines would go on counting for the city shown earlier, so they end before the
        // enemy view replaces it.
        StopRoutine("ReduceProductionTimer");
        StopRoutine("ReduceShieldTimer");
        StopRoutine("reduceUpgradeTimer");
        EnemyView();
        return;
    }
    // Must precede OwnView, whose sections dereference thisCity without a check.
    thisCity = own;
    OwnView();
}

void TownHallPanelBehaviour::EnemyView() {
    Show(EnemyCity, true);
    Show(UserCity, false);
    Show(ResourcesSpecsPanelCanvas, false);
    ui::Button* attackButton = own_.attackCityButton;
    Show(attackButton, !ctx.manager.IsUserAttacking());
    // Both stay 0 for the practice city, which therefore shows level 0 and a free attack; the
    // other branch works them out from net worth.
    int defence = 0;
    int cost = 0;
    if (ctx.player.TutorialProgress() == ctx.manager.screenValues().tutorialForCityAttack &&
        ctx.manager.PracticeCity()) {
        thisCity = ctx.manager.PracticeCity();
    } else {
        // When the lookup fails thisCity stays null, and the handlers that test it, such as
        // CancelProduction and ActivateShield, then do nothing.
        thisCity = ctx.manager.NearbyCity(thisBuilding->ParentCityUniqueID);
        if (!thisCity) {
            // A city that left the nearest band: nothing to attack.
            Show(attackButton, false);
            SetText(own_.enemyName, BuildingTitle());
            SetText(own_.enemyInfo, "");
            SetText(own_.attackingCostText, "");
            return;
        }
        // The owner's net worth gives the defence level, and the price is worked out from the
        // player's level and that defence. The price is fixed here: the label, the dialog and the
        // attack request below all use this same number.
        defence = static_cast<int>(ctx.support.GetUserNetWorthLevel(thisCity->OwnerNetWorth));
        const double mine = ctx.support.GetUserNetWorthLevel(ctx.player.PlayerNetWorth());
        cost = ctx.support.GetGoldCityAttackCost(mine, defence);
    }
    // The listener keeps its own pointer, so a click attacks the city whose name and price are on
    // the panel even if thisCity is set to another one.
    CityPtr city = thisCity;
    Rewire(attackButton, [this, city, cost] { AttackEnemyCity(city, cost); });
    SetText(own_.attackingCostText, Num(cost));
    SetText(own_.enemyName,
            city->CityName + " - " + city->OwnerNickname + " (level " + Num(defence) + ")");
    SetText(own_.enemyInfo,
            "This is an emeny city with defence level " + Num(defence) +
                ". Click the attack button if you wish to attack it and try to conquer it. "
                "Attacking this city will cost you " +
                Num(cost) + " gold. ");
}

void TownHallPanelBehaviour::AttackEnemyCity(CityPtr city, int cost) {
    if (ctx.player.PendingCallCount() != 0 || !ctx.support.validateResourcesCost(cost, 0, 0)) {
        return;
    }
    // The dialog can outlive the panel, so its answer holds a Ref and tests it before touching any
    // member.
    Ref<TownHallPanelBehaviour> self(this);
    ctx.manager.SendConfirmationScreen(
        true, "Attacking this city will cost you " + Num(cost) + " coins, proceed with attack?",
        [self, city, cost] {
            if (!self) {
                return;
            }
            TownHallPanelBehaviour& p = *self;
            // A city that left the nearest band or became the player's meanwhile is not attacked.
            SpecsCanvasBehaviour* specs = p.screen();
            // The practice city is recognised by being the same object, not by its id, and skips
            // the nearby and ownership tests. Any other city must still be nearby and must not be
            // among the player's own.
            const bool practice = city == p.ctx.manager.PracticeCity();
            const bool reachable = practice || (p.ctx.manager.NearbyCity(city->uniqueCityID) &&
                                                !(specs && specs->OwnCity(city->uniqueCityID)));
            if (reachable) {
                p.ctx.manager.RequestAttackOnCity(city, cost);
            }
            p.CloseDialog();
        },
        true);
}

void TownHallPanelBehaviour::OwnView() {
    Show(UserCity, true);
    Show(ResourcesSpecsPanelCanvas, true);
    Show(EnemyCity, false);
    SetText(own_.citynameText,
            thisCity->CityName + " ,lvl:" + Num(ctx.manager.TownHallLevel(thisCity->uniqueCityID)));
    ProductionSection();
    ShieldSection();
    RebuildUpgradeSection(ctx.manager.screenValues().tutorialForTownHallUpgrade);
}

// Starts from all three buttons hidden and shows those that fit the state: none without a timer,
// finish and cancel while it runs, collect once it reaches 0. Whether a production exists is
// judged by the store's timer for this city, not by ProductionAcitve.
void TownHallPanelBehaviour::ProductionSection() {
    const ProgressParts& block = own_.progress;
    ui::Button* collect = block.collect;
    ui::Button* cancel = block.cancel;
    ui::Button* finish = block.finish;
    Show(collect, false);
    Show(cancel, false);
    Show(finish, false);
    // The rows are judged again on each redraw with the amount last set on the slider, which
    // outlasts a change of city.
    for (CheckIfAvailableToProduce* row : own_.rows) {
        row->CheckIfAvaiableForProduction(*thisCity, ProductionSelectedAmount, ctx);
    }
    ui::Image* picture = block.picture;
    CountdownView view = ViewOf(block);
    view.blankAtZero = true;
    if (!ctx.player.ProductionTimers().contains(thisCity->uniqueCityID)) {
        // A countdown left from an earlier production would write over the blank time and the
        // empty bar set below.
        StopRoutine("ReduceProductionTimer");
        SetPicture(picture, ctx.manager.Picture("allProductionImages", "none"));
        SetText(view.timeText, "");
        SetText(block.title, "Select city production");
        SetFill(view.fill, 0);
        return;
    }
    SetPicture(picture, ctx.manager.Picture("allProductionImages", thisCity->CurrentProduction));
    SetText(block.title, Num(thisCity->ProductionAmount));
    Show(finish, true);
    SpecsCanvasBehaviour* specs = screen();
    CityPtr city = thisCity;
    Rewire(finish, [specs, city] {
        if (specs != nullptr) {
            specs->FinishCityProductionWithGems(city);
        }
    });
    Show(cancel, true);
    auto& store = ctx.player;
    const std::string cityId = city->uniqueCityID;
    // Looks the timer up afresh on each call rather than keeping an iterator, which would dangle
    // once the entry is erased. An empty result means the timer has gone, which is different from
    // a timer that stands at 0.
    TimerProbe probe = [&store, cityId]() -> std::optional<float> {
        auto& timers = store.ProductionTimers();
        auto it = timers.find(cityId);
        return it == timers.end() ? std::nullopt : std::optional<float>(it->second.first);
    };
    // The first second at 0 offers the collection in place of cancelling and finishing.
    Ref<TownHallPanelBehaviour> self(this);
    // The flag lives in the lambda, so the swap happens once per countdown. With readings 2, 1, 0,
    // 0 the first two return at r > 0, the third shows collect, and the fourth returns at shown. A
    // redraw builds a new lambda with the flag false, so a production already at 0 offers its
    // collection again.
    auto finished = [self, collect, cancel, finish, shown = false](float r) mutable {
        if (r > 0 || shown || !self) {
            return;
        }
        self->claimProductionAvailable = true;
        Show(collect, true);
        Show(cancel, false);
        Show(finish, false);
        shown = true;
    };
    StartCountdown("ReduceProductionTimer", std::move(probe), city->ProductionSpeed, view,
                   std::move(finished));
}

// Checks run from cheapest to last: a city, no running production, enough resources, then the
// tutorial. The dialog opens when all of them pass.
void TownHallPanelBehaviour::SelectProductionElementForCity(const std::string& type) {
    if (!thisCity) {
        return;
    }
    if (thisCity->ProductionAcitve) {
        ctx.manager.SpawnWarningMessage(3, "City is already producing!");
        return;
    }
    // The offer is worked out before the question and captured by value, so moving the slider
    // while the dialog is open changes neither the amount nor the price being confirmed.
    const rules::ProductionOffer offer = rules::ProductionOfferFor(
        *thisCity, type, PlayerUnitLevel(ctx, type), ProductionSelectedAmount);
    if (!ctx.support.validateResourcesCost(offer.goldCost, offer.oilCost, 0)) {
        return;
    }
    const ScreenValues& v = ctx.manager.screenValues();
    // During the tutorial a type is allowed at its own step. Types without a step get -1, so they
    // wait until progress passes 25: at 25 exactly "Gold" is accepted if its step is 25, while a
    // type with -1 is refused.
    const int step = type == "Gold"       ? v.tutorialForGoldProduction
                     : type == "Elixir"   ? v.tutorialForElixirProduction
                     : type == "ASoldier" ? v.tutorialForUnitProduction
                                          : -1;
    const int progress = ctx.player.TutorialProgress();
    if (!(progress > 25 || progress == step)) {
        ctx.manager.SpawnWarningMessage(3, "You have to finish tutorial first!");
        return;
    }
    Ref<TownHallPanelBehaviour> self(this);
    CityPtr city = thisCity;
    ctx.manager.SendConfirmationScreen(
        true, "Select City Production? ",
        [self, city, type, offer] {
            if (!self) {
                return;
            }
            TownHallPanelBehaviour& p = *self;
            // Returns without CloseDialog while another call is pending, unlike the branch below,
            // which closes because the order can no longer succeed.
            if (p.ctx.player.PendingCallCount() != 0) {
                return;
            }
            SpecsCanvasBehaviour* specs = p.screen();
            // The city was lost, or a production started meanwhile.
            if (specs == nullptr || !specs->OwnCity(city->uniqueCityID) || city->ProductionAcitve) {
                p.CloseDialog();
                return;
            }
            specs->SelectCityProduction(city, type, static_cast<float>(offer.seconds),
                                        static_cast<float>(offer.amount), offer.goldCost,
                                        offer.oilCost);
            // A type missing from the catalog costs just the sound; the production has already
            // been ordered.
            if (const auto* row = ProductionCatalog::Find(type)) {
                p.ctx.support.PlaySingleAudio(row->ProductionAudioType);
            }
            p.CloseDialog();
        },
        true);
}

void TownHallPanelBehaviour::SetUserSelectedProductionAmount(ui::Slider* slider) {
    if (slider == nullptr) {
        return;
    }
    // Stored before the city test, so an amount chosen with no city shown still counts at the next
    // display.
    ProductionSelectedAmount = slider->value();
    if (!thisCity) {
        return;
    }
    for (CheckIfAvailableToProduce* row : own_.rows) {
        row->CheckIfAvaiableForProduction(*thisCity, ProductionSelectedAmount, ctx);
    }
}

// The countdown's finishing step in ProductionSection is what raises the flag, so a claim before
// the timer reaches 0 is ignored.
void TownHallPanelBehaviour::ClaimProductionReward() {
    if (!claimProductionAvailable || ctx.player.PendingCallCount() != 0 || !thisCity) {
        return;
    }
    SpecsCanvasBehaviour* specs = screen();
    if (specs == nullptr) {
        return;
    }
    // Lowered before the request, so a second click cannot claim the same production twice. The
    // missing-screen return comes earlier and leaves the claim available.
    claimProductionAvailable = false;
    // Copied before the claim, which may change the city, so that the sound still matches what was
    // collected.
    const std::string production = thisCity->CurrentProduction;
    specs->ClaimCityProduction(thisCity);
    if (const auto* row = ProductionCatalog::Find(production)) {
        ctx.support.PlaySingleAudio(row->CollectAudioType);
    }
}

void TownHallPanelBehaviour::CancelProduction() {
    if (ctx.player.PendingCallCount() != 0 || !thisCity) {
        return;
    }
    // Cancelling before the tutorial ends could leave its production step impossible.
    if (Refused()) {
        return;
    }
    Ref<TownHallPanelBehaviour> self(this);
    CityPtr city = thisCity;
    ctx.manager.SendConfirmationScreen(
        true, "Are you sure you want to cancel production for this city? ",
        [self, city] {
            if (!self) {
                return;
            }
            TownHallPanelBehaviour& p = *self;
            SpecsCanvasBehaviour* specs = p.screen();
            // The timer is read again at the answer. If 3 seconds were left when the dialog opened
            // and 0 remain now, the production is finished and is kept for collection instead of
            // being cancelled.
            const auto* timer =
                SpecsCanvasBehaviour::Timer(p.ctx.player.ProductionTimers(), city->uniqueCityID);
            if (specs != nullptr && timer != nullptr && timer->first > 0 &&
                specs->OwnCity(city->uniqueCityID)) {
                p.ctx.player.CancelCityProduction(city, specs->ReloadCallback());
            }
            p.CloseDialog();
        },
        true);
}

void TownHallPanelBehaviour::ShieldSection() {
    GameObject* has = own_.hasShieldPart;
    GameObject* none = own_.noShieldPart;
    Show(has, false);
    Show(none, false);
    // The shield buttons appear when the city's flag and the store's timer both say there is no
    // shield. Either one alone is enough to show the remaining time.
    if (!thisCity->ShieldActive && !ctx.player.ShieldTimers().contains(thisCity->uniqueCityID)) {
        StopRoutine("ReduceShieldTimer");
        Show(none, true);
        // Each button tells how many of its shields the player holds.
        SetText(own_.dayShieldText, "Day x" + Num(ctx.player.DayShieldStock()));
        SetText(own_.weekShieldText, "Week x" + Num(ctx.player.WeekShieldStock()));
        return;
    }
    Show(has, true);
    auto& store = ctx.player;
    CityPtr city = thisCity;
    // A shield whose timer has gone but whose city the store has not yet cleared shows 0 until it
    // has; only then does the panel redraw.
    TimerProbe probe = [&store, city]() -> std::optional<float> {
        auto& timers = store.ShieldTimers();
        auto it = timers.find(city->uniqueCityID);
        if (it != timers.end()) {
            return it->second.first;
        }
        return city->ShieldActive ? std::optional<float>(0) : std::nullopt;
    };
    // No total duration and no bar are given, as a shield shows its remaining time as text alone.
    StartCountdown("ReduceShieldTimer", std::move(probe), 0,
                   CountdownView{nullptr, own_.shieldRemainingText, nullptr});
}

// The stock is checked before the question; the pending call and the ownership are checked at the
// answer.
void TownHallPanelBehaviour::ActivateShield(const std::string& shieldType) {
    if (!thisCity || !ctx.support.ValidateShieldForUse(shieldType)) {
        return;
    }
    Ref<TownHallPanelBehaviour> self(this);
    CityPtr city = thisCity;
    ctx.manager.SendConfirmationScreen(
        true, "Are you sure you want to use a shield for this city? ",
        [self, city, shieldType] {
            if (!self) {
                return;
            }
            TownHallPanelBehaviour& p = *self;
            if (p.ctx.player.PendingCallCount() != 0) {
                return;
            }
            SpecsCanvasBehaviour* specs = p.screen();
            if (specs == nullptr || !specs->OwnCity(city->uniqueCityID)) {
                p.CloseDialog();
                return;
            }
            // The store keeps this callback beyond the dialog, so it tests the panel again for
            // itself.
            p.ctx.player.ActivateShield(city, shieldType, [self](bool ok) {
                if (self) {
                    self->ReloadPanelInfoAfterShield(ok);
                }
            });
            p.CloseDialog();
            p.ctx.support.PlaySingleAudio("RouletteWin");
        },
        true);
}

void TownHallPanelBehaviour::ReloadPanelInfoAfterShield(bool result) {
    // The store reports at once and puts the shield on the city at the end of the frame.
    if (result) {
        // Redrawing right away would still find the city unshielded and bring the shield buttons
        // back.
        ReloadAfterFrame();
    }
}

void TownHallPanelBehaviour::OpenKeyboardForCityNameChange() {
    if (thisCity) {
        StartRoutine(OpenCityNameKeyboard(), "OpenCityNameKeyboard");
    }
}

Routine TownHallPanelBehaviour::OpenCityNameKeyboard() {
    // The routine sleeps while the keyboard is open and thisCity may change meanwhile, so the
    // local pointer makes sure the name goes to the city it was typed for.
    CityPtr city = thisCity;
    ui::KeyboardOptions options;
    options.text = city->CityName;
    options.placeholder = city->CityName;
    options.characterLimit = 11;
    ui::KeyboardPtr keyboard = engine().ui().OpenKeyboard(options);
    auto closed = [keyboard] { return !keyboard->active(); };
    co_await Until(closed);
    // A cancelled keyboard still hands back its text, as the phone's does.
    if (keyboard->status() == ui::TouchScreenKeyboard::Status::LostFocus) {
        // Losing focus drops the text; every other closing status goes on to the name check.
        co_return;
    }
    const std::string name = ctx.support.sanitizeTextField(keyboard->text());
    SpecsCanvasBehaviour* specs = screen();
    // Emptiness is judged on the cleaned name: one made only of removed characters is dropped.
    if (name.empty() || specs == nullptr || !specs->OwnCity(city->uniqueCityID)) {
        co_return;
    }
    specs->SwitchCityName(city, name);
}

}  // namespace lumera
