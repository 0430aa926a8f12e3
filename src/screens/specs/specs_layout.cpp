#include "screens/specs/specs_layout.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/theme.h"
#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/production_catalog.h"
#include "rules/catalogs/units_catalog.h"
#include "screens/specs/specs_canvas.h"
#include "screens/specs/specs_panels.h"

namespace lumera::screens {

using namespace ui::tree;
namespace theme = ui::theme;

namespace {

TextStyle Bold(double size) {
    TextStyle s = theme::Body();
    s.font = theme::kFontBold;
    s.size = size;
    return s;
}

// One statistic: a caption above its value, handed back through `value`.
Node Stat(std::string name, std::string caption, Vec2 anchor, ui::Label*& value) {
    return Panel(name + "Box", theme::kPanel, 8)
        .Anchors(anchor, {anchor.x + 0.5, anchor.y + 0.5})
        .Inset(3, 3, 3, 3)
        .Children({
            Caption(name + "Caption", std::move(caption), 16).Do(Strip(4, 22, 8, 8)),
            Text(std::move(name), "0", Bold(20)).Fill(8, 26, 8, 4).Get(value),
        });
}

// The building's four statistics, two by two.
Node StatsGrid(SpecsPanelParts& parts, const std::string& statPrefix) {
    return Box("Stats").Children({
        Stat(statPrefix + "healthText", "Health", {0, 0.5}, parts.healthText),
        Stat(statPrefix + "DamageText", "Damage", {0.5, 0.5}, parts.damageText),
        Stat(statPrefix + "APStext", "Attacks / s", {0, 0}, parts.apsText),
        Stat(statPrefix + "RangeText", "Range", {0.5, 0}, parts.rangeText),
    });
}

// How the card is laid out: its picture, name and description from the top, and the
// statistics' height at its bottom when it holds them.
constexpr double kCardWidth = 360, kCardGap = 16;
constexpr double kCardText = 196 + 120 + 8;
constexpr double kStatsHeight = 128;
constexpr double kCardWithStats = kCardText + kStatsHeight + 4;
// The upgrade section's height and the gap above it.
constexpr double kUpgradeHeight = 112, kUpgradeGap = 12;

// A grid of rows: the size of a row, the gaps between them and how many there are.
struct RowGrid {
    Vec2 cell, gap;
    int count;
    // Its height when it is that wide.
    double Height(double width) const {
        const int columns =
            std::max(1, static_cast<int>(std::floor((width + gap.x) / (cell.x + gap.x))));
        const int rows = (count + columns - 1) / columns;
        return rows * cell.y + (rows - 1) * gap.y;
    }
};
// The town hall's productions and the lab's researches; the header over them (the city's name)
// and the amount row over the productions; the progress block at their left, and its height.
constexpr RowGrid kProductionGrid{{284, 58}, {8, 6}, 8};
constexpr RowGrid kResearchGrid{{284, 92}, {8, 8}, 6};
constexpr double kCityHeader = 60, kAmountRow = 46;
constexpr double kProgressWidth = 240, kChoicesLeft = kProgressWidth + 12, kProgressHeight = 256;

// The building's card: picture, name, description and, when `withStats`, the four statistics
// (else the panel places them).
Node BuildingCard(ScreenContext& ctx, SpecsPanelParts& parts, const std::string& nameLabel,
                  const std::string& infoLabel, const std::string& statPrefix,
                  bool withStats = true) {
    std::vector<Node> children{
        Picture("BuildingImage", ctx.manager.Picture("allBuildingImages", kTownHallType))
            .Corner({0.5, 1}, {0, -8}, {150, 150})
            .Get(parts.BuildingImage),
        Text(nameLabel, "", Bold(20)).Do(Strip(162, 30, 12, 12)).Get(parts.cardName),
        Paragraph(infoLabel, "", 16).Do(Strip(196, 120, 12, 12)).Get(parts.cardInfo),
    };
    if (withStats) {
        children.push_back(StatsGrid(parts, statPrefix).Do(BottomStrip(8, kStatsHeight, 8, 8)));
    }
    return Panel("InfoCard", theme::kPanelRaised).Left(kCardWidth).Children(std::move(children));
}

// A finish-with-gems button; its price label, handed back through `label`, carries the name
// `priceLabel`.
Node GemFinishButton(ScreenContext& ctx, const std::string& name, const std::string& priceLabel,
                     ui::Label*& label) {
    ui::Label** bound = &label;
    // The label is built before the button's own steps run.
    return PriceButton(name, "Finish", ctx.manager.Picture("currency", "GemSprite"), "0",
                       theme::kPanelEdge, bound)
        .Do(WatchPrice(ctx.player, Currency::Gems))
        .Do([bound, priceLabel](GameObject&) { (*bound)->gameObject()->name = priceLabel; });
}

// The upgrade section every panel shares; it is the part shown for the player's own buildings.
// The tutorial's officer and bubble stand beside the town hall's upgrade button on the right,
// and beside an ordinary building's on the left, so the button stands where they leave room.
Node UpgradeSection(ScreenContext& ctx, bool upgradeOnRight, SpecsPanelParts& parts) {
    auto icon = [&ctx](const char* key) { return ctx.manager.Picture("icons", key); };
    // The upgrade and the finish buttons share a place; the price, time and countdown stand at
    // the left, beside them or clear of them.
    const Vec2 buttonAnchor = upgradeOnRight ? Vec2{1, 0.5} : Vec2{0, 0.5};
    const Vec2 buttonOffset = upgradeOnRight ? Vec2{-16, 0} : Vec2{16, 0};
    const double textLeft = upgradeOnRight ? 16 : 232;
    return Panel("ResourcesSpecsPanelCanvas", theme::kPanelRaised)
        .Bottom(kUpgradeHeight)
        .Get(parts.ResourcesSpecsPanelCanvas)
        .Children({
            IconTextButton("UpgradeButton", icon("upgrade"), "Upgrade", theme::kGo)
                .Corner(buttonAnchor, buttonOffset, {200, 56})
                .Get(parts.UpgradeButton),
            PriceTag("upgradeCostText", ctx.manager.Picture("currency", "CoinSprite"), "0", 32,
                     &parts.upgradeCostText, &parts.UpgradeCostImage)
                .Do(WatchPrice(ctx.player, [cost = parts.shownUpgradeCost] { return *cost; }))
                .Corner({0, 1}, {textLeft, -16}, {200, 36})
                .Get(parts.UpgradeCostPart),
            Box("DurationBox")
                .Corner({0, 1}, {textLeft, -60}, {200, 36})
                .Get(parts.durationBox)
                .Children({
                    Picture("DurationIcon", icon("timer")).Corner({0, 0.5}, {0, 0}, {32, 32}),
                    Text("upgradeDuration", "", theme::Body())
                        .Fill(38, 0, 0, 0)
                        .Get(parts.durationText),
                }),
            Paragraph("levelUpUpgradeText", "", 16)
                .Anchors({0, 0}, {1, 1})
                .Inset(upgradeOnRight ? 16 : 232, 12, upgradeOnRight ? 360 : 190, 12)
                .Do([](GameObject& go) {
                    go.GetComponent<ui::Label>()->verticalAlignment = ui::VerticalAlign::Middle;
                })
                .Get(parts.levelUpUpgradeText),
            // While an upgrade runs, the finish button takes the place of the upgrade button,
            // clear of the tutorial's officer and bubble, and its countdown the place of the
            // price and time.
            GemFinishButton(ctx, "FinishUpgradeWithGemsButton", "FinishWithGemsText",
                            parts.FinishWithGemsText)
                .Corner(buttonAnchor, buttonOffset, {200, 56})
                .Get(parts.FinishUpgradeWithGemsButton),
            Text("upgradingTimerText", "", Bold(20))
                .Corner({0, 1}, {textLeft, -16}, {250, 32})
                .Get(parts.upgradingTimerText),
            Bar("UpgradingBar", theme::kGold, &parts.upgradingFill)
                .Corner({0, 1}, {textLeft, -64}, {250, 20})
                .Get(parts.UpgradingBar),
            IconTextButton("sellBuildingButton", icon("sell"), "Sell", theme::kDanger)
                .Corner({1, 0.5}, {upgradeOnRight ? -224.0 : -16.0, 0},
                        {upgradeOnRight ? 120.0 : 160.0, 56})
                .Get(parts.sellBuildingButton),
        });
}

// A panel of the screen: the building's card at the left and, at the right, the panel's own
// parts over the upgrade section every panel shares. The behaviour takes the parts the card and
// the upgrade section (`parts`) and the panel's own part (`own`) handed over as they were built.
template <class Behaviour, class OwnParts>
Node SpecsPanelFrame(ScreenContext ctx, std::string name, std::shared_ptr<SpecsPanelParts> parts,
                     std::shared_ptr<OwnParts> own, Node card, std::vector<Node> right) {
    right.push_back(UpgradeSection(ctx, name == "UserNormalPanel", *parts));
    return Box(std::move(name))
        .Fill()
        .Children({std::move(card),
                   Box("Right").Fill(kCardWidth + kCardGap, 0, 0, 0).Children(std::move(right))})
        .Do([ctx, parts, own](GameObject& go) { go.AddComponent<Behaviour>(ctx, *parts, *own); });
}

// A row's price, detail and lock texts, handed back through `parts`.
std::vector<Node> RowTexts(ScreenContext& ctx, const char* currency, double split, double textLeft,
                           SpecsRowParts& parts) {
    std::vector<Node> texts;
    texts.push_back(Caption("Detail", "", 14)
                        .Anchors({0, 0}, {split, 0.5})
                        .Inset(textLeft, 0, 0, 2)
                        .Get(parts.detailText));
    texts.push_back(PriceTag("Price", ctx.manager.Picture("currency", currency), "0", 24,
                             &parts.priceText, &parts.priceIcon)
                        .Anchors({split, 0.2}, {1, 0.8})
                        .Inset(4, 0, 6, 0)
                        .Get(parts.priceTag));
    texts.push_back(Paragraph("Lock", "", 14)
                        .Anchors({split, 0}, {1, 1})
                        .Inset(4, 4, 6, 2)
                        .Get(parts.lockText));
    return texts;
}

// A production row; it hands itself to the town hall's parts once built.
Node ProductionRow(ScreenContext& ctx, const std::string& type,
                   const std::shared_ptr<TownHallParts>& hall) {
    const auto* unit = UnitsCatalog::Find(type);
    const std::string title = type == "Gold"     ? "Gold"
                              : type == "Elixir" ? "Oil"
                              : unit             ? unit->UnitName
                                                 : type;
    auto parts = std::make_shared<SpecsRowParts>();
    std::vector<Node> children{
        Picture("Picture", ctx.manager.Picture("allProductionImages", type))
            .Corner({0, 0.5}, {6, 0}, {44, 44}),
        Text("Name", title, Bold(17)).Anchors({0, 0.5}, {0.55, 1}).Inset(56, 2, 0, 0),
    };
    for (Node& text : RowTexts(ctx, "CoinSprite", 0.55, 56, *parts)) {
        children.push_back(std::move(text));
    }
    return Panel("Produce" + type, theme::kPanel, theme::kControlCorner)
        .With<ui::Button>()
        .Children(std::move(children))
        .Do(Calls<TownHallPanelBehaviour>(
            [type](TownHallPanelBehaviour& p) { p.SelectProductionElementForCity(type); }))
        .Do([type, parts, hall](GameObject& go) {
            hall->rows.push_back(
                go.AddComponentWith<CheckIfAvailableToProduce>([&](CheckIfAvailableToProduce& row) {
                    row.productionType = type;
                    row.parts = *parts;
                }));
        });
}

// A research row; it hands itself to the science lab's parts once built.
Node ResearchRow(ScreenContext& ctx, const std::string& type,
                 const std::shared_ptr<SciencePanelParts>& lab) {
    const auto* unit = UnitsCatalog::Find(type);
    auto parts = std::make_shared<SpecsRowParts>();
    std::vector<Node> children{
        Picture("Picture", ctx.manager.Picture("allUnitsUpgradeImages", type))
            .Corner({0, 0.5}, {6, 0}, {48, 48}),
        Text("Name", unit ? unit->UnitName : type, Bold(17))
            .Anchors({0, 0.5}, {0.6, 1})
            .Inset(60, 2, 0, 0),
    };
    for (Node& text : RowTexts(ctx, "ElixirSprite", 0.6, 60, *parts)) {
        children.push_back(std::move(text));
    }
    return Panel("Research" + type, theme::kPanel, theme::kControlCorner)
        .With<ui::Button>()
        .Children(std::move(children))
        .Do(Calls<SciencePanelBehaviour>(
            [type](SciencePanelBehaviour& p) { p.SelectUnitUpgradeForCity(type); }))
        .Do([type, parts, lab](GameObject& go) {
            // Its unit before it wakes, which takes the unit's upgrade sound.
            lab->rows.push_back(
                go.AddComponentWith<CheckIfAvailableToUpgrade>([&](CheckIfAvailableToUpgrade& row) {
                    row.unitType = type;
                    row.parts = *parts;
                }));
        });
}

// The progress block of a production or a research: picture, title, bar, countdown and the
// finish, cancel (and collect) buttons, handed back through `parts`.
Node ProgressBlock(ScreenContext& ctx, ProgressParts& parts, const std::string& picture,
                   const std::string& title, const std::string& bar, const std::string& timer,
                   const std::string& finish, const std::string& finishText,
                   const std::string& cancel, bool collect) {
    std::vector<Node> children{
        Picture(picture, ctx.manager.Picture("allProductionImages", "none"))
            .Corner({0, 1}, {12, -12}, {72, 72})
            .Get(parts.picture),
        Paragraph(title, "", 17).Do(Strip(10, 46, 94, 8)).Get(parts.title),
        Text(timer, "", theme::Body()).Do(Strip(58, 28, 94, 8)).Get(parts.timeText),
        Bar(bar, theme::kGo, &parts.fill).Do(Strip(96, 20, 12, 12)),
        GemFinishButton(ctx, finish, finishText, parts.finishText)
            .Corner({0, 1}, {12, -132}, {216, 52})
            .Get(parts.finish),
        IconTextButton(cancel, ctx.manager.Picture("icons", "cancel"), "Cancel", theme::kDanger)
            .Corner({0, 1}, {12, -192}, {216, 52})
            .Get(parts.cancel),
    };
    if (collect) {
        children.push_back(IconTextButton("collectProductionImage",
                                          ctx.manager.Picture("icons", "collect"), "Collect",
                                          theme::kGo)
                               .Corner({0, 1}, {12, -132}, {216, 56})
                               .Do(Calls<TownHallPanelBehaviour>(
                                   [](TownHallPanelBehaviour& p) { p.ClaimProductionReward(); }))
                               .Get(parts.collect));
    }
    return Panel("ProgressBlock", theme::kPanelRaised)
        .Left(kProgressWidth)
        .Children(std::move(children));
}

Node TownHallPanel(ScreenContext ctx) {
    auto icon = [&ctx](const char* key) { return ctx.manager.Picture("icons", key); };
    auto parts = std::make_shared<SpecsPanelParts>();
    auto own = std::make_shared<TownHallParts>();
    std::vector<Node> rows;
    for (const char* type : {"Gold", "Elixir", "ASoldier", "BSwordman", "CTank", "DMech", "EPlane",
                             "FFemaleSoldier"}) {
        rows.push_back(ProductionRow(ctx, type, own));
    }
    return SpecsPanelFrame<TownHallPanelBehaviour>(
        ctx, "UserTownHallPanel", parts, own,
        BuildingCard(ctx, *parts, "CardName", "CardInfo", "Enemy"),
        {
            Box("UserCity")
                .Fill(0, 0, 0, kUpgradeGap + kUpgradeHeight)
                .Get(parts->UserCity)
                .Children({
                    Box("Header").Top(52).Children({
                        Text("citynameText", "", Bold(22))
                            .Fill(0, 0, 464, 0)
                            .Get(own->citynameText),
                        IconTextButton("SwitchCityNameButton", icon("rename"), "Rename",
                                       theme::kPanelEdge)
                            .Corner({1, 0.5}, {-312, 0}, {140, 48})
                            .Do(Calls<TownHallPanelBehaviour>([](TownHallPanelBehaviour& p) {
                                p.OpenKeyboardForCityNameChange();
                            })),
                        Box("hasShieldPart")
                            .Corner({1, 0.5}, {0, 0}, {300, 48})
                            .Get(own->hasShieldPart)
                            .Children({
                                Picture("ShieldIcon",
                                        ctx.manager.Picture("shopPacks", "1DayShield"))
                                    .Corner({0, 0.5}, {0, 0}, {40, 40}),
                                Text("shieldRemainingText", "", Bold(20))
                                    .Fill(48, 0, 0, 0)
                                    .Get(own->shieldRemainingText),
                            }),
                        Box("noShieldPart")
                            .Corner({1, 0.5}, {0, 0}, {300, 48})
                            .Get(own->noShieldPart)
                            .Children({
                                IconTextButton("DayShieldButton",
                                               ctx.manager.Picture("shopPacks", "1DayShield"),
                                               "Day", theme::kPanelEdge, &own->dayShieldText)
                                    .Anchors({0, 0}, {0.5, 1})
                                    .Inset(0, 0, 4, 0)
                                    .Do(Calls<TownHallPanelBehaviour>(
                                        [](TownHallPanelBehaviour& p) {
                                            p.ActivateShield("1DayShield");
                                        })),
                                IconTextButton("WeekShieldButton",
                                               ctx.manager.Picture("shopPacks", "1WeekShield"),
                                               "Week", theme::kPanelEdge, &own->weekShieldText)
                                    .Anchors({0.5, 0}, {1, 1})
                                    .Inset(4, 0, 0, 0)
                                    .Do(Calls<TownHallPanelBehaviour>(
                                        [](TownHallPanelBehaviour& p) {
                                            p.ActivateShield("1WeekShield");
                                        })),
                            }),
                    }),
                    Box("Production")
                        .Fill(0, kCityHeader, 0, 0)
                        .Children({
                            ProgressBlock(ctx, own->progress, "ProductionImage",
                                          "buildingProductionTitle", "ProductionBarFill",
                                          "productionTimeText", "finishProductionWIthGems",
                                          "finishwithGemsCityPRoductionText",
                                          "cancelproductionButton", true),
                            Box("Choices")
                                .Fill(kChoicesLeft, 0, 0, 0)
                                .Children({
                                    Box("AmountRow")
                                        .Top(40)
                                        .Children({
                                            Caption("AmountCaption", "Amount", 16).Left(80),
                                            SliderBar("AmountSlider", 0.01f, 1)
                                                .Fill(90, 6, 26, 6)
                                                .Do([](GameObject& go) {
                                                    auto* s = go.GetComponent<ui::Slider>();
                                                    s->SetValue(1);
                                                    ui::Slider* slider = s;
                                                    s->onValueChanged.AddListener([&go,
                                                                                   slider](float) {
                                                        if (auto* p = go.GetComponentInParent<
                                                                      TownHallPanelBehaviour>()) {
                                                            p->SetUserSelectedProductionAmount(
                                                                slider);
                                                        }
                                                    });
                                                }),
                                        }),
                                    Grid("ProduceButtonsParent", kProductionGrid.cell,
                                         kProductionGrid.gap)
                                        .Fill(0, kAmountRow, 0, 0)
                                        .Children(std::move(rows)),
                                }),
                        }),
                }),
            Box("EnemyCity")
                .Fill(0, 0, 0, 0)
                .Get(parts->EnemyCity)
                .Children({
                    Text("EnemyBuildingName", "", Bold(24)).Top(40).Get(own->enemyName),
                    Paragraph("EnemyBuildingInfoText", "", 18)
                        .Do(Strip(50, 150))
                        .Get(own->enemyInfo),
                    PriceTag("attackingCostText", ctx.manager.Picture("currency", "CoinSprite"),
                             "0", 40, &own->attackingCostText)
                        .Do(WatchPrice(ctx.player, Currency::Gold))
                        .Corner({0, 0}, {140, 150}, {260, 44}),
                    IconTextButton("attackCityButton", icon("attack"), "Attack", theme::kDanger)
                        .Corner({0, 0}, {140, 80}, {260, 64})
                        .Get(own->attackCityButton),
                }),
        });
}

// The ordinary building's panel: its card at the left; at the right its statistics, a word on
// what upgrading does and, for the player's own building, the upgrade section.
Node NormalPanel(ScreenContext ctx) {
    auto parts = std::make_shared<SpecsPanelParts>();
    auto own = std::make_shared<NormalPanelParts>();
    return SpecsPanelFrame<NormalPanelBehaviour>(
        ctx, "UserNormalPanel", parts, own,
        BuildingCard(ctx, *parts, "buildingnameText", "buildingInfoText", "", false),
        {
            Panel("StatsCard", theme::kPanelRaised)
                .Do([own](GameObject& go) {
                    auto* rect = go.GetComponent<ui::RectTransform>();
                    own->arrange = [rect](bool ownView) {
                        if (ownView) {
                            Strip(0, kStatsHeight + 16)(*rect->gameObject());
                        } else {
                            rect->Stretch();
                        }
                    };
                    own->arrange(true);
                })
                .Children({StatsGrid(*parts, "").Fill(8, 8, 8, 8)}),
            Panel("About", theme::kPanelRaised)
                .Do(Strip(kStatsHeight + 16 + 8, 48))
                .Get(own->About)
                .Children({
                    Caption("AboutCaption", "Upgrade to raise its health, damage and output.", 18)
                        .Fill(16, 4, 16, 4),
                }),
        });
}

Node SciencePanel(ScreenContext ctx) {
    auto parts = std::make_shared<SpecsPanelParts>();
    auto own = std::make_shared<SciencePanelParts>();
    std::vector<Node> rows;
    for (const char* type :
         {"ASoldier", "BSwordman", "CTank", "DMech", "EPlane", "FFemaleSoldier"}) {
        rows.push_back(ResearchRow(ctx, type, own));
    }
    return SpecsPanelFrame<SciencePanelBehaviour>(
        ctx, "UserSciencePanel", parts, own,
        BuildingCard(ctx, *parts, "CardName", "CardInfo", "Enemy"),
        {
            Box("UserCity")
                .Fill(0, 0, 0, kUpgradeGap + kUpgradeHeight)
                .Get(parts->UserCity)
                .Children({
                    Text("citynameText", "", Bold(20)).Top(52).Get(own->citynameText),
                    Box("Research")
                        .Fill(0, kCityHeader, 0, 0)
                        .Children({
                            ProgressBlock(
                                ctx, own->progress, "UpgradeImage", "buildingUnitUpgradeTitle",
                                "UpgradeFillBar", "UnitupgradeTimerText", "finishUpgradeWIthGems",
                                "finishwithGemsUpgradeText", "cancelUpgradeButton", false),
                            Grid("ProduceButtonsParent", kResearchGrid.cell, kResearchGrid.gap)
                                .Fill(kChoicesLeft, 0, 0, 0)
                                .Children(std::move(rows)),
                        }),
                }),
            Box("EnemyCity")
                .Fill(0, 0, 0, kUpgradeGap + kUpgradeHeight)
                .Get(parts->EnemyCity)
                .Children({
                    Text("EnemyBuildingName", "", Bold(24)).Top(40).Get(own->enemyName),
                    Paragraph("EnemyBuildingInfoText", "", 18)
                        .Do(Strip(50, 200))
                        .Get(own->enemyInfo),
                }),
        });
}

// The body a panel needs for what it shows: the player's town hall and science lab fill the
// window's width with their rows, as tall as the rows take at that width; the ordinary building
// and the rival town hall take the room their card and their few parts need. Heights are those
// of the parts, so that nothing is left empty in a tall window.
std::function<Vec2(Vec2)> BodySize(UISpecsPanels key, GameObject& panel) {
    // The parts whose showing tells the player's own view from another player's.
    const auto* behaviour = panel.GetComponent<SpecsPanel>();
    GameObject* ownView =
        behaviour != nullptr ? behaviour->ownView(key == UISpecsPanels::UserNormalPanel) : nullptr;
    constexpr double right = kCardWidth + kCardGap;
    // The height of the own view of the town hall or the lab: header, the rows beside the
    // progress block (and the amount over them), the upgrade section.
    auto ownHeight = [](Vec2 room, const RowGrid& grid, double over) {
        const double width = room.x - right - kChoicesLeft;
        const double rows = std::max(grid.Height(width) + over, kProgressHeight);
        return std::max(kCardWithStats, kCityHeader + rows + kUpgradeGap + kUpgradeHeight);
    };
    return [key, ownView, ownHeight](Vec2 room) {
        const bool own = ownView != nullptr && ownView->activeSelf();
        switch (key) {
            case UISpecsPanels::UserNormalPanel:
                // Statistics and the word on upgrading (and the upgrade section) beside the card.
                return own ? Vec2{right + 680, kCardText} : Vec2{right + 520, kCardText};
            case UISpecsPanels::UserTownHallPanel:
                // A rival's hall: its name, the word on attacking it, the price and the attack
                // button.
                return own ? Vec2{0, ownHeight(room, kProductionGrid, kAmountRow)}
                           : Vec2{right + 600, kCardWithStats};
            default:
                return own ? Vec2{0, ownHeight(room, kResearchGrid, 0)}
                           : Vec2{right + 600, kCardWithStats};
        }
    };
}

}  // namespace

Node SpecsScreen(ScreenContext ctx) {
    // The three panels, handed over as they are built.
    struct Panels {
        GameObject *normal = nullptr, *townHall = nullptr, *science = nullptr;
    };
    auto panels = std::make_shared<Panels>();
    return ScreenWindow(
               "SpecsCanvas", "Building", ctx.manager.Picture("icons", "info"),
               [ctx] { ctx.manager.CloseALlPanels(); },
               {NormalPanel(ctx).Get(panels->normal), TownHallPanel(ctx).Get(panels->townHall),
                SciencePanel(ctx).Get(panels->science)})
        .Do([ctx, panels](GameObject& go) {
            auto* specs = go.AddComponent<SpecsCanvasBehaviour>(ctx);
            // The window fits the panel shown, as its view stands after its last redraw.
            std::vector<std::pair<GameObject*, std::function<Vec2(Vec2)>>> sizes;
            const std::pair<UISpecsPanels, GameObject*> bound[] = {
                {UISpecsPanels::UserNormalPanel, panels->normal},
                {UISpecsPanels::UserTownHallPanel, panels->townHall},
                {UISpecsPanels::UserSciencePanel, panels->science},
            };
            for (const auto& [key, panel] : bound) {
                specs->panels[static_cast<int>(key)] = panel;
                sizes.emplace_back(panel, BodySize(key, *panel));
                ctx.manager.RegisterSpecsPanel(key, panel);
                panel->SetActive(false);
            }
            FitsBody([sizes](Vec2 room) -> std::optional<Vec2> {
                for (const auto& [panel, size] : sizes) {
                    if (panel->activeSelf()) {
                        return size(room);
                    }
                }
                return std::nullopt;
            })(go);
        });
}

}  // namespace lumera::screens
