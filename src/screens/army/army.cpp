#include "screens/army/army.h"

#include <cmath>

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/theme.h"
#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/units_catalog.h"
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

const char* const kUnitTypes[] = {"ASoldier", "BSwordman", "CTank",
                                  "DMech",    "EPlane",    "FFemaleSoldier"};

void Write(GameObject& root, const std::string& name, const std::string& text) {
    SetText(FindPart<ui::Label>(root, name), text);
}

// Statistics in a column of caption and value pairs.
Node Stats(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::vector<Node> lines;
    for (const auto& [name, caption] : rows) {
        lines.push_back(
            Box(name + "Line")
                .Preferred(0, 34)
                .Children({
                    screens::Caption(name + "Caption", caption, 16).Fill(0, 0, 0, 0),
                    Text(name, "0", screens::BoldText(18, TextAlign::Right)).Fill(0, 0, 0, 0),
                }));
    }
    return Column("Stats", 4).Children(std::move(lines));
}

Node Card(std::string name, std::string title, std::function<void()> close, std::vector<Node> extra,
          std::vector<std::pair<std::string, std::string>> stats, std::string picture,
          std::string nameLabel, std::string infoLabel) {
    std::vector<Node> body{
        screens::Picture(picture, nullptr).Corner({0, 1}, {0, 0}, {220, 220}),
        Text(nameLabel, "", screens::BoldText(22)).Do(screens::Strip(0, 34, 236, 0)),
        screens::Paragraph(infoLabel, "", 16).Do(screens::Strip(38, 96, 236, 0)),
        Stats(stats).Anchors({0, 1}, {1, 1}).Inset(236, 140, 0, -(140 + 38.0 * stats.size())),
    };
    for (Node& n : extra) {
        body.push_back(std::move(n));
    }
    return CanvasLayer(std::move(name), screens::kCardLayer, true)
        .Children({
            Panel("Shade", theme::kShade, 0).Fill(),
            Panel("Window").Center(760, 470).Children({
                Text("Title", std::move(title), theme::Title()).Do(screens::Strip(10, 40, 60, 60)),
                screens::IconTextButton("CloseButton", nullptr, "X", theme::kDanger)
                    .Corner({1, 1}, {-8, -8}, {52, 44})
                    .Do(screens::OnClick(std::move(close))),
                Box("Body").Fill(20, 64, 20, 20).Children(std::move(body)),
            }),
        });
}

}  // namespace

// --- Army ---

void AttackCanvasBehaviour::Awake() {
    for (const char* type : kUnitTypes) {
        UnitsTexts.push_back(
            {type, FindPart<ui::Label>(*gameObject(), std::string("Units") + type)});
    }
}

void AttackCanvasBehaviour::OnEnable() {
    if (!ctx.manager.gameStarted()) {
        return;
    }
    if (unitsTextsDictionary.empty()) {
        for (const UnitCountUITexts& t : UnitsTexts) {
            unitsTextsDictionary[t.UnitName] = t.UnitText;
        }
    }
    for (const auto& [type, unit] : ctx.player.PlayerUnits()) {
        auto it = unitsTextsDictionary.find(type);
        const auto* row = UnitsCatalog::Find(type);
        if (it == unitsTextsDictionary.end() || !unit || row == nullptr) {
            continue;
        }
        SetText(it->second,
                row->UnitName + "\n level " + Num(unit->UnitLevel) + "\n" + Num(unit->UnitAmount));
    }
}

// --- Unit card ---

void UnitDetailsCanvasBehaviour::Awake() {
    deleteUnitsSlider = FindPart<ui::Slider>(*gameObject(), "deleteUnitsSlider");
    if (deleteUnitsSlider != nullptr) {
        Ref<UnitDetailsCanvasBehaviour> self(this);
        deleteUnitsSlider->onValueChanged.AddListener([self](float) {
            if (self) {
                self->RecalculateDeleteUnitsCount();
            }
        });
    }
}

int UnitDetailsCanvasBehaviour::Stock() const {
    const UnitData* u = ctx.player.FindUnit(thisUnit);
    return u ? u->UnitAmount : 0;
}

