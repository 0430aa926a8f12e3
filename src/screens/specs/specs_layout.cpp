#include "screens/specs/specs_layout.h"

#include <memory>

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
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

// One statistic: a caption above its value.
Node Stat(std::string name, std::string caption, Vec2 anchor) {
    return Panel(name + "Box", theme::kPanel, 8)
        .Anchors(anchor, {anchor.x + 0.5, anchor.y + 0.5})
        .Inset(3, 3, 3, 3)
        .Children({
            Caption(name + "Caption", std::move(caption), 14).Do(Strip(4, 20, 8, 8)),
            Text(std::move(name), "0", Bold(20)).Fill(8, 24, 8, 4),
        });
}

// The building's card: picture, name, description and four statistics.
Node BuildingCard(ScreenContext& ctx, SpecsPanelParts& parts, const std::string& nameLabel,
                  const std::string& infoLabel, const std::string& statPrefix) {
    return Panel("InfoCard", theme::kPanelRaised)
        .Left(360)
        .Children({
            Picture("BuildingImage", ctx.manager.Picture("allBuildingImages", kTownHallType))
                .Corner({0.5, 1}, {0, -8}, {150, 150})
                .Get(parts.BuildingImage),
            Text(nameLabel, "", Bold(20)).Do(Strip(162, 30, 12, 12)),
            Paragraph(infoLabel, "", 16).Do(Strip(196, 120, 12, 12)),
            Box("Stats")
                .Do(BottomStrip(8, 128, 8, 8))
                .Children({
                    Stat(statPrefix + "healthText", "Health", {0, 0.5}),
                    Stat(statPrefix + "DamageText", "Damage", {0.5, 0.5}),
                    Stat(statPrefix + "APStext", "Attacks / s", {0, 0}),
                    Stat(statPrefix + "RangeText", "Range", {0.5, 0}),
                }),
        });
}

// A finish-with-gems button; its price label carries the name the countdown writes to.
Node GemFinishButton(ScreenContext& ctx, const std::string& name, const std::string& priceLabel,
                     ui::Label** label = nullptr) {
    return PriceButton(name, "Finish", ctx.manager.Picture("currency", "GemSprite"), "0",
                       theme::kPanelEdge, label)
        .Do(WatchPrice(ctx.player, Currency::Gems))
        .Do([priceLabel](GameObject& go) {
            if (GameObject* t = FindObject(go, "Text")) {
                t->name = priceLabel;
            }
        });
}

// The upgrade section every panel shares; it is the part shown for the player's own buildings.
// The tutorial's officer and bubble stand beside the town hall's upgrade button on the right,
// and beside an ordinary building's on the left, so the button stands where they leave room.
Node UpgradeSection(ScreenContext& ctx, bool upgradeOnRight, SpecsPanelParts& parts) {
    auto icon = [&ctx](const char* key) { return ctx.manager.Picture("icons", key); };
    return Panel("ResourcesSpecsPanelCanvas", theme::kPanelRaised)
        .Bottom(112)
        .Get(parts.ResourcesSpecsPanelCanvas)
        .Children({
            IconTextButton("UpgradeButton", icon("upgrade"), "Upgrade", theme::kGo)
                .Corner(upgradeOnRight ? Vec2{1, 0.5} : Vec2{0, 0.5},
                        upgradeOnRight ? Vec2{-16, 0} : Vec2{16, 0}, {200, 56})
                .Get(parts.UpgradeButton),
            PriceTag("upgradeCostText", ctx.manager.Picture("currency", "CoinSprite"), "0", 32,
                     &parts.upgradeCostText, &parts.UpgradeCostImage)
                .Corner({0, 1}, {232, -16}, {200, 36})
                .Get(parts.UpgradeCostPart),
            Box("DurationBox")
                .Corner({0, 1}, {232, -60}, {200, 36})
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
            // While an upgrade runs, the finish button takes the place of the upgrade button, at
            // the left, clear of the tutorial's officer and bubble, and its countdown the place
            // of the price and time.
            GemFinishButton(ctx, "FinishUpgradeWithGemsButton", "FinishWithGemsText",
                            &parts.FinishWithGemsText)
                .Corner({0, 0.5}, {16, 0}, {200, 56})
                .Get(parts.FinishUpgradeWithGemsButton),
            Text("upgradingTimerText", "", Bold(20))
                .Corner({0, 1}, {232, -16}, {250, 32})
                .Get(parts.upgradingTimerText),
            Bar("UpgradingBar", theme::kGold, &parts.upgradingFill)
                .Corner({0, 1}, {232, -64}, {250, 20})
                .Get(parts.UpgradingBar),
            IconTextButton("sellBuildingButton", icon("sell"), "Sell", theme::kDanger)
                .Corner({1, 0.5}, {upgradeOnRight ? -224.0 : -16.0, 0},
                        {upgradeOnRight ? 120.0 : 160.0, 56})
                .Get(parts.sellBuildingButton),
        });
}

