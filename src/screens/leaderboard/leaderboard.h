#pragma once
// The leaderboard: the player's standing, and pages of 50 players ranked by net worth, from the
// page around the player or from the top of the world.

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "screens/screen_ports.h"
#include "screens/widgets/screen_kit.h"

namespace lumera {
namespace ui {
class Image;
class Label;
}  // namespace ui

// The leaderboard's controls, handed over as the layout builds them.
struct LeaderboardParts {
    GameObject* RankingsParent = nullptr;
    ui::Label *nicknameText = nullptr, *LevelText = nullptr, *PointsText = nullptr,
              *rankingText = nullptr, *PercentileText = nullptr;
    GameObject* waitingServerData = nullptr;
    GameObject *moreButton = nullptr, *lessButton = nullptr;
    ui::Image *UserRankingImage = nullptr, *WorldRankingImage = nullptr;
};

class LeaderBoardCanvasBehaviour : public Component, public LeaderboardParts {
  public:
    LeaderBoardCanvasBehaviour(ScreenContext context, const LeaderboardParts& parts)
        : LeaderboardParts(parts), ctx(context) {}
    void Awake() override;
    void OnEnable() override;
    // Hiding drops the rows at once; the store may already be gone when the scene unloads.
    void OnDisable() override;
    void LateUpdate() override;

    void selectUserRank(ui::Image* Highlight);
    void selectWorldRank(ui::Image* Highlight);
    void AddPage(int direction);
    void RequestWorldRank(int page);
    void RequestUserRank();
    void ClearRankItems();
    void SpawnRankItems(std::vector<RankingItemSpecs> rows);
    void ReceiveWorldRankData(bool ok, std::vector<RankingItemSpecs> rows, int userPage);
    void ReceiveUserRankData(bool ok, std::vector<RankingItemSpecs> rows, int userPage);
    void AskPercentileRankingResult(bool result, int positionOfUser, int TotalOfPlayers);

    int WorldRankPage = 0, UserRankPage = 0, maxPages = 0;
    std::string selectedSection;
    std::vector<Ref<GameObject>> spawnedRankItems;
    ScreenContext ctx;

  private:
    Ref<GameObject> scrollTo_;
    void Highlight(ui::Image* chosen);
    Ref<LeaderBoardCanvasBehaviour> Self() { return Ref<LeaderBoardCanvasBehaviour>(this); }
};

namespace screens {
Node LeaderboardScreen(ScreenContext ctx);
}

}  // namespace lumera
