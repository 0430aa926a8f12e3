#pragma once

#include <functional>
#include <string>

#include "rules/catalogs/catalog_map.h"

namespace lumera {

// What the quest reward actions act through. The catalogs know nothing of the player or the
// screens, so the rules layer implements this on top of them; each call there hands its service
// operation the callback that opens the connection-lost screen on failure.
class QuestRewardServices {
  public:
    virtual ~QuestRewardServices() = default;
    // Collects a complete small quest: its points go to the main quest and a new quest replaces it.
    virtual void ClaimQuestSmallRewardExp(const std::string& questKey) = 0;
    // A free city, not yet placed, recorded like a city bought in the shop.
    virtual void GrantRewardCity() = 0;
    virtual void GrantRewardGems(int gems) = 0;
    // The main progress returns to 0 and the next main reward is drawn.
    virtual void AssignNewMainQuestReward() = 0;
    virtual void ReloadQUestsPanel() = 0;
};

using QuestAction = std::function<void(QuestRewardServices&)>;

struct QuestDetails {
    QuestAction questSmallReward;
    int questSmallRewardAmount = 0;  // main-quest points
    int QuestNeededAmount = 0;
    std::string questDescription;
    std::string rewardImage;
};

struct QuestsRewardsDetails {
    QuestAction rewardAction;
    int rewardAmount = 0;  // shown as "x" + the amount
};

using QuestsTable = CatalogMap<std::string, QuestDetails>;
using QuestRewardsTable = CatalogMap<std::string, QuestsRewardsDetails>;

// The small quests in their significant order: a new quest is picked by its position.
class QuestsCatalog {
  public:
    static const QuestsTable& QuestCatalogDetails();
    static const QuestDetails* Find(const std::string& key);
};

class QuestsRewardsCatalog {
  public:
    static const QuestRewardsTable& QuestsRewardsDeatils();
    static const QuestsRewardsDetails* Find(const std::string& key);
};

}  // namespace lumera