// A panel of the screen: the building's card at the left and, at the right, the panel's own
// parts over the upgrade section every panel shares. The behaviour takes the parts the card, the
// panel's own parts and the upgrade section handed over as they were built.
template <class Behaviour>
Node SpecsPanelFrame(ScreenContext ctx, std::string name, std::shared_ptr<SpecsPanelParts> parts,
                     Node card, std::vector<Node> own) {
    own.push_back(UpgradeSection(ctx, name == "UserNormalPanel", *parts));
    return Box(std::move(name))
        .Fill()
        .Children({std::move(card), Box("Right").Fill(376, 0, 0, 0).Children(std::move(own))})
        .Do([ctx, parts](GameObject& go) { go.AddComponent<Behaviour>(ctx, *parts); });
}

Node ProductionRow(ScreenContext& ctx, const std::string& type) {
    const auto* unit = UnitsCatalog::Find(type);
    const std::string title = type == "Gold"     ? "Gold"
                              : type == "Elixir" ? "Oil"
                              : unit             ? unit->UnitName
                                                 : type;
    return Panel("Produce" + type, theme::kPanel, theme::kControlCorner)
        .With<ui::Button>()
        .Children({
            Picture("Picture", ctx.manager.Picture("allProductionImages", type))
                .Corner({0, 0.5}, {6, 0}, {44, 44}),
            Text("Name", title, Bold(17)).Anchors({0, 0.5}, {0.55, 1}).Inset(56, 2, 0, 0),
            Caption("Detail", "", 14).Anchors({0, 0}, {0.55, 0.5}).Inset(56, 0, 0, 2),
            PriceTag("Price", ctx.manager.Picture("currency", "CoinSprite"), "0", 24)
                .Anchors({0.55, 0.2}, {1, 0.8})
                .Inset(4, 0, 6, 0),
            Paragraph("Lock", "", 14).Anchors({0.55, 0}, {1, 1}).Inset(4, 4, 6, 2),
        })
        .Do(Calls<TownHallPanelBehaviour>(
            [type](TownHallPanelBehaviour& p) { p.SelectProductionElementForCity(type); }))
        .Do([type](GameObject& go) {
            go.AddComponent<CheckIfAvailableToProduce>()->productionType = type;
        });
}

Node ResearchRow(ScreenContext& ctx, const std::string& type) {
    const auto* unit = UnitsCatalog::Find(type);
    return Panel("Research" + type, theme::kPanel, theme::kControlCorner)
        .With<ui::Button>()
        .Children({
            Picture("Picture", ctx.manager.Picture("allUnitsUpgradeImages", type))
                .Corner({0, 0.5}, {6, 0}, {48, 48}),
            Text("Name", unit ? unit->UnitName : type, Bold(17))
                .Anchors({0, 0.5}, {0.6, 1})
                .Inset(60, 2, 0, 0),
            Caption("Detail", "", 14).Anchors({0, 0}, {0.6, 0.5}).Inset(60, 0, 0, 2),
            PriceTag("Price", ctx.manager.Picture("currency", "ElixirSprite"), "0", 24)
                .Anchors({0.6, 0.2}, {1, 0.8})
                .Inset(4, 0, 6, 0),
            Paragraph("Lock", "", 14).Anchors({0.6, 0}, {1, 1}).Inset(4, 4, 6, 2),
        })
        .Do(Calls<SciencePanelBehaviour>(
            [type](SciencePanelBehaviour& p) { p.SelectUnitUpgradeForCity(type); }))
        .Do([type](GameObject& go) {
            // Its unit before it wakes, which takes the unit's upgrade sound.
            go.AddComponentWith<CheckIfAvailableToUpgrade>(
                [&type](CheckIfAvailableToUpgrade& row) { row.unitType = type; });
        });
}

