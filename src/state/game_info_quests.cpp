// Quests, the main quest reward, and the leaderboard.

#include <cmath>

#include "rules/catalogs/quests_catalog.h"
#include "rules/support_functions.h"
#include "state/game_info.h"
#include "state/reply_handlers.h"

namespace lumera {
// Passes the step to the service and adds the same step to the local count without waiting for the
// reply. A quest that is not in ActiveQuests is still sent to the service, but nothing changes
// locally.
void GameInfo::IncreaseSmallQuestPRogress(const std::string& thisQuest, int amount,
                                          BoolCallback callback) {
    web()->SetUserQuestAmount(UserID, thisQuest, amount, callback, TrueUnlessError<>());
    // The quest name is captured by value because the reference parameter may no longer be valid
    // when the queued work runs. The lookup is made inside for a similar reason: AssignNewQuest
    // may have swapped the quest out by then.
    AddDeferred([this, thisQuest, amount] {
        if (auto it = ActiveQuests.find(thisQuest); it != ActiveQuests.end()) {
            it->second.questProgress += amount;
            if (SupportFunctions* s = support()) {
                s->DeterminIfQuestCompletedForImageMessage();
            }
        }
    });
}

// Adds the catalog's points to QuestProgress at once and sends the service those points, not the
// new sum. A quest the catalog does not know counts as 0 points and the rest still runs. The
// callback belongs to the points call; the swap to a new quest reports to WebcallResultCheck
// instead.
void GameInfo::ClaimQuestSmallRewardExp(const std::string& thisQuest, BoolCallback callback) {
    const QuestDetails* quest = QuestsCatalog::Find(thisQuest);
    const int points = quest != nullptr ? quest->questSmallRewardAmount : 0;
    QuestProgress += points;
    web()->SetUserMainQuestAmount(UserID, points, callback, TrueUnlessError<>());
    SupportFunctions* s = support();
    std::optional<std::string> next = s != nullptr ? s->GetAnewQUest() : std::nullopt;
    if (next) {
        // next can only hold a value when s is not null, so s needs no test of its own here.
        AssignNewQuest(thisQuest, *next, s->WebcallResultCheck);
    }
    AddDeferred([this] {
        if (SupportFunctions* support = this->support()) {
            support->ReloadQUestsPanel();
        }
    });
    if (s != nullptr) {
        s->PlaySingleAudio("RouletteWin");
    }
}

// Replaces one active quest with another; an empty lastQuest adds newQuest without removing
// anything.
void GameInfo::AssignNewQuest(const std::string& lastQuest, const std::string& newQuest,
                              BoolCallback callback) {
    web()->SetUserQuestNewType(UserID, lastQuest, newQuest, callback, TrueUnlessError<>());
    AddDeferred([this, lastQuest, newQuest] {
        if (!lastQuest.empty()) {
            // The erase has to come before the insert: if both names are equal, the quest restarts
            // at 0, while the other order would drop it from the list.
            ActiveQuests.erase(lastQuest);
        }
        ActiveQuests.insert_or_assign(newQuest, ActiveQuestDetails{0});
        if (SupportFunctions* s = support()) {
            s->DeterminIfQuestCompletedForImageMessage();
        }
    });
}

// Starts the next round of the main quest: progress goes back to 0 and support picks the reward.
// Without support the previous reward stays and is sent again.
void GameInfo::AssignNewMainQuestReward(BoolCallback callback) {
    QuestProgress = 0;
    SupportFunctions* s = support();
    if (s != nullptr) {
        currentQuestReward = s->GetAmainQuestReward();
    }
    // Sends currentQuestReward, so it must follow the pick above.
    web()->SetUserMainQuestNewType(UserID, currentQuestReward, callback, TrueUnlessError<>());
    if (s != nullptr) {
        s->DeterminIfQuestCompletedForImageMessage();
        s->PlaySingleAudio("RouletteWin");
    }
}

// Expects a reply of the form position*players. For "12*340" the star is at index 2, the halves
// are "12" and "340", and the callback gets (true, 12, 340). A missing star or a half that is not
// a whole number gives (false, 0, 0).
void GameInfo::RequestRankingPercentile(PercentileCallback callback) {
    web()->GetDataPercentile(UserID, callback, [](const std::string& reply, PercentileCallback cb) {
        const std::size_t star = reply.find('*');
        std::optional<long long> position, players;
        if (star != std::string::npos) {
            position = WholeNumber(reply.substr(0, star));
            players = WholeNumber(reply.substr(star + 1));
        }
        if (!cb) {
            return;
        }
        if (!position || !players) {
            cb(false, 0, 0);
        } else {
            cb(true, static_cast<std::int32_t>(*position), static_cast<std::int32_t>(*players));
        }
    });
}

void GameInfo::RequestUserRanking(LeaderboardCallback callback) {
    GetLeaderboard(0, UserID, std::move(callback));
}

void GameInfo::RequestWorldRanking(int page, LeaderboardCallback callback) {
    GetLeaderboard(page, "none", std::move(callback));
}

// Shared by both ranking requests: one names a player, the other passes "none" and a page number.
// A reply other than "finish" goes to NoConnection and the callback is not run.
void GameInfo::GetLeaderboard(int page, const std::string& IdUser, LeaderboardCallback callback) {
    web()->GetLeaderboard(
        IdUser, page, callback, [this, page](const std::string& reply, LeaderboardCallback cb) {
            if (reply != "finish") {
                NoConnection();
                return;
            }
            std::vector<RankingItemSpecs> rows;
            // The rows lie in the bridge that other replies also fill, so they are copied out
            // before the callback gets them.
            for (const ServerBridge& row : web()->UserInfo_ref.UserInfo) {
                RankingItemSpecs item;
                // rownum counts from 0 and ranks from 1. The page shown is worked out from the
                // first rank: 51 gives floor(50 / 50.0) = 1, while 50 gives floor(0.98) = 0.
                item.rank = row.rownum + 1;
                if (row.DatosView) {
                    item.Nickname = row.DatosView->UserNickname;
                    item.netWorth = row.DatosView->UserNetWorth;
                    item.CitiesCount = row.DatosView->TotalCities;
                }
                rows.push_back(item);
            }
            // An empty page holds no first row to number it by: it is the page asked for.
            const std::int32_t shown =
                rows.empty()
                    ? page
                    : static_cast<std::int32_t>(std::floor((rows.front().rank - 1) / 50.0));
            if (cb) {
                cb(true, std::move(rows), shown);
            }
        });
}

}  // namespace lumera
