// The one-second timer routine: the daily prize, the advert check, the battery refill and the
// four timer maps, with their labels on the map.

#include "rules/support_functions.h"
#include "state/game_info.h"

namespace lumera {
namespace {

// (T - r) / T, the fill before this pass's decrement; a timer without a total shows full.
float Fill(const TimerEntry& timer) {
    // An entry holds the seconds left and then the total: {45, 60} gives 15 / 60 = 0.25. The test
    // on the total also prevents a division by zero.
    const auto [remaining, total] = timer;
    return total > 0 ? (total - remaining) / total : 1.0f;
}

}  // namespace

// The first pass runs at once, the next ones after a wait of a second. Since a pass takes 1 from
// each counter, a second copy of this routine would make the timers run twice as fast.
Routine GameInfo::UpgradingBuildingTimers() {
    for (;;) {
        TimerPass();
        co_await Seconds(1);
    }
}

void GameInfo::TimerPass() {
    GameManagerPort* m = manager();
    SupportFunctions* s = support();
    // Without support the texts are empty, but the countdowns still go on.
    auto time = [s](float seconds) {
        return s != nullptr ? s->GetDayHourMinuteSecondFromSeconds(seconds) : std::string();
    };

    DailyPrizeTimer -= 1;
    if (m != nullptr) {
        m->SetRewardButtonTimer(m->RewardButtonTimer() - 1);
        m->SetDailyPrizeTimerText(DailyPrizeTimer < 1 ? ""
                                                      : time(static_cast<float>(DailyPrizeTimer)));
        // An advert is looked for only when no reward is showing and the daily prize is not yet
        // due, so the prize goes first.
        if (!m->RewardActive()) {
            if (DailyPrizeTimer < 1) {
                m->TurnOnPRizeReward();
            } else if (m->RewardButtonTimer() < 0) {
                CheckForAvailableVideoAds();
            }
        }
    }
    RemainingBatteryRefillTime -= 1;
    // The reset comes on the pass that goes below zero: 1 becomes 0 and nothing happens, then 0
    // becomes -1 and the battery is reset.
    if (RemainingBatteryRefillTime < 0) {
        ResetBatteryTimerAndCount(s != nullptr ? s->WebcallResultCheck : BoolCallback{});
    }

    // The loops fill new maps and leave the old ones in place while finish methods run. The moves
    // at the end replace the old maps whole, so a direct change made to them during the pass would
    // be lost.
    TimerMap upgrades, productions, research, shields;
    for (const auto& [id, timer] : UpgradingBuildings) {
        const auto [r, total] = timer;
        upgrades.insert_or_assign(id, TimerEntry{r - 1, total});
        if (m != nullptr) {
            m->ShowBuildingUpgrade(id, time(r - 1), Fill(timer));
        }
        // Tests the value from before the decrement. An entry {1, 60} is stored as 0 with fill
        // 59/60; the next pass finds 0, shows a full bar, finishes the upgrade and drops the
        // entry.
        if (r <= 0) {
            FinishBuildingUpgrade(id);
            upgrades.erase(id);
        }
    }
    for (const auto& [id, timer] : CitiesProductions) {
        const auto [r, total] = timer;
        // Production stops at 0 and its entry stays, so "Collect" is shown again on later passes
        // until the entry is removed elsewhere.
        const float next = std::max(r - 1, 0.0f);
        productions.insert_or_assign(id, TimerEntry{next, total});
        if (m != nullptr) {
            m->ShowCityProduction(id, next == 0 ? "Collect" : time(next), Fill(timer));
        }
    }
    for (const auto& [id, timer] : CitiesUnitsUpgrades) {
        const auto [r, total] = timer;
        research.insert_or_assign(id, TimerEntry{std::max(r - 1, 0.0f), total});
        if (m != nullptr) {
            m->ShowCityResearch(id, time(r - 1), Fill(timer));
        }
        if (r <= 0) {
            FinishUnitUpgrade(id);
            research.erase(id);
        }
    }
    for (const auto& [id, timer] : CitiesShield) {
        const auto [r, total] = timer;
        const float next = std::max(r - 1, 0.0f);
        shields.insert_or_assign(id, TimerEntry{next, total});
        // Only a city with a map label has its ended shield taken off here; without one the entry
        // stays at 0 and is looked at again on the next pass.
        if (m != nullptr && m->HasCityLabel(id)) {
            if (next <= 0) {
                RemoveShieldFromCity(id);
            } else {
                m->SetCityShieldText(id, time(next));
            }
        }
    }
    UpgradingBuildings = std::move(upgrades);
    CitiesProductions = std::move(productions);
    CitiesUnitsUpgrades = std::move(research);
    CitiesShield = std::move(shields);
}

}  // namespace lumera