// The progress block of a production or a research: picture, title, bar, countdown and the
// finish, cancel (and collect) buttons.
Node ProgressBlock(ScreenContext& ctx, const std::string& picture, const std::string& title,
                   const std::string& bar, const std::string& timer, const std::string& finish,
                   const std::string& finishText, const std::string& cancel, bool collect) {
    std::vector<Node> parts{
        Picture(picture, ctx.manager.Picture("allProductionImages", "none"))
            .Corner({0, 1}, {12, -12}, {72, 72}),
        Paragraph(title, "", 17).Do(Strip(10, 46, 94, 8)),
        Text(timer, "", theme::Body()).Do(Strip(58, 28, 94, 8)),
        Bar(bar, theme::kGo).Do(Strip(96, 20, 12, 12)),
        GemFinishButton(ctx, finish, finishText).Corner({0, 1}, {12, -132}, {216, 52}),
        IconTextButton(cancel, ctx.manager.Picture("icons", "cancel"), "Cancel", theme::kDanger)
            .Corner({0, 1}, {12, -192}, {216, 52}),
    };
    if (collect) {
        parts.push_back(IconTextButton("collectProductionImage",
                                       ctx.manager.Picture("icons", "collect"), "Collect",
                                       theme::kGo)
                            .Corner({0, 1}, {12, -132}, {216, 56})
                            .Do(Calls<TownHallPanelBehaviour>(
                                [](TownHallPanelBehaviour& p) { p.ClaimProductionReward(); })));
    }
    return Panel("ProgressBlock", theme::kPanelRaised).Left(240).Children(std::move(parts));
}

Node TownHallPanel(ScreenContext ctx) {
    auto icon = [&ctx](const char* key) { return ctx.manager.Picture("icons", key); };
    std::vector<Node> rows;
    for (const char* type : {"Gold", "Elixir", "ASoldier", "BSwordman", "CTank", "DMech", "EPlane",
                             "FFemaleSoldier"}) {
        rows.push_back(ProductionRow(ctx, type));
    }
    auto parts = std::make_shared<SpecsPanelParts>();
    return SpecsPanelFrame<TownHallPanelBehaviour>(
        ctx, "UserTownHallPanel", parts, BuildingCard(ctx, *parts, "CardName", "CardInfo", "Enemy"),
        {
            Box("UserCity")
                .Fill(0, 0, 0, 124)
                .Get(parts->UserCity)
                .Children({
                    Box("Header").Top(52).Children({
                        Text("citynameText", "", Bold(22)).Fill(0, 0, 464, 0),
                        IconTextButton("SwitchCityNameButton", icon("rename"), "Rename",
                                       theme::kPanelEdge)
                            .Corner({1, 0.5}, {-312, 0}, {140, 48})
                            .Do(Calls<TownHallPanelBehaviour>([](TownHallPanelBehaviour& p) {
                                p.OpenKeyboardForCityNameChange();
                            })),
                        Box("hasShieldPart")
                            .Corner({1, 0.5}, {0, 0}, {300, 48})
                            .Children({
                                Picture("ShieldIcon",
                                        ctx.manager.Picture("shopPacks", "1DayShield"))
                                    .Corner({0, 0.5}, {0, 0}, {40, 40}),
                                Text("shieldRemainingText", "", Bold(20)).Fill(48, 0, 0, 0),
                            }),
                        Box("noShieldPart")
                            .Corner({1, 0.5}, {0, 0}, {300, 48})
                            .Children({
                                IconTextButton("DayShieldButton",
                                               ctx.manager.Picture("shopPacks", "1DayShield"),
                                               "Day", theme::kPanelEdge)
                                    .Anchors({0, 0}, {0.5, 1})
                                    .Inset(0, 0, 4, 0)
                                    .Do(Calls<TownHallPanelBehaviour>(
                                        [](TownHallPanelBehaviour& p) {
                                            p.ActivateShield("1DayShield");
                                        })),
                                IconTextButton("WeekShieldButton",
                                               ctx.manager.Picture("shopPacks", "1WeekShield"),
                                               "Week", theme::kPanelEdge)
                                    .Anchors({0.5, 0}, {1, 1})
                                    .Inset(4, 0, 0, 0)
                                    .Do(Calls<TownHallPanelBehaviour>(
                                        [](TownHallPanelBehaviour& p) {
                                            p.ActivateShield("1WeekShield");
                                        })),
                            }),
                    }),
                    Box("Production")
                        .Fill(0, 60, 0, 0)
                        .Children({
                            ProgressBlock(ctx, "ProductionImage", "buildingProductionTitle",
                                          "ProductionBarFill", "productionTimeText",
                                          "finishProductionWIthGems",
                                          "finishwithGemsCityPRoductionText",
                                          "cancelproductionButton", true),
                            Box("Choices")
                                .Fill(252, 0, 0, 0)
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
                                    Grid("ProduceButtonsParent", {284, 58}, {8, 6})
                                        .Fill(0, 46, 0, 0)
                                        .Children(std::move(rows)),
                                }),
                        }),
                }),
            Box("EnemyCity")
                .Fill(0, 0, 0, 0)
                .Get(parts->EnemyCity)
                .Children({
                    Text("EnemyBuildingName", "", Bold(24)).Top(40),
                    Paragraph("EnemyBuildingInfoText", "", 18).Do(Strip(50, 150)),
                    PriceTag("attackingCostText", ctx.manager.Picture("currency", "CoinSprite"),
                             "0", 40)
                        .Corner({0, 0}, {140, 150}, {260, 44}),
                    IconTextButton("attackCityButton", icon("attack"), "Attack", theme::kDanger)
                        .Corner({0, 0}, {140, 80}, {260, 64}),
                }),
        });
}

