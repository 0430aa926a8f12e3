#include "screens/leaderboard/leaderboard.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/theme.h"
#include "engine/ui/ui_system.h"
#include "rules/support_functions.h"

namespace lumera {

using namespace ui::tree;
using screens::FindObject;
using screens::FindPart;
using screens::Num;
using screens::SetText;
using screens::Show;
namespace theme = ui::theme;

namespace {

// A row's columns, as fractions of its width.
Node Column(std::string name, double from, double to, TextAlign align, double size = 18) {
    return Text(std::move(name), "", screens::BoldText(size, align))
        .Anchors({from, 0}, {to, 1})
        .Inset(8, 0, 8, 0);
}

// The columns of a row: their label, where they lie and how they align.
struct RankColumn {
    const char* name;
    const char* heading;
    double from, to;
    TextAlign align;
};
const RankColumn kRankColumns[] = {
    {"RankingText", "Rank", 0, 0.12, TextAlign::Left},
    {"NicknameText", "Commander", 0.12, 0.5, TextAlign::Left},
    {"LevelText", "Level", 0.5, 0.62, TextAlign::Center},
    {"PointsText", "Net worth", 0.62, 0.86, TextAlign::Right},
    {"CitiesCountText", "Cities", 0.86, 1, TextAlign::Right},
};

Node RankRow() {
    std::vector<Node> columns;
    for (const RankColumn& c : kRankColumns) {
        columns.push_back(Column(c.name, c.from, c.to, c.align));
    }
    return Panel("Background", theme::kPanelRaised, 8)
        .Preferred(0, 44)
        .Children(std::move(columns));
}

// The headings over the rows, in the rows' columns.
Node RankHeadings() {
    std::vector<Node> headings;
    for (const RankColumn& c : kRankColumns) {
        TextStyle s = theme::Small();
        s.align = c.align;
        headings.push_back(Text(std::string(c.name) + "Heading", c.heading, s)
                               .Anchors({c.from, 0}, {c.to, 1})
                               .Inset(8, 0, 8, 0));
    }
    // The list keeps a little room at its right for its scroll bar.
    return Box("RankHeadings").Do(screens::Strip(132, 24, 2, 2)).Children(std::move(headings));
}

// "#.00" of a whole number: 12 gives "12.00", 0 gives ".00".
std::string HundredthsFormat(long long value) {
    return (value == 0 ? std::string() : std::to_string(value)) + ".00";
}

}  // namespace

void LeaderBoardCanvasBehaviour::Awake() {
    GameObject& go = *gameObject();
    if (GameObject* list = FindObject(go, "RankingsList")) {
        RankingsParent = FindObject(*list, "Content");
    }
    waitingServerData = FindObject(go, "waitingServerData");
    moreButton = FindObject(go, "moreButton");
    lessButton = FindObject(go, "lessButton");
    UserRankingImage = FindPart<ui::Image>(go, "UserTab");
    WorldRankingImage = FindPart<ui::Image>(go, "WorldTab");
    Show(waitingServerData, false);
}

void LeaderBoardCanvasBehaviour::OnEnable() {
    if (!ctx.manager.gameStarted()) {
        return;
    }
    GameObject& go = *gameObject();
    const double worth = ctx.player.PlayerNetWorth();
    SetText(FindPart<ui::Label>(go, "nicknameText"), ctx.player.PlayerNickname());
    SetText(FindPart<ui::Label>(go, "LevelText"), Num(ctx.support.GetUserNetWorthLevel(worth)));
    SetText(FindPart<ui::Label>(go, "PointsText"), Num(worth));
    Ref<LeaderBoardCanvasBehaviour> self = Self();
    ctx.player.RequestRankingPercentile([self](bool ok, std::int32_t position, std::int32_t total) {
        if (self) {
            self->AskPercentileRankingResult(ok, position, total);
        }
    });
    selectUserRank(UserRankingImage);
}

void LeaderBoardCanvasBehaviour::Highlight(ui::Image* chosen) {
    for (ui::Image* tab : {UserRankingImage, WorldRankingImage}) {
        if (tab != nullptr) {
            tab->color = tab == chosen ? theme::kHighlight : theme::kPanelEdge;
        }
    }
}

void LeaderBoardCanvasBehaviour::selectUserRank(ui::Image* highlight) {
    UserRankPage = 0;
    selectedSection = "user";
    Highlight(highlight);
    RequestUserRank();
}

void LeaderBoardCanvasBehaviour::selectWorldRank(ui::Image* highlight) {
    WorldRankPage = 0;
    selectedSection = "world";
    Highlight(highlight);
    RequestWorldRank(0);
}

void LeaderBoardCanvasBehaviour::AddPage(int direction) {
    if (selectedSection.empty()) {
        return;
    }
    int& current = selectedSection == "user" ? UserRankPage : WorldRankPage;
    const int page = current + direction;
    if (page > maxPages) {
        return;
    }
    current = page;
    if (page < 0) {
        current = 0;
        return;
    }
    RequestWorldRank(page);
}

void LeaderBoardCanvasBehaviour::RequestWorldRank(int page) {
    Show(waitingServerData, true);
    ClearRankItems();
    // Hidden before asking: an answer can come back at once.
    Show(moreButton, false);
    Show(lessButton, false);
    Ref<LeaderBoardCanvasBehaviour> self = Self();
    ctx.player.RequestWorldRanking(
        page, [self](bool ok, std::vector<RankingItemSpecs> rows, std::int32_t first) {
            if (self) {
                self->ReceiveWorldRankData(ok, std::move(rows), first);
            }
        });
}

void LeaderBoardCanvasBehaviour::RequestUserRank() {
    Show(waitingServerData, true);
    ClearRankItems();
    // Hidden before asking: an answer can come back at once.
    Show(moreButton, false);
    Show(lessButton, false);
    Ref<LeaderBoardCanvasBehaviour> self = Self();
    ctx.player.RequestUserRanking(
        [self](bool ok, std::vector<RankingItemSpecs> rows, std::int32_t first) {
            if (self) {
                self->ReceiveUserRankData(ok, std::move(rows), first);
            }
        });
}

void LeaderBoardCanvasBehaviour::ReceiveWorldRankData(bool ok, std::vector<RankingItemSpecs> rows,
                                                      int) {
    if (!ok) {
        return;
    }
    SpawnRankItems(std::move(rows));
    Show(moreButton, true);
    Show(lessButton, true);
}

void LeaderBoardCanvasBehaviour::ReceiveUserRankData(bool ok, std::vector<RankingItemSpecs> rows,
                                                     int userPage) {
    if (!ok) {
        return;
    }
    UserRankPage = userPage;
    SpawnRankItems(std::move(rows));
    Show(moreButton, true);
    Show(lessButton, true);
}

void LeaderBoardCanvasBehaviour::AskPercentileRankingResult(bool result, int positionOfUser,
                                                            int TotalOfPlayers) {
    if (!result) {
        return;
    }
    GameObject& go = *gameObject();
    SetText(FindPart<ui::Label>(go, "rankingText"), "#" + Num(positionOfUser));
    // A total of no players leaves the percentile as it was.
    if (TotalOfPlayers > 0) {
        const long long quotient = static_cast<long long>(positionOfUser) * 100 / TotalOfPlayers;
        SetText(FindPart<ui::Label>(go, "PercentileText"), HundredthsFormat(quotient) + "%");
    }
    maxPages = std::max(0, TotalOfPlayers / 50);
}

void LeaderBoardCanvasBehaviour::OnDisable() {
    for (Ref<GameObject>& row : spawnedRankItems) {
        if (row) {
            row->scene().Destroy(row.get());
        }
    }
    spawnedRankItems.clear();
    scrollTo_.reset();
}

void LeaderBoardCanvasBehaviour::ClearRankItems() {
    Ref<LeaderBoardCanvasBehaviour> self = Self();
    ctx.player.AddDeferred([self] {
        if (!self) {
            return;
        }
        for (Ref<GameObject>& row : self->spawnedRankItems) {
            if (row) {
                row->scene().Destroy(row.get());
            }
        }
        self->spawnedRankItems.clear();
    });
}

void LeaderBoardCanvasBehaviour::SpawnRankItems(std::vector<RankingItemSpecs> rows) {
    Ref<LeaderBoardCanvasBehaviour> self = Self();
    ctx.player.AddDeferred([self, rows] {
        if (!self || self->RankingsParent == nullptr) {
            return;
        }
        LeaderBoardCanvasBehaviour& s = *self;
        Show(s.waitingServerData, false);
        GameObject* own = nullptr;
        for (const RankingItemSpecs& r : rows) {
            GameObject* row = Build(*s.RankingsParent, RankRow());
            SetText(FindPart<ui::Label>(*row, "RankingText"), "#" + Num(r.rank));
            SetText(FindPart<ui::Label>(*row, "NicknameText"), r.Nickname);
            SetText(FindPart<ui::Label>(*row, "PointsText"), Num(r.netWorth));
            SetText(FindPart<ui::Label>(*row, "LevelText"),
                    Num(s.ctx.support.GetUserNetWorthLevel(r.netWorth)));
            SetText(FindPart<ui::Label>(*row, "CitiesCountText"), Num(r.CitiesCount));
            if (r.Nickname == s.ctx.player.PlayerNickname()) {
                for (ui::Label* l : row->GetComponentsInChildren<ui::Label>(true)) {
                    l->color = theme::kGold;
                }
                row->GetComponent<ui::Image>()->color = theme::kOwnRow;
                own = row;
            }
            s.spawnedRankItems.emplace_back(row);
        }
        // The player's page opens on the player's row, a world page at its top.
        if (auto* scroll = s.RankingsParent->GetComponentInParent<ui::ScrollRect>()) {
            scroll->SetVerticalNormalizedPosition(1);
        }
        s.scrollTo_ = s.selectedSection == "user" ? Ref<GameObject>(own) : Ref<GameObject>();
    });
}

void LeaderBoardCanvasBehaviour::LateUpdate() {
    if (!scrollTo_ || RankingsParent == nullptr) {
        return;
    }
    if (auto* scroll = RankingsParent->GetComponentInParent<ui::ScrollRect>()) {
        engine().ui().UpdateLayout();
        if (auto* rect = ui::RectOf(scrollTo_.get())) {
            scroll->ScrollIntoView(*rect);
        }
    }
    scrollTo_.reset();
}

namespace screens {

Node LeaderboardScreen(ScreenContext ctx) {
    auto icon = [&ctx](const char* key) { return ctx.manager.Picture("icons", key); };
    auto stat = [](std::string name, std::string caption, double from, double to) {
        return Box(name + "Box")
            .Anchors({from, 0}, {to, 1})
            .Inset(6, 4, 6, 4)
            .Children({
                Caption(name + "Caption", std::move(caption), 15).Do(Strip(0, 20)),
                Text(name, "", screens::BoldText(22)).Fill(0, 22, 0, 0),
            });
    };
    return ScreenWindow(
               "LeaderboardCanvas", "Leaderboard", icon("leaderboard"),
               [ctx] { ctx.manager.CloseALlPanels(); },
               {
                   Panel("Standing", theme::kPanelRaised)
                       .Do(Strip(0, 68))
                       .Children({
                           stat("nicknameText", "Commander", 0, 0.34),
                           stat("LevelText", "Level", 0.34, 0.46),
                           stat("PointsText", "Net worth", 0.46, 0.7),
                           stat("rankingText", "Rank", 0.7, 0.85),
                           stat("PercentileText", "Top", 0.85, 1),
                       }),
                   IconTextButton("UserTab", icon("userrank"), "Around me", theme::kPanelEdge)
                       .Corner({0, 1}, {0, -76}, {220, 48})
                       .Do(Calls<LeaderBoardCanvasBehaviour>([](LeaderBoardCanvasBehaviour& b) {
                           b.selectUserRank(b.UserRankingImage);
                       })),
                   IconTextButton("WorldTab", icon("worldrank"), "World", theme::kPanelEdge)
                       .Corner({0, 1}, {232, -76}, {220, 48})
                       .Do(Calls<LeaderBoardCanvasBehaviour>([](LeaderBoardCanvasBehaviour& b) {
                           b.selectWorldRank(b.WorldRankingImage);
                       })),
                   IconTextButton("lessButton", icon("back"), "Previous", theme::kPanelEdge)
                       .Corner({1, 1}, {-232, -76}, {220, 48})
                       .Do(Calls<LeaderBoardCanvasBehaviour>(
                           [](LeaderBoardCanvasBehaviour& b) { b.AddPage(-1); })),
                   IconTextButton("moreButton", icon("confirm"), "Next", theme::kPanelEdge)
                       .Corner({1, 1}, {0, -76}, {220, 48})
                       .Do(Calls<LeaderBoardCanvasBehaviour>(
                           [](LeaderBoardCanvasBehaviour& b) { b.AddPage(1); })),
                   RankHeadings(),
                   ScrollList("RankingsList", 6, 2).Fill(0, 158, 0, 0),
                   Caption("waitingServerData", "Asking the server...", 20)
                       .Center(300, 40)
                       .Do([](GameObject& go) {
                           go.GetComponent<ui::Label>()->alignment = TextAlign::Center;
                       }),
               })
        .Do([ctx](GameObject& go) { go.AddComponent<LeaderBoardCanvasBehaviour>(ctx); });
}

}  // namespace screens

}  // namespace lumera
