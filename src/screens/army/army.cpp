/*
 * Builds the army screen and the detail cards for units and buildings, and fills them with live
 * data. The layout functions describe a tree of nodes whose Get steps store the created labels,
 * images and controls in a shared parts object; a last Do step then adds the behaviour and hands
 * it those parts. The behaviours read the catalogs for fixed values and the player for levels and
 * amounts. Deleting units runs from the slider through a confirmation to the player's change
 * request, and its reply refreshes the card.
 */
#include "screens/army/army.h"

#include <cmath>
#include <memory>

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
using screens::Num;
using screens::SetPicture;
using screens::SetText;
namespace theme = ui::theme;

namespace {

// The cards appear in the grid in this order. Each key must match the unit catalog and the
// player's units, or its card shows the bare key and gets no level or amount.
const char* const kUnitTypes[] = {"ASoldier", "BSwordman", "CTank",
                                  "DMech",    "EPlane",    "FFemaleSoldier"};

// A statistic of a card: the name of its value's label, its caption and where the label goes.
struct StatLine {
    std::string name, caption;
    // A reference to the pointer itself, so that Get can store the created label in the caller's
    // parts. Those parts must outlive the building of the layout.
    ui::Label*& value;
};

// Statistics in a column of caption and value pairs.
Node Stats(const std::vector<StatLine>& rows) {
    std::vector<Node> lines;
    for (const StatLine& row : rows) {
        lines.push_back(
            Box(row.name + "Line")
                .Preferred(0, 34)
                .Children({
                    screens::Caption(row.name + "Caption", row.caption, 16).Fill(0, 0, 0, 0),
                    Text(row.name, "0", screens::BoldText(18, TextAlign::Right))
                        .Fill(0, 0, 0, 0)
                        .Get(row.value),
                }));
    }
    return Column("Stats", 4).Children(std::move(lines));
}

// The head of a card: its picture, the name and the description, each with where it goes.
struct CardHead {
    std::string picture;
    ui::Image*& pictureImage;
    std::string name;
    ui::Label*& nameLabel;
    std::string info;
    ui::Label*& infoLabel;
};

// The frame shared by the unit and building cards: shade, window, title, close button and a body
// with head and statistics. Controls that only one card has come in through extra, placed relative
// to the body.
Node Card(std::string name, std::string title, std::function<void()> close, std::vector<Node> extra,
          const std::vector<StatLine>& stats, const CardHead& head) {
    // The statistics start 140 below the top of the body and get 38 per row, 34 for the line and 4
    // for the gap. Five rows therefore end at 330 and four at 292, which leaves the space below
    // for the extra controls.
    std::vector<Node> body{
        screens::Picture(head.picture, nullptr)
            .Corner({0, 1}, {0, 0}, {220, 220})
            .Get(head.pictureImage),
        Text(head.name, "", screens::BoldText(22))
            .Do(screens::Strip(0, 34, 236, 0))
            .Get(head.nameLabel),
        screens::Paragraph(head.info, "", 16)
            .Do(screens::Strip(38, 96, 236, 0))
            .Get(head.infoLabel),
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

void AttackCanvasBehaviour::OnEnable() {
    // Before the game has started there are no player units worth showing, so the cards keep the
    // texts of the layout until the screen is next enabled.
    if (!ctx.manager.gameStarted()) {
        return;
    }
    // The lookup by type is built once, on the first enabling after the start, and reused from
    // then on.
    if (unitsTextsDictionary.empty()) {
        for (const UnitCountUITexts& t : UnitsTexts) {
            unitsTextsDictionary[t.UnitName] = t.UnitText;
        }
    }
    for (const auto& [type, unit] : ctx.player.PlayerUnits()) {
        auto it = unitsTextsDictionary.find(type);
        const auto* row = UnitsCatalog::Find(type);
        // A unit is skipped when it has no card, no data or no catalog row. A type absent from the
        // player's units isn't visited at all, so its card keeps the plain name.
        if (it == unitsTextsDictionary.end() || !unit || row == nullptr) {
            continue;
        }
        SetText(it->second,
                row->UnitName + "\n level " + Num(unit->UnitLevel) + "\n" + Num(unit->UnitAmount));
    }
}

// --- Unit card ---

void UnitDetailsCanvasBehaviour::Awake() {
    if (deleteUnitsSlider != nullptr) {
        // The listener holds a Ref instead of this, so a slider event that comes after the
        // component is gone does nothing.
        Ref<UnitDetailsCanvasBehaviour> self(this);
        deleteUnitsSlider->onValueChanged.AddListener([self](float) {
            if (self) {
                self->RecalculateDeleteUnitsCount();
            }
        });
    }
}

// Read afresh on each call, because units can be trained or spent while the card is open.
int UnitDetailsCanvasBehaviour::Stock() const {
    const UnitData* u = ctx.player.FindUnit(thisUnit);
    return u ? u->UnitAmount : 0;
}

// Fills the card for thisUnit, which has to be set beforehand. A type that is not in the catalog
// leaves the card as it was.
void UnitDetailsCanvasBehaviour::ReloadUnitInfo() {
    const auto* row = UnitsCatalog::Find(thisUnit);
    if (row == nullptr) {
        return;
    }
    const UnitData* u = ctx.player.FindUnit(thisUnit);
    // A type never held shows its first level with no units.
    const int level = u ? std::max(1, u->UnitLevel) : 1;
    // The support side works with level 0 for a type never held, so the result is kept from going
    // below the first picture.
    const int mesh = std::max(0, ctx.support.GetUnitCurrentMesh(thisUnit));
    SetPicture(UnitImage, ctx.manager.Picture("allUnitsImages", thisUnit, mesh));
    SetText(UnitNameText, row->UnitName + " (Level " + Num(level) + ")");
    SetText(UnitInfoText, row->UnitDescription);
    // The tables are looked up by level, and a level without an entry shows as 0.
    const int* hp = row->HPLevels.get(level);
    const int* damage = row->DamageLevels.get(level);
    SetText(UnitHealth, Num(hp ? *hp : 0));
    SetText(UnitDamage, Num(damage ? *damage : 0));
    SetText(UnitAPS, Num(row->UnitAPS));
    SetText(UnitRange, Num(row->UnitRange));
    SetText(UnitSpeed, Num(row->UnitSpeed));
    SetText(unitsTrainedText, "Units trained: " + Num(Stock()));
    // Needed even if the slider has not moved: it holds a share, and the same share of another
    // unit's stock is another number.
    RecalculateDeleteUnitsCount();
}

void UnitDetailsCanvasBehaviour::RecalculateDeleteUnitsCount() {
    const float v = deleteUnitsSlider ? deleteUnitsSlider->value() : 0;
    // The slider runs from 0 to 1 and the product is rounded down: half of 7 units gives 3, and
    // 0.3 of 3 units gives 0. The far end gives the whole stock.
    DeleteUnitsCount = static_cast<int>(std::floor(v * static_cast<float>(Stock())));
    SetText(unitDeleteCount, Num(DeleteUnitsCount));
    // With nothing to delete the button is off, and looks it.
    if (DeleteUnitsButton != nullptr) {
        DeleteUnitsButton->interactable = DeleteUnitsCount > 0;
    }
}

void UnitDetailsCanvasBehaviour::deleteUnits() {
    if (DeleteUnitsCount <= 0) {
        return;
    }
    const auto* row = UnitsCatalog::Find(thisUnit);
    // Count and type are copied now, so the deletion matches the question on the screen even if
    // the slider moves or the card changes to another unit before the answer.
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
                // Looks up the confirmed type rather than calling Stock(), which follows whatever
                // unit the card shows by now. If 10 were confirmed and 8 are left, 8 go.
                const UnitData* u = s.ctx.player.FindUnit(type);
                return u ? u->UnitAmount : 0;
            }());
            if (n > 0) {
                // The amount is negative to take units away. The reply can come after the card is
                // gone, so self is tested once more.
                s.ctx.player.AddReduceUnit(type, -n, [self](bool ok) {
                    if (self) {
                        self->AfterDeleteUnits(ok);
                    }
                });
                // Plays once the change has been handed over and does not depend on its result.
                s.ctx.support.PlaySingleAudio("SellBuilding");
            }
            // Closes the confirmation also when no units were left to delete.
            s.ctx.manager.SendConfirmationScreen(false, "", nullptr, true);
        },
        true);
}

