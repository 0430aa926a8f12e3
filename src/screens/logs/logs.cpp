#include "screens/logs/logs.h"

#include "engine/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"
#include "rules/support_functions.h"

namespace lumera {

using namespace ui::tree;
using screens::FindObject;
using screens::FindPart;
using screens::Num;
using screens::SetPicture;
using screens::SetText;
namespace theme = ui::theme;

namespace {

Node Cell(std::string name, std::string caption, double from, double to, bool wrap = false) {
    return Box(name + "Cell")
        .Anchors({from, 0}, {to, 1})
        .Inset(6, 6, 6, 6)
        .Children({
            screens::Caption(name + "Caption", std::move(caption), 14).Do(screens::Strip(0, 18)),
            wrap ? screens::Paragraph(name, "", 16).Fill(0, 20, 0, 0)
                 : Text(name, "", screens::BoldText(17)).Fill(0, 20, 0, 0),
        });
}

Node LogRow(ScreenContext& ctx) {
    auto icon = [&ctx](const char* key) { return ctx.manager.Picture("icons", key); };
    return Panel("LogRow", theme::kPanelRaised, theme::kControlCorner)
        .Preferred(0, 84)
        .Children({
            screens::Picture("CountryImage", icon("worldrank")).Corner({0, 0.5}, {8, 0}, {52, 40}),
            Text("newText", "", screens::BoldText(14)).Corner({0, 1}, {8, -2}, {52, 20}),
            Cell("CityNameText", "City", 0.05, 0.27, true),
            Cell("AttackerNameText", "Attacker", 0.27, 0.45),
            Cell("DefenderNameText", "Defender", 0.45, 0.63),
            Cell("CityWonText", "City lost", 0.63, 0.7),
            Cell("CashbackText", "Cash back", 0.7, 0.84, true),
            screens::IconTextButton("GotoCityButton", icon("gotocity"), "Go", theme::kGo)
                .Corner({1, 0.5}, {-70, 0}, {110, 52}),
            screens::IconTextButton("DeleteLogButton", icon("delete"), "", theme::kDanger)
                .Corner({1, 0.5}, {-8, 0}, {56, 52}),
        });
}

}  // namespace

void LogPrefabBehaviour::Start() {
    if (!containedDetails) {
        return;
    }
    GameObject& go = *gameObject();
    const AttackLogDetails& d = *containedDetails;
    SetText(FindPart<ui::Label>(go, "CityNameText"), d.CityName + "\n" + d.DefenderNickname);
    SetText(FindPart<ui::Label>(go, "AttackerNameText"), d.AttackerNickname);
    SetText(FindPart<ui::Label>(go, "DefenderNameText"), d.DefenderNickname);
    SetText(FindPart<ui::Label>(go, "CityWonText"), d.CityLost ? "True" : "False");
    SetText(FindPart<ui::Label>(go, "CashbackText"),
            "Gold:" + Num(d.cashBackGold) + "\n Oil:" + Num(d.cashBackElixir));
    SetText(FindPart<ui::Label>(go, "newText"), d.isNew ? "new" : "");
    if (ctx.manager.HasFlag(d.CityCountry)) {
        SetPicture(FindPart<ui::Image>(go, "CountryImage"), ctx.manager.Flag(d.CityCountry));
    }
    AttackLogPtr entry = containedDetails;
    ScreenContext c = ctx;
    screens::Rewire(FindPart<ui::Button>(go, "DeleteLogButton"), [c, entry] {
        ScreenManager& manager = c.manager;
        c.player.DeleteUserAttackLog(
            entry->UniqueID, [&manager](bool ok) { manager.AfterSaveAttackLogEntryCall(ok); });
    });
    screens::Rewire(FindPart<ui::Button>(go, "GotoCityButton"), [c, entry] {
        CityData city;
        city.CityCoordinates = entry->CityCoordenates;
        c.manager.MoveCamToCity(city, true);
    });
}

void AttackLogsCanvasBehaviour::Awake() {
    if (GameObject* list = FindObject(*gameObject(), "LogsList")) {
        LogsParent = FindObject(*list, "Content");
    }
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
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        GameObject* row = Build(*LogsParent, LogRow(ctx));
        auto* b = row->AddComponent<LogPrefabBehaviour>(ctx);
        b->containedDetails = *it;
        SpawnedLogs.emplace_back(row);
    }
    screens::Show(FindObject(*gameObject(), "EmptyNote"), entries.empty());
}

namespace screens {

Node AttackLogsScreen(ScreenContext ctx) {
    return ScreenWindow("AttacksLogCanvas", "Attack logs", ctx.manager.Picture("icons", "logs"),
                        [ctx] { ctx.manager.CloseALlPanels(); },
                        {
                            ScrollList("LogsList", 8, 2).Fill(),
                            Caption("EmptyNote", "No battles yet.", 20).Center(300, 40),
                        })
        .Do([ctx](GameObject& go) { go.AddComponent<AttackLogsCanvasBehaviour>(ctx); });
}

}  // namespace screens

}  // namespace lumera
