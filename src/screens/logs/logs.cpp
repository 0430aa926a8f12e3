/*
 * Lists the player's battles as rows built under a scroll list. Enabling the screen calls
 * ReloadLogs, which destroys the old rows, builds one per entry in the player's attack log and
 * hands each row its entry. The row then fills its own texts and wires its two buttons in Start.
 * The go button moves the camera; the delete button asks the player store to remove the entry and
 * passes the result to the ScreenManager.
 */
#include "screens/logs/logs.h"

#include <memory>

#include "engine/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/theme.h"
#include "rules/support_functions.h"

namespace lumera {

using namespace ui::tree;
using screens::Num;
using screens::SetPicture;
using screens::SetText;
namespace theme = ui::theme;

namespace {

// Stacks a caption 18 high over its value, which starts 20 below the cell's top. `wrap` picks a
// paragraph for values that may need more than one line, such as the two-line cash back.
Node Cell(std::string name, std::string caption, double from, double to, ui::Label*& value,
          bool wrap = false) {
    return Box(name + "Cell")
        .Anchors({from, 0}, {to, 1})
        .Inset(6, 6, 6, 6)
        .Children({
            screens::Caption(name + "Caption", std::move(caption), 14).Do(screens::Strip(0, 18)),
            (wrap ? screens::Paragraph(name, "", 16) : Text(name, "", screens::BoldText(17)))
                .Fill(0, 20, 0, 0)
                .Get(value),
        });
}

// A row of the log; its controls are handed back through `p` as it is built.
Node LogRow(ScreenContext& ctx, LogRowParts& p) {
    auto icon = [&ctx](const char* key) { return ctx.manager.Picture("icons", key); };
    return Panel("LogRow", theme::kPanelRaised, theme::kControlCorner)
        .Preferred(0, 84)
        .Children({
            screens::Picture("CountryImage", icon("worldrank"))
                .Corner({0, 0.5}, {8, 0}, {52, 40})
                .Get(p.CountryImage),
            Text("newText", "", screens::BoldText(14))
                .Corner({0, 1}, {8, -2}, {52, 20})
                .Get(p.newText),
            Cell("CityNameText", "City", 0.05, 0.27, p.CityNameText, true),
            Cell("AttackerNameText", "Attacker", 0.27, 0.45, p.AttackerNameText),
            Cell("DefenderNameText", "Defender", 0.45, 0.63, p.DefenderNameText),
            Cell("CityWonText", "City lost", 0.63, 0.7, p.CityWonText),
            Cell("CashbackText", "Cash back", 0.7, 0.84, p.CashbackText, true),
            screens::IconTextButton("GotoCityButton", icon("gotocity"), "Go", theme::kGo)
                .Corner({1, 0.5}, {-70, 0}, {110, 52})
                .Get(p.GotoCityButton),
            screens::IconTextButton("DeleteLogButton", icon("delete"), "", theme::kDanger)
                .Corner({1, 0.5}, {-8, 0}, {56, 52})
                .Get(p.DeleteLogButton),
        });
}

}  // namespace

// ReloadLogs sets containedDetails just after adding this component, which is why the filling
// waits for Start instead of happening in the constructor. Without an entry the row stays blank
// and its buttons unwired.
void LogPrefabBehaviour::Start() {
    if (!containedDetails) {
        return;
    }
    const AttackLogDetails& d = *containedDetails;
    SetText(CityNameText, d.CityName + "\n" + d.DefenderNickname);
    SetText(AttackerNameText, d.AttackerNickname);
    SetText(DefenderNameText, d.DefenderNickname);
    SetText(CityWonText, d.CityLost ? "True" : "False");
    SetText(CashbackText, "Gold:" + Num(d.cashBackGold) + "\n Oil:" + Num(d.cashBackElixir));
    SetText(newText, d.isNew ? "new" : "");
    // A country without a flag keeps the world icon the row was built with.
    if (ctx.manager.HasFlag(d.CityCountry)) {
        SetPicture(CountryImage, ctx.manager.Flag(d.CityCountry));
    }
    // The handlers capture copies of the entry and the context, not the row, so they don't depend
    // on this component while they run or while the answer to a delete is awaited.
    AttackLogPtr entry = containedDetails;
    ScreenContext c = ctx;
    screens::Rewire(DeleteLogButton, [c, entry] {
        ScreenManager& manager = c.manager;
        c.player.DeleteUserAttackLog(
            entry->UniqueID, [&manager](bool ok) { manager.AfterSaveAttackLogEntryCall(ok); });
    });
    screens::Rewire(GotoCityButton, [c, entry] {
        // MoveCamToCity takes a CityData, so one is made here with nothing but the coordinates
        // filled in.
        CityData city;
        city.CityCoordinates = entry->CityCoordenates;
        c.manager.MoveCamToCity(city, true);
    });
}

void AttackLogsCanvasBehaviour::ReloadLogs() {
    for (Ref<GameObject>& row : SpawnedLogs) {
        if (row) {
            row->scene().Destroy(row.get());
        }
    }
    SpawnedLogs.clear();
    if (LogsParent == nullptr) {
        return;
    }
    auto& log = ctx.player.AttackLog();
    std::vector<AttackLogPtr> entries;
    for (const auto& [id, entry] : log) {
        entries.push_back(entry);
    }
    // Walking the collected entries backwards reverses the log's own order: entries A, B, C become
    // rows C, B, A.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        LogRowParts parts;
        GameObject* row = Build(*LogsParent, LogRow(ctx, parts));
        // Build has filled `parts` through the layout's Get calls, so the copy taken here holds
        // the row's controls.
        auto* b = row->AddComponent<LogPrefabBehaviour>(ctx, parts);
        b->containedDetails = *it;
        SpawnedLogs.emplace_back(row);
    }
    screens::Show(EmptyNote, entries.empty());
}

namespace screens {

Node AttackLogsScreen(ScreenContext ctx) {
    auto parts = std::make_shared<AttackLogsParts>();
    return ScreenWindow("AttacksLogCanvas", "Attack logs", ctx.manager.Picture("icons", "logs"),
                        [ctx] { ctx.manager.CloseALlPanels(); },
                        {
                            ScrollList("LogsList", 8, 2).Fill().Do([parts](GameObject& go) {
                                parts->LogsParent =
                                    go.GetComponent<ui::ScrollRect>()->content->gameObject();
                            }),
                            Caption("EmptyNote", "No battles yet.", 20)
                                .Center(300, 40)
                                .Get(parts->EmptyNote),
                        })
        .Do([ctx, parts](GameObject& go) {
            go.AddComponent<AttackLogsCanvasBehaviour>(ctx, *parts);
        });
}

}  // namespace screens

}  // namespace lumera