// Despite its name, type is the success flag of the request. On failure the card's numbers stay as
// they are; on success both the count to delete and the trained total are worked out again from
// the reduced stock.
void UnitDetailsCanvasBehaviour::AfterDeleteUnits(bool type) {
    if (!type) {
        ctx.manager.ConnectionLostUI();
        return;
    }
    RecalculateDeleteUnitsCount();
    SetText(unitsTrainedText, "Units trained: " + Num(Stock()));
}

// --- Building card ---

void BuildingDetailsCanvasBehaviour::ReloadBuildingInfo() {
    // "City" is not looked up as such: the card shows the town hall for it. The field itself is
    // rewritten, so the lookups below all use the town hall's key.
    if (thisBuilding == "City") {
        thisBuilding = kTownHallType;
    }
    const auto* row = BuildingsCatalog::Find(thisBuilding);
    if (row == nullptr) {
        return;
    }
    SetPicture(BuildingImage,
               ctx.manager.Picture("allBuildingImages", thisBuilding,
                                   ctx.support.GetBuildingCurrentMesh(thisBuilding, 1)));
    SetText(BuildingtNameText, row->BuildingName + " (Level 1)");
    SetText(BuildingInfoText, row->BuildingDescription);
    // The card describes the building type and not one that stands in a city, so health, damage
    // and picture are all those of level 1. A missing entry shows as 0.
    const int* hp = row->HPLevels.get(1);
    const float* damage = row->AttackLevels.get(1);
    SetText(BuildingHealth, Num(hp ? *hp : 0));
    SetText(BuildingDamage, Num(damage ? *damage : 0.0f));
    SetText(BuildingAPS, Num(row->BuildingAPS));
    SetText(BuildingRange, Num(row->BuildingAttackRange));
}

