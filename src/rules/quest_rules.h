#pragma once
// Which quests a game event advances, picking new quests and main rewards, the collectable-quest
// marker and the price of cancelling a quest.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rules/catalogs/catalog_map.h"
#include "rules/records.h"

namespace lumera::rules {

// The quests each game event adds points to, as the callers pass them.
namespace quest_keys {
extern const std::vector<std::string> BuildingSold;
extern const std::vector<std::string> UnitResearchStarted;
extern const std::vector<std::string> DailyPrizeWheel;
extern const std::vector<std::string> VideoPrizeWheel;
extern const std::vector<std::string> BuildingDestroyed;
extern const std::vector<std::string> UnitDeployed;
extern const std::vector<std::string> BattleWon;
extern const std::vector<std::string> GemsSpent;
extern const std::vector<std::string> GoldReceived;
extern const std::vector<std::string> OilReceived;
extern const std::vector<std::string> CityPlaced;
extern const std::vector<std::string> BuildingPlaced;
extern const std::vector<std::string> BuildingUpgradeStarted;
}  // namespace quest_keys

// The quest of a unit type deployed in battle or added to the stock; empty for any other type.
std::string UnitAttackQuest(const std::string& unitType);
std::string UnitProduceQuest(const std::string& unitType);
// The level quest that an upgrade started from `level` advances, whatever the building; empty
// for a level that counts for none.
std::string TownHallUpgradeQuest(int level);

// Whole units of a resource received, as a quest amount that stops at the 32-bit limit.
int QuestAmount(double received);

// The first quest not held, walking the table from `start` and wrapping to its first row; none
// when every quest is held.
std::optional<std::string> GetAnewQUest(const std::function<bool(const std::string&)>& isHeld,
                                        int start);

// The main reward at a drawn position (0 or 1).
std::string GetAmainQuestReward(int position);

// Whether a held quest is complete; none for a key that the table lacks (it has no needed amount).
std::optional<bool> QuestIsComplete(const std::string& questKey, int questProgress);

inline int ProgressOf(int questProgress) {
    return questProgress;
}
inline int ProgressOf(const ActiveQuestDetails& quest) {
    return quest.questProgress;
}
inline int ProgressOf(const std::shared_ptr<ActiveQuestDetails>& quest) {
    return quest ? quest->questProgress : 0;
}

// The marker shows while the main reward can be collected or some held quest is complete. A held
// key that the table lacks is reported through `unknown` and skipped. `held` maps quest keys to
// their progress records, walked in order.
template <class Map>
bool QuestMarkerShown(int questProgress, const Map& held,
                      const std::function<void(const std::string&)>& unknown = {}) {
    if (questProgress >= 100) {
        return true;
    }
    for (const auto& [key, quest] : held) {
        const std::optional<bool> complete = QuestIsComplete(key, ProgressOf(quest));
        if (!complete) {
            if (unknown) {
                unknown(key);
            }
            continue;
        }
        if (*complete) {
            return true;
        }
    }
    return false;
}

// Gems to cancel one quest at the player's net worth.
int cancelQuestGemCost(double netWorth);

}  // namespace lumera::rules