Node NormalPanel(ScreenContext ctx) {
    auto parts = std::make_shared<SpecsPanelParts>();
    return SpecsPanelFrame<NormalPanelBehaviour>(
        ctx, "UserNormalPanel", parts,
        BuildingCard(ctx, *parts, "buildingnameText", "buildingInfoText", ""),
        {
            Panel("About", theme::kPanelRaised)
                .Fill(0, 0, 0, 124)
                .Children({
                    Caption("AboutCaption", "Upgrade to raise its health, damage and output.", 18)
                        .Do(Strip(12, 40, 16, 16)),
                }),
        });
}

Node SciencePanel(ScreenContext ctx) {
    std::vector<Node> rows;
    for (const char* type :
         {"ASoldier", "BSwordman", "CTank", "DMech", "EPlane", "FFemaleSoldier"}) {
        rows.push_back(ResearchRow(ctx, type));
    }
    auto parts = std::make_shared<SpecsPanelParts>();
    return SpecsPanelFrame<SciencePanelBehaviour>(
        ctx, "UserSciencePanel", parts, BuildingCard(ctx, *parts, "CardName", "CardInfo", "Enemy"),
        {
            Box("UserCity")
                .Fill(0, 0, 0, 124)
                .Get(parts->UserCity)
                .Children({
                    Text("citynameText", "", Bold(20)).Top(52),
                    Box("Research")
                        .Fill(0, 60, 0, 0)
                        .Children({
                            ProgressBlock(ctx, "UpgradeImage", "buildingUnitUpgradeTitle",
                                          "UpgradeFillBar", "UnitupgradeTimerText",
                                          "finishUpgradeWIthGems", "finishwithGemsUpgradeText",
                                          "cancelUpgradeButton", false),
                            Grid("ProduceButtonsParent", {284, 92}, {8, 8})
                                .Fill(252, 0, 0, 0)
                                .Children(std::move(rows)),
                        }),
                }),
            Box("EnemyCity")
                .Fill(0, 0, 0, 124)
                .Get(parts->EnemyCity)
                .Children({
                    Text("EnemyBuildingName", "", Bold(24)).Top(40),
                    Paragraph("EnemyBuildingInfoText", "", 18).Do(Strip(50, 200)),
                }),
        });
}

}  // namespace

Node SpecsScreen(ScreenContext ctx) {
    return ScreenWindow("SpecsCanvas", "Building", ctx.manager.Picture("icons", "info"),
                        [ctx] { ctx.manager.CloseALlPanels(); },
                        {NormalPanel(ctx), TownHallPanel(ctx), SciencePanel(ctx)})
        .Do([ctx](GameObject& go) {
            auto* specs = go.AddComponent<SpecsCanvasBehaviour>(ctx);
            const std::pair<const char*, UISpecsPanels> keys[] = {
                {"UserNormalPanel", UISpecsPanels::UserNormalPanel},
                {"UserTownHallPanel", UISpecsPanels::UserTownHallPanel},
                {"UserSciencePanel", UISpecsPanels::UserSciencePanel},
            };
            for (const auto& [name, key] : keys) {
                if (GameObject* panel = FindObject(go, name)) {
                    specs->panels[static_cast<int>(key)] = panel;
                    ctx.manager.RegisterSpecsPanel(key, panel);
                    panel->SetActive(false);
                }
            }
        });
}

}  // namespace lumera::screens