namespace screens {

Node ArmyScreen(ScreenContext ctx) {
    // A label per unit type; the list is sized here, so its entries stay where the layout
    // hands the labels to.
    auto texts = std::make_shared<std::vector<UnitCountUITexts>>();
    for (const char* type : kUnitTypes) {
        // The label is still null here and is filled in by the Get step of its card.
        texts->push_back({type, nullptr});
    }
    std::vector<Node> cards;
    for (UnitCountUITexts& text : *texts) {
        const char* type = text.UnitName.c_str();
        const auto* row = UnitsCatalog::Find(type);
        // The click handler gets its own string. type points into the shared list and is only good
        // while that list exists.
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
                        })
                        .Get(text.UnitText),
                    IconTextButton(std::string("Info") + type, ctx.manager.Picture("icons", "info"),
                                   "Details", theme::kPanelEdge)
                        .Do(BottomStrip(10, 48, 14, 14))
                        .Do(OnClick([ctx, t] { ctx.manager.OpenCloseUnitDetailsScreen(true, t); })),
                }));
    }
    // The last Do keeps the list alive through its shared pointer and reads it only when it runs,
    // after the cards have stored their labels.
    return ScreenWindow("AttackCanvas", "Army", ctx.manager.Picture("icons", "army"),
                        [ctx] { ctx.manager.CloseALlPanels(); },
                        {Grid("Units", {190, 320}, {10, 10})
                             .Fill(0, 40, 0, 0)
                             .Do([](GameObject& go) {
                                 auto* g = go.GetComponent<ui::LayoutGroup>();
                                 g->childAlignment = ui::ChildAlignment::UpperCenter;
                             })
                             .Children(std::move(cards))})
        .Do([ctx, texts](GameObject& go) { go.AddComponent<AttackCanvasBehaviour>(ctx, *texts); });
}

Node UnitCard(ScreenContext ctx) {
    // Held by a shared pointer because the Get steps keep references into it. The closing Do
    // captures that pointer, so p stays valid after this function returns.
    auto parts = std::make_shared<UnitCardParts>();
    UnitCardParts& p = *parts;
    // The delete button reaches the behaviour through Calls, since the component doesn't exist yet
    // while these nodes are described.
    std::vector<Node> extra{
        Text("unitsTrainedText", "Units trained: 0", screens::BoldText(18))
            .Do(BottomStrip(70, 30, 0, 0))
            .Get(p.unitsTrainedText),
        Caption("DeleteCaption", "Delete", 16).Corner({0, 0}, {0, 14}, {70, 40}),
        SliderBar("deleteUnitsSlider", 0, 1)
            .Do(BottomStrip(8, 52, 86, 340))
            .Get(p.deleteUnitsSlider),
        Text("unitDeleteCount", "0", screens::BoldText(20, TextAlign::Center))
            .Corner({1, 0}, {-240, 10}, {80, 44})
            .Get(p.unitDeleteCount),
        IconTextButton("DeleteUnitsButton", ctx.manager.Picture("icons", "delete"), "Delete",
                       theme::kDanger)
            .Corner({1, 0}, {0, 8}, {220, 52})
            .Do(Calls<UnitDetailsCanvasBehaviour>(
                [](UnitDetailsCanvasBehaviour& c) { c.deleteUnits(); }))
            .Get(p.DeleteUnitsButton),
    };
    return Card("UnitSpecsCanvasScreen", "Unit",
                [ctx] { ctx.manager.OpenCloseUnitDetailsScreen(false, ""); }, std::move(extra),
                {{"UnitHealth", "Health", p.UnitHealth},
                 {"UnitDamage", "Damage", p.UnitDamage},
                 {"UnitAPS", "Attacks / s", p.UnitAPS},
                 {"UnitRange", "Range", p.UnitRange},
                 {"UnitSpeed", "Speed", p.UnitSpeed}},
                {"UnitImage", p.UnitImage, "UnitNameText", p.UnitNameText, "UnitInfoText",
                 p.UnitInfoText})
        .Do([ctx, parts](GameObject& go) {
            go.AddComponent<UnitDetailsCanvasBehaviour>(ctx, *parts);
        });
}

Node BuildingCard(ScreenContext ctx) {
    auto parts = std::make_shared<BuildingCardParts>();
    BuildingCardParts& p = *parts;
    // Same frame and the same handling of parts as the unit card, but with no extra controls: this
    // card only shows values.
    return Card("BuildingDetailsCanvasScreen", "Building",
                [ctx] { ctx.manager.OpenCloseBuildingDetailsScreen(false, ""); }, {},
                {{"BuildingHealth", "Health", p.BuildingHealth},
                 {"BuildingDamage", "Damage", p.BuildingDamage},
                 {"BuildingAPS", "Attacks / s", p.BuildingAPS},
                 {"BuildingRange", "Range", p.BuildingRange}},
                {"BuildingImage", p.BuildingImage, "BuildingtNameText", p.BuildingtNameText,
                 "BuildingInfoText", p.BuildingInfoText})
        .Do([ctx, parts](GameObject& go) {
            go.AddComponent<BuildingDetailsCanvasBehaviour>(ctx, *parts);
        });
}

}  // namespace screens

}  // namespace lumera