void UnitDetailsCanvasBehaviour::ReloadUnitInfo() {
    const auto* row = UnitsCatalog::Find(thisUnit);
    if (row == nullptr) {
        return;
    }
    GameObject& go = *gameObject();
    const UnitData* u = ctx.player.FindUnit(thisUnit);
    // A type never held shows its first level with no units.
    const int level = u ? std::max(1, u->UnitLevel) : 1;
    const int mesh = std::max(0, ctx.support.GetUnitCurrentMesh(thisUnit));
    SetPicture(FindPart<ui::Image>(go, "UnitImage"),
               ctx.manager.Picture("allUnitsImages", thisUnit, mesh));
    Write(go, "UnitNameText", row->UnitName + " (Level " + Num(level) + ")");
    Write(go, "UnitInfoText", row->UnitDescription);
    const int* hp = row->HPLevels.get(level);
    const int* damage = row->DamageLevels.get(level);
    Write(go, "UnitHealth", Num(hp ? *hp : 0));
    Write(go, "UnitDamage", Num(damage ? *damage : 0));
    Write(go, "UnitAPS", Num(row->UnitAPS));
    Write(go, "UnitRange", Num(row->UnitRange));
    Write(go, "UnitSpeed", Num(row->UnitSpeed));
    Write(go, "unitsTrainedText", "Units trained: " + Num(Stock()));
    RecalculateDeleteUnitsCount();
}

void UnitDetailsCanvasBehaviour::RecalculateDeleteUnitsCount() {
    const float v = deleteUnitsSlider ? deleteUnitsSlider->value() : 0;
    DeleteUnitsCount = static_cast<int>(std::floor(v * static_cast<float>(Stock())));
    Write(*gameObject(), "unitDeleteCount", Num(DeleteUnitsCount));
    // With nothing to delete the button is off, and looks it.
    if (auto* button = FindPart<ui::Button>(*gameObject(), "DeleteUnitsButton")) {
        button->interactable = DeleteUnitsCount > 0;
    }
}

void UnitDetailsCanvasBehaviour::deleteUnits() {
    if (DeleteUnitsCount <= 0) {
        return;
    }
    const auto* row = UnitsCatalog::Find(thisUnit);
    const int count = DeleteUnitsCount;
    const std::string type = thisUnit;
    Ref<UnitDetailsCanvasBehaviour> self(this);
    ctx.manager.SendConfirmationScreen(
        true, "Delete " + Num(count) + " of " + (row ? row->UnitName : type) + "?",
        [self, count, type] {
            if (!self) {
                return;
            }
            UnitDetailsCanvasBehaviour& s = *self;
            // Units spent meanwhile are not deleted twice: at most the stock left goes.
            const int n = std::min(count, [&] {
                const UnitData* u = s.ctx.player.FindUnit(type);
                return u ? u->UnitAmount : 0;
            }());
            if (n > 0) {
                s.ctx.player.AddReduceUnit(type, -n, [self](bool ok) {
                    if (self) {
                        self->AfterDeleteUnits(ok);
                    }
                });
                s.ctx.support.PlaySingleAudio("SellBuilding");
            }
            s.ctx.manager.SendConfirmationScreen(false, "", nullptr, true);
        },
        true);
}

void UnitDetailsCanvasBehaviour::AfterDeleteUnits(bool type) {
    if (!type) {
        ctx.manager.ConnectionLostUI();
        return;
    }
    RecalculateDeleteUnitsCount();
    Write(*gameObject(), "unitsTrainedText", "Units trained: " + Num(Stock()));
}

// --- Building card ---

void BuildingDetailsCanvasBehaviour::ReloadBuildingInfo() {
    if (thisBuilding == "City") {
        thisBuilding = kTownHallType;
    }
    const auto* row = BuildingsCatalog::Find(thisBuilding);
    if (row == nullptr) {
        return;
    }
    GameObject& go = *gameObject();
    SetPicture(FindPart<ui::Image>(go, "BuildingImage"),
               ctx.manager.Picture("allBuildingImages", thisBuilding,
                                   ctx.support.GetBuildingCurrentMesh(thisBuilding, 1)));
    Write(go, "BuildingtNameText", row->BuildingName + " (Level 1)");
    Write(go, "BuildingInfoText", row->BuildingDescription);
    const int* hp = row->HPLevels.get(1);
    const float* damage = row->AttackLevels.get(1);
    Write(go, "BuildingHealth", Num(hp ? *hp : 0));
    Write(go, "BuildingDamage", Num(damage ? *damage : 0.0f));
    Write(go, "BuildingAPS", Num(row->BuildingAPS));
    Write(go, "BuildingRange", Num(row->BuildingAttackRange));
}

