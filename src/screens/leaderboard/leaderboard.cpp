/*
 * Shows the player's standing and a page of ranked players, asking the player store for both.
 * Opening the screen fills in the known figures, requests the percentile and selects the tab
 * around the player; the tabs and paging buttons then request other pages. Each page request
 * queues the removal of the old rows before it asks, and a good answer queues the building of the
 * new ones. Rows built for the player's tab leave a scroll target that LateUpdate uses once.
 */
#include "screens/leaderboard/leaderboard.h"

#include <algorithm>
#include <cmath>
#include <memory>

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
using screens::Num;
using screens::SetText;
using screens::Show;
namespace theme = ui::theme;

namespace {

// A row's columns, as fractions of its width.
Node Column(std::string name, double from, double to, TextAlign align, double size = 18) {
    // The two fractions become horizontal anchors over the row's full height, with padding of 8 at
    // either side. A column from 0.12 to 0.5 in a row 1000 wide spans 120 to 500, with its text
    // between 128 and 492.
    return Text(std::move(name), "", screens::BoldText(size, align))
        .Anchors({from, 0}, {to, 1})
        .Inset(8, 0, 8, 0);
}

// A row of the rankings: its background and its columns' labels, as the row is built.
struct RankRowParts {
    GameObject* row = nullptr;
    ui::Image* Background = nullptr;
    ui::Label *RankingText = nullptr, *NicknameText = nullptr, *LevelText = nullptr,
              *PointsText = nullptr, *CitiesCountText = nullptr;
};

// The columns of a row: their label, where they lie and how they align.
struct RankColumn {
    const char* name;
    const char* heading;
    double from, to;
    TextAlign align;
    // Points at the member of RankRowParts that holds this column's label, so one table can drive
    // building, headings and recolouring without naming a column.
    ui::Label* RankRowParts::*label;
};
// Each column starts where the one before it ends, from 0 to 1, so widening one means moving its
// neighbour's edge too. The headings read the same entries and stay aligned.
const RankColumn kRankColumns[] = {
    {"RankingText", "Rank", 0, 0.12, TextAlign::Left, &RankRowParts::RankingText},
    {"NicknameText", "Commander", 0.12, 0.5, TextAlign::Left, &RankRowParts::NicknameText},
    {"LevelText", "Level", 0.5, 0.62, TextAlign::Center, &RankRowParts::LevelText},
    {"PointsText", "Net worth", 0.62, 0.86, TextAlign::Right, &RankRowParts::PointsText},
    {"CitiesCountText", "Cities", 0.86, 1, TextAlign::Right, &RankRowParts::CitiesCountText},
};

// Builds a row under the list and hands back its parts.
RankRowParts BuildRankRow(GameObject& list) {
    RankRowParts parts;
    std::vector<Node> columns;
    for (const RankColumn& c : kRankColumns) {
        // Get receives the slot in `parts` chosen by the column's member pointer, and Build below
        // fills it. `parts` therefore has to stay in place until Build returns.
        columns.push_back(Column(c.name, c.from, c.to, c.align).Get(parts.*c.label));
    }
    parts.row = Build(list, Panel("Background", theme::kPanelRaised, 8)
                                .Preferred(0, 44)
                                .Get(parts.Background)
                                .Children(std::move(columns)));
    return parts;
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
    Show(waitingServerData, false);
}

// Before a game has started nothing is filled in and no request is sent. Afterwards each opening
// begins anew on the player's tab, whichever tab was open before.
void LeaderBoardCanvasBehaviour::OnEnable() {
    if (!ctx.manager.gameStarted()) {
        return;
    }
    const double worth = ctx.player.PlayerNetWorth();
    SetText(nicknameText, ctx.player.PlayerNickname());
    SetText(LevelText, Num(ctx.support.GetUserNetWorthLevel(worth)));
    SetText(PointsText, Num(worth));
    // The answer may come after the component is gone. The callback holds a Ref and tests it, so a
    // late answer is dropped instead of reaching a destroyed object.
    Ref<LeaderBoardCanvasBehaviour> self = Self();
    ctx.player.RequestRankingPercentile([self](bool ok, std::int32_t position, std::int32_t total) {
        if (self) {
            self->AskPercentileRankingResult(ok, position, total);
        }
    });
    selectUserRank(UserRankingImage);
}

// Lights the tab that equals `chosen` and dims the other. A tab missing from the layout is
// skipped, and a null `chosen` lights neither.
void LeaderBoardCanvasBehaviour::Highlight(ui::Image* chosen) {
    for (ui::Image* tab : {UserRankingImage, WorldRankingImage}) {
        if (tab != nullptr) {
            tab->color = tab == chosen ? theme::kHighlight : theme::kPanelEdge;
        }
    }
}

void LeaderBoardCanvasBehaviour::selectUserRank(ui::Image* highlight) {
    // Zero is a placeholder here: ReceiveUserRankData replaces it with the page reported for the
    // player.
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

// Moves the open section's page counter and requests that page from the world ranking, even in the
// player's section, where only the first page is found differently. If the player's page came back
// as 3, Next asks for world page 4 while the section stays "user".
void LeaderBoardCanvasBehaviour::AddPage(int direction) {
    if (selectedSection.empty()) {
        return;
    }
    int& current = selectedSection == "user" ? UserRankPage : WorldRankPage;
    const int page = current + direction;
    // maxPages is 0 until a standing has been received, so no page above 0 can be requested from
    // here before then.
    if (page > maxPages) {
        return;
    }
    current = page;
    // Previous on page 0 gives -1, which is reset to 0 and sends no request, so the rows on show
    // stay.
    if (page < 0) {
        current = 0;
        return;
    }
    RequestWorldRank(page);
}

// Puts the list into its waiting state, then asks. The removal of old rows is queued before the
// request goes out, so the rows of even an immediate answer enter the queue behind it.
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

// Takes the same steps as RequestWorldRank, but without a page number: the answer's third value
// says which page holds the player.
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
    SetText(rankingText, "#" + Num(positionOfUser));
    // A total of no players leaves the percentile as it was.
    if (TotalOfPlayers > 0) {
        // The division cuts down instead of rounding: position 7 of 120 gives 700 / 120 = 5, shown
        // as "5.00%", and position 1 of 200 gives 0, shown as ".00%". The product is taken in long
        // long because 100 times a position above 21,474,836 would overflow a 32-bit int.
        const long long quotient = static_cast<long long>(positionOfUser) * 100 / TotalOfPlayers;
        SetText(PercentileText, HundredthsFormat(quotient) + "%");
    }
    // Pages count from 0: 120 players give 120 / 50 = 2, so pages 0, 1 and 2 can be reached.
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

// Goes through the deferred queue to keep its turn ahead of the rows that SpawnRankItems queues.
// Each Ref is tested because a row may already have been destroyed.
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
            const RankRowParts row = BuildRankRow(*s.RankingsParent);
            SetText(row.RankingText, "#" + Num(r.rank));
            SetText(row.NicknameText, r.Nickname);
            SetText(row.PointsText, Num(r.netWorth));
            SetText(row.LevelText, Num(s.ctx.support.GetUserNetWorthLevel(r.netWorth)));
            SetText(row.CitiesCountText, Num(r.CitiesCount));
            // The player's own row is recognised by nickname; it turns gold and becomes the scroll
            // target.
            if (r.Nickname == s.ctx.player.PlayerNickname()) {
                for (const RankColumn& c : kRankColumns) {
                    if (ui::Label* label = row.*c.label) {
                        label->color = theme::kGold;
                    }
                }
                if (row.Background != nullptr) {
                    row.Background->color = theme::kOwnRow;
                }
                own = row.row;
            }
            s.spawnedRankItems.emplace_back(row.row);
        }
        // The player's page opens on the player's row, a world page at its top.
        if (auto* scroll = s.RankingsParent->GetComponentInParent<ui::ScrollRect>()) {
            scroll->SetVerticalNormalizedPosition(1);
        }
        // The section is read when the rows are built, not when they were requested. If the player
        // isn't among the rows, `own` is null and the list stays at its top.
        s.scrollTo_ = s.selectedSection == "user" ? Ref<GameObject>(own) : Ref<GameObject>();
    });
}

