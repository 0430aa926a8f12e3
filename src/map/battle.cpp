/*
 * Runs one attack from the request to its result. An accepted request leads to AttackCity, which
 * hides the player's own map and starts a timer routine. The timer ticks once a second, and either
 * a full victory count or a spent clock queues EndBattle. EndBattle clears the field, records and
 * pays out the result, and brings the map and HUD back. UserAttacking is true between the two and
 * steers the camera code as well.
 */
#include "map/battle.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/label.h"
#include "map/map_objects.h"
#include "map/tarvo_game_manager.h"
#include "rules/numbers.h"
#include "rules/support_functions.h"

namespace lumera {

// Each gate returns on its own. While the tutorial is unfinished the real attack is never reached
// and the shield is not looked at; only the attack step or the city with the id "Training" starts
// the dummy battle.
void Battle::RequestAttackOnCity(const CityPtr& thisCity) {
    if (!thisCity) {
        return;
    }
    if (!gm_.TutorialFinished()) {
        if (gm_.TutorialProgress() == gm_.values().tutorialForCityAttack ||
            thisCity->uniqueCityID == "Training") {
            if (TutorialPort* tutorial = gm_.tutorial()) {
                tutorial->StartDummyAttack(thisCity);
            }
        } else {
            gm_.screens.SpawnWarningMessage(3, "You need to finish the tutorial first!");
        }
        return;
    }
    if (thisCity->ShieldActive) {
        gm_.screens.SpawnWarningMessage(
            3, "City " + thisCity->CityName + " from " + thisCity->OwnerNickname +
                   " has shield active, wait for its shield to run out before attacking!");
        return;
    }
    // The callback holds a plain pointer to this Battle, which must therefore outlive the request.
    auto callback = [this](bool result, CityPtr city) { RequestAttackOnCityResult(result, city); };
    gm_.player().RequestCityDataForAttack(thisCity, gm_.player().PlayerNickname(),
                                          static_cast<int>(gm_.values().BattleTimer), callback);
}

void Battle::RequestAttackOnCityResult(bool result, const CityPtr& thisCity) {
    if (!result || !thisCity) {
        gm_.screens.SpawnWarningMessage(3, "Error retrieveing city data.");
        return;
    }
    AttackCity(thisCity);
    // The cost is taken only once the attack has been set up, so a failed request costs nothing.
    // It goes in as a negative change: 500 becomes -500.
    if (currentAttackCost > 0) {
        gm_.player().ModifyUserResources(-currentAttackCost, 0, 0, 0, gm_.pm().WebcallResultCheck);
    }
}

void Battle::AttackCity(const CityPtr& thisCity) {
    BuildingsForVictoryCount = 19;
    // The count and the lock are reset so that what the last battle left cannot decide this one.
    CurrentBuildingsForVictory = 0;
    victorylocK = false;
    // Building placement is switched off, or a touch during the battle would still start placing
    // the building chosen before it.
    gm_.placement.SpawnBuildingOnTouch = false;
    gm_.placement.SelectedButtonStringForBUildingSpawn.clear();
    MapPlayer& player = gm_.player();
    if (!player.HostBypassed()) {
        player.SendRPCtoPlayerBeingAttacked(*thisCity);
    }
    player.ClearCurrentCacheRequest();
    gm_.zoomBands.ClearCacheData(true, -1);
    attckedUserId = thisCity->OwnerUniqueID;
    AtteckerCityId = thisCity->uniqueCityID;
    gm_.placement.MoveCamToCity(*thisCity, true);
    gm_.tiles.recalculateTiles();
    UserAttacking = true;
    gm_.camera.SelectedCamLimits = gm_.values().AttackCamLimits;
    SetHudShown(false);
    SetOwnCitiesShown(false);
    // MoveCamAttack keeps the camera within AttackCamLimits of this point, so it must hold the
    // attacked city's place while the battle runs.
    attackingLocation = gm_.WorldPointOf(thisCity->CityCoordinates);
    // The field is emptied before the new city is spawned: its tables go by index, and pieces left
    // from an earlier battle would be tested too.
    field.Clear();
    // The ground shares the list with the buildings, so ClearBattlefield removes it with them; the
    // loop below passes over objects without BuildingSpecs.
    BuildingsForAttack.emplace_back(gm_.spawning.CreateCityArea(thisCity, attackingLocation));
    gm_.spawning.SpawnCity(thisCity, SpawnTypeForList::ForAttack);
    for (const Ref<GameObject>& object : BuildingsForAttack) {
        if (!object) {
            continue;
        }
        if (auto* specs = object->GetComponent<BuildingSpecs>()) {
            specs->SetInitialData();
            ++BuildingsForVictoryCount;
        }
    }
    if (gm_.BattleCanvas) {
        gm_.BattleCanvas->SetActive(true);
    }
    gm_.StartRoutine(BattleTimeRoutine(thisCity), "BattleTimeRoutine");
    gm_.pm().PlayMusic("AttackMusic");
}

// The city is taken by value, so the coroutine keeps it for as long as the timer runs; a reference
// could dangle after the first co_await.
Routine Battle::BattleTimeRoutine(CityPtr thisCity) {
    remainingBattleTime = gm_.values().BattleTimer;
    for (;;) {
        // The clock is tested before the victory count. With a BattleTimer of 3 the label counts
        // 3, 2, 1, and the fourth pass, three seconds in, ends the battle as lost.
        if (remainingBattleTime <= 0) {
            FinishedAttackingCity(false, thisCity);
            co_return;
        }
        BattleTimerText = "Battle Time Remaining: " + FormatDouble(remainingBattleTime);
        if (gm_.BattleTimerLabel) {
            gm_.BattleTimerLabel->text = BattleTimerText;
        }
        remainingBattleTime -= 1;
        if (CurrentBuildingsForVictory >= BuildingsForVictoryCount && !victorylocK) {
            DeclareBattleVictory(thisCity);
            // In the tutorial DeclareBattleVictory does not stop this routine, so without the lock
            // each later tick would declare the win again.
            victorylocK = true;
        }
        co_await Seconds(1);
    }
}

void Battle::DeclareBattleVictory(const CityPtr& thisCity) {
    if (gm_.TutorialProgress() == gm_.values().tutorialForCityAttack) {
        if (TutorialPort* tutorial = gm_.tutorial()) {
            tutorial->TutorialFinishedAttackingCity(thisCity);
        }
        return;
    }
    FinishedAttackingCity(true, thisCity);
}

void Battle::FinishedAttackingCity(bool userWon, const CityPtr& thisCity) {
    gm_.StopRoutine("BattleTimeRoutine");
    CityPtr city = thisCity;
    // The end is queued instead of run here, since the call comes from inside the timer routine
    // that is being stopped. The lambda keeps its own copy of the city pointer for that later run.
    gm_.player().AddDeferred([this, userWon, city] { EndBattle(userWon, city); });
}

void Battle::ClearBattlefield() {
    // An entry can be null by now, hence the test before each destroy. The lists are emptied
    // afterwards, so nothing is destroyed twice.
    for (const Ref<GameObject>& object : BuildingsForAttack) {
        if (object) {
            gm_.pm().DestroyGameobject(object.get());
        }
    }
    BuildingsForAttack.clear();
    for (const Ref<GameObject>& unit : UnitsForAttack) {
        if (unit) {
            gm_.pm().DestroyGameobject(unit.get());
        }
    }
    UnitsForAttack.clear();
    // A missile still in flight would otherwise land on the city just won.
    for (const Ref<GameObject>& missile : MissilesInFlight) {
        if (missile) {
            gm_.pm().DestroyGameobject(missile.get());
        }
    }
    MissilesInFlight.clear();
    gm_.deployment.CancelPreviousUnitForPreSpawn();
    gm_.StopRoutine("CheckingForTouchReleaseOnUnitSpawn");
    field.Clear();
}

void Battle::EndBattle(bool userWon, const CityPtr& thisCity) {
    // Closes any confirmation still open, such as the abort question, whose answer would have no
    // battle left to end.
    gm_.screens.SendConfirmationScreen(false, "", {}, true);
    UserAttacking = false;
    gm_.camera.SelectedCamLimits = gm_.values().CamLimits;
    if (gm_.BattleCanvas) {
        gm_.BattleCanvas->SetActive(false);
    }
    SetHudShown(true);
    for (auto& [type, list] : gm_.UnitsForSound) {
        // These are plain pointers, not Refs, so the lists must be emptied before ClearBattlefield
        // destroys the units they point to.
        for (UnitSpecs* unit : list) {
            unit->playSoundLock = false;
        }
        list.clear();
    }
    ClearBattlefield();
    SetOwnCitiesShown(true);
    MapPlayer& player = gm_.player();
    SupportFunctions& pm = gm_.pm();
    // The log entry and the message to the defender carry the same id, which ties the two
    // together.
    const std::string logID = pm.GenerateUniqueID();
    auto log = std::make_shared<AttackLogDetails>();
    log->UniqueID = logID;
    log->CityName = thisCity->CityName;
    log->CityCountry = thisCity->CityCountry;
    log->CityCoordenates = thisCity->CityCoordinates;
    log->CityLevel = thisCity->CityLevel;
    log->isNew = true;
    log->AttackerUniqueID = player.PlayerId();
    log->AttackerNickname = player.PlayerNickname();
    // The defender is copied before the transfer below, so the entry names the old owner whatever
    // the transfer does to the city.
    log->DefenderUniqueID = thisCity->OwnerUniqueID;
    log->DefenderNickname = thisCity->OwnerNickname;
    auto afterLog = [this](bool result) { AfterSaveAttackLogEntryCall(result); };
    auto hide = [this] { gm_.screens.SendConfirmationScreen(false, "", {}, true); };
    if (userWon) {
        // The refund is worked out and credited while thisCity still names the loser as its owner;
        // the transfer comes after.
        auto [gold, oil, value] = pm.CalculateCityCashBack(*thisCity);
        player.GiveCashBackToUserWhoLostCity(thisCity->OwnerUniqueID, gold, oil, value);
        player.TransferCityToNewPlayer(thisCity, pm.WebcallResultCheck);
        log->CityLost = true;
        log->cashBackGold = gold;
        log->cashBackElixir = oil;
        player.SaveAttackLogToAttackerAndReceiver(log, afterLog);
        if (!player.HostBypassed()) {
            player.SendRPCtoPlayerWhoLostCity(*thisCity, gold, oil, logID);
        }
        gm_.screens.SendConfirmationScreen(true,
                                           "You have won the battle! You have conquered " +
                                               thisCity->CityName + " for your empire!",
                                           hide, true, ConfirmationLook::Victory);
        pm.CheckIfAddPointsToQuests({"ConquerCity1", "ConquerCity5", "ConquerCity10"}, 1);
        pm.PlaySingleAudio("RouletteWin");
    } else {
        gm_.zoomBands.RequestLevelView(gm_.camera.CamPos());
        log->CityLost = false;
        player.SaveAttackLogToAttackerAndReceiver(log, afterLog);
        if (!player.HostBypassed()) {
            player.SendRPCtoPlayerWhoDefended(*thisCity, logID);
        }
        gm_.screens.SendConfirmationScreen(
            true, "You have lost the battle! Regroup your forces and try again.", hide, true,
            ConfirmationLook::Defeat);
    }
    attackingLocation = {0, 0, 0};
    gm_.deployment.SelectedUnitButtonForAttackUnitSpawn.clear();
    gm_.deployment.SpawnUnitOnTouch = false;
    // The unit bar, opened during the battle, goes with it: the HUD is back as it was before.
    gm_.screens.CloseALlPanels();
    gm_.placement.ReloadUnitPlacementButtons();
    pm.PlayMusic("MainMusic");
}

void Battle::SetHudShown(bool shown) {
    for (const Ref<GameObject>& button : gm_.hudButtonsHiddenInBattle) {
        if (button) {
            button->SetActive(shown);
        }
    }
}

// The player's own cities, labels, buildings and grounds: out of sight while a battle runs.
void Battle::SetOwnCitiesShown(bool shown) {
    for (auto& [id, label] : gm_.spawning.UserSpawnedCityTexts) {
        if (label) {
            label->SetActive(shown);
        }
    }
    for (auto& [id, building] : gm_.spawning.UserSpawnedBuildings) {
        if (building) {
            building->SetActive(shown);
        }
    }
    for (const Ref<GameObject>& area : gm_.spawning.cityAreas) {
        if (area) {
            area->SetActive(shown);
        }
    }
}

void Battle::SaveAttackLog(const std::string& logId, const AttackLogPtr& thisDetails) {
    std::string id = logId;
    AttackLogPtr details = thisDetails;
    // The lambda holds copies because both arguments are references that may be gone when it runs.
    gm_.player().AddDeferred([this, id, details] {
        auto& log = gm_.player().AttackLog();
        log.insert_or_assign(id, details);
        // Writing an id that is already there replaces its entry and adds none. With 10 entries a
        // new id makes 11, and the first in the map's order is dropped here and through
        // DeleteUserAttackLog.
        if (log.size() > 10) {
            const std::string oldest = log.begin()->first;
            log.erase(log.begin());
            gm_.player().DeleteUserAttackLog(oldest, gm_.pm().WebcallResultCheck);
        }
        gm_.screens.ReloadUserAttacksLog();
    });
}

void Battle::AfterSaveAttackLogEntryCall(bool result) {
    if (result) {
        gm_.screens.ReloadUserAttacksLog();
    }
}

void Battle::AbortAttack() {
    if (!gm_.TutorialFinished()) {
        gm_.screens.SpawnWarningMessage(3, "Cannot abort attack while on tutorial!");
        return;
    }
    // Confirming only sets the clock to 0. The timer's next tick, within about a second, then ends
    // the battle as a defeat, with the same clean-up and log entry.
    gm_.screens.SendConfirmationScreen(
        true, "Abort city attack?", [this] { remainingBattleTime = 0; }, true);
}

}  // namespace lumera