namespace screens {

Node ArmyScreen(ScreenContext ctx) {
    std::vector<Node> cards;
    for (const char* type : kUnitTypes) {
        const auto* row = UnitsCatalog::Find(type);
        const std::string t = type;
        cards.push_back(
            Panel(std::string("Unit") + type, theme::kPanelRaised)
                .Children({
                    Picture("Picture", ctx.manager.Picture("allUnitsImages", type, 0))
                        .Do(Strip(8, 150, 20, 20)),
                    Paragraph(std::string("Units") + type, row ? row->UnitName : type, 18)
                        .Do(Strip(162, 80, 12, 12))
                        .Do([](GameObject& go) {
                            go.GetComponent<ui::Label>()->alignment = TextAlign::Center;
                        }),
                    IconTextButton(std::string("Info") + type, ctx.manager.Picture("icons", "info"),
                                   "Details", theme::kPanelEdge)
                        .Do(BottomStrip(10, 48, 14, 14))
                        .Do(OnClick([ctx, t] { ctx.manager.OpenCloseUnitDetailsScreen(true, t); })),
                }));
    }
    return ScreenWindow("AttackCanvas", "Army", ctx.manager.Picture("icons", "army"),
                        [ctx] { ctx.manager.CloseALlPanels(); },
                        {Grid("Units", {190, 320}, {10, 10})
                             .Fill(0, 40, 0, 0)
                             .Do([](GameObject& go) {
                                 auto* g = go.GetComponent<ui::LayoutGroup>();
                                 g->childAlignment = ui::ChildAlignment::UpperCenter;
                             })
                             .Children(std::move(cards))})
        .Do([ctx](GameObject& go) { go.AddComponent<AttackCanvasBehaviour>(ctx); });
}

Node UnitCard(ScreenContext ctx) {
    std::vector<Node> extra{
        Text("unitsTrainedText", "Units trained: 0", screens::BoldText(18))
            .Do(BottomStrip(70, 30, 0, 0)),
        Caption("DeleteCaption", "Delete", 16).Corner({0, 0}, {0, 14}, {70, 40}),
        SliderBar("deleteUnitsSlider", 0, 1).Do(BottomStrip(8, 52, 86, 340)),
        Text("unitDeleteCount", "0", screens::BoldText(20, TextAlign::Center))
            .Corner({1, 0}, {-240, 10}, {80, 44}),
        IconTextButton("DeleteUnitsButton", ctx.manager.Picture("icons", "delete"), "Delete",
                       theme::kDanger)
            .Corner({1, 0}, {0, 8}, {220, 52})
            .Do(Calls<UnitDetailsCanvasBehaviour>(
                [](UnitDetailsCanvasBehaviour& c) { c.deleteUnits(); })),
    };
    return Card(
               "UnitSpecsCanvasScreen", "Unit",
               [ctx] { ctx.manager.OpenCloseUnitDetailsScreen(false, ""); }, std::move(extra),
               {{"UnitHealth", "Health"},
                {"UnitDamage", "Damage"},
                {"UnitAPS", "Attacks / s"},
                {"UnitRange", "Range"},
                {"UnitSpeed", "Speed"}},
               "UnitImage", "UnitNameText", "UnitInfoText")
        .Do([ctx](GameObject& go) { go.AddComponent<UnitDetailsCanvasBehaviour>(ctx); });
}

Node BuildingCard(ScreenContext ctx) {
    return Card(
               "BuildingDetailsCanvasScreen", "Building",
               [ctx] { ctx.manager.OpenCloseBuildingDetailsScreen(false, ""); }, {},
               {{"BuildingHealth", "Health"},
                {"BuildingDamage", "Damage"},
                {"BuildingAPS", "Attacks / s"},
                {"BuildingRange", "Range"}},
               "BuildingImage", "BuildingtNameText", "BuildingInfoText")
        .Do([ctx](GameObject& go) { go.AddComponent<BuildingDetailsCanvasBehaviour>(ctx); });
}

}  // namespace screens

}  // namespace lumera