// The target is set just after its row is built, so the layout has to be updated before the row's
// rectangle can be relied on for scrolling. Clearing the target afterwards makes this happen once,
// and the player can then scroll freely.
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
    // Shared because the build steps that fill it run after this function has returned. The last
    // step copies it into the behaviour, so the controls must have been recorded by then; a
    // pointer filled later would stay null in the copy.
    auto parts = std::make_shared<LeaderboardParts>();
    auto stat = [](std::string name, std::string caption, double from, double to,
                   ui::Label*& value) {
        return Box(name + "Box")
            .Anchors({from, 0}, {to, 1})
            .Inset(6, 4, 6, 4)
            .Children({
                Caption(name + "Caption", std::move(caption), 15).Do(Strip(0, 20)),
                Text(name, "", screens::BoldText(22)).Fill(0, 22, 0, 0).Get(value),
            });
    };
    return ScreenWindow(
               "LeaderboardCanvas", "Leaderboard", icon("leaderboard"),
               [ctx] { ctx.manager.CloseALlPanels(); },
               {
                   Panel("Standing", theme::kPanelRaised)
                       .Do(Strip(0, 68))
                       .Children({
                           stat("nicknameText", "Commander", 0, 0.34, parts->nicknameText),
                           stat("LevelText", "Level", 0.34, 0.46, parts->LevelText),
                           stat("PointsText", "Net worth", 0.46, 0.7, parts->PointsText),
                           stat("rankingText", "Rank", 0.7, 0.85, parts->rankingText),
                           stat("PercentileText", "Top", 0.85, 1, parts->PercentileText),
                       }),
                   IconTextButton("UserTab", icon("userrank"), "Around me", theme::kPanelEdge)
                       .Corner({0, 1}, {0, -76}, {220, 48})
                       .Do(Calls<LeaderBoardCanvasBehaviour>([](LeaderBoardCanvasBehaviour& b) {
                           b.selectUserRank(b.UserRankingImage);
                       }))
                       .Get(parts->UserRankingImage),
                   IconTextButton("WorldTab", icon("worldrank"), "World", theme::kPanelEdge)
                       .Corner({0, 1}, {232, -76}, {220, 48})
                       .Do(Calls<LeaderBoardCanvasBehaviour>([](LeaderBoardCanvasBehaviour& b) {
                           b.selectWorldRank(b.WorldRankingImage);
                       }))
                       .Get(parts->WorldRankingImage),
                   IconTextButton("lessButton", icon("back"), "Previous", theme::kPanelEdge)
                       .Corner({1, 1}, {-232, -76}, {220, 48})
                       .Do(Calls<LeaderBoardCanvasBehaviour>(
                           [](LeaderBoardCanvasBehaviour& b) { b.AddPage(-1); }))
                       .Get(parts->lessButton),
                   IconTextButton("moreButton", icon("confirm"), "Next", theme::kPanelEdge)
                       .Corner({1, 1}, {0, -76}, {220, 48})
                       .Do(Calls<LeaderBoardCanvasBehaviour>(
                           [](LeaderBoardCanvasBehaviour& b) { b.AddPage(1); }))
                       .Get(parts->moreButton),
                   RankHeadings(),
                   ScrollList("RankingsList", 6, 2).Fill(0, 158, 0, 0).Do([parts](GameObject& go) {
                       parts->RankingsParent =
                           go.GetComponent<ui::ScrollRect>()->content->gameObject();
                   }),
                   Caption("waitingServerData", "Asking the server...", 20)
                       .Center(300, 40)
                       .Do([](GameObject& go) {
                           go.GetComponent<ui::Label>()->alignment = TextAlign::Center;
                       })
                       .Get(parts->waitingServerData),
               })
        .Do([ctx, parts](GameObject& go) {
            go.AddComponent<LeaderBoardCanvasBehaviour>(ctx, *parts);
        });
}

}  // namespace screens

}  // namespace lumera
