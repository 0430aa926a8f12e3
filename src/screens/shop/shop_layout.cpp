/*
 * Builds the shop window as a tree of nodes: a row of four tab buttons above four panels, three of
 * them grids of cards and one a single city card. Buy buttons reach the ShopBehaviour through
 * Calls and pass it a type or a pack size, while prices for display are worked out here. The
 * label, tab images and panels needed later are collected in a shared ShopBuilt while the tree is
 * built. The window's last step reads them to add the ShopBehaviour and register the tabs, so it
 * depends on the children having been built first.
 */
#include <algorithm>
#include <iterator>
#include <memory>

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/theme.h"
#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/shields_catalog.h"
#include "screens/shop/shop.h"

namespace lumera::screens {

using namespace ui::tree;
namespace theme = ui::theme;

namespace {

// Starts from the theme's body style and replaces font, size and alignment, so whatever else the
// theme sets still applies.
TextStyle Bold(double size, TextAlign align = TextAlign::Center) {
    TextStyle s = theme::Body();
    s.font = theme::kFontBold;
    s.size = size;
    s.align = align;
    return s;
}

// A card of the shop: picture, name, an optional info button, and a buy button showing the price
// with its currency's icon, dimmed with its amount in red while the player cannot pay it.
Node Card(std::string name, SpritePtr picture, std::string title, SpritePtr currency,
          std::string price, std::function<void(GameObject&)> buy,
          std::function<void(GameObject&)> watch, std::function<void(GameObject&)> info = {}) {
    Node buyButton = IconTextButton("BuyButton", std::move(currency), std::move(price), theme::kGo)
                         .Do(BottomStrip(8, 48, 8, 8))
                         .Do(std::move(buy));
    // Gem packs pass an empty function, as their price is not one in the player's resources.
    // Calling an empty std::function throws, so it must not be attached.
    if (watch) {
        buyButton.Do(std::move(watch));
    }
    std::vector<Node> parts{
        Picture("Picture", std::move(picture)).Do(Strip(8, 104, 30, 30)),
        Text("Name", std::move(title), Bold(17)).Do(Strip(114, 26, 6, 6)),
        std::move(buyButton),
    };
    // Of the cards built here, only those for buildings bring an info action; the others get no
    // such button.
    if (info) {
        parts.push_back(IconTextButton("InfoButton", nullptr, "i", theme::kPanelEdge)
                            .Corner({1, 1}, {-4, -4}, {44, 44})
                            .Do(std::move(info)));
    }
    return Panel(std::move(name), theme::kPanelRaised)
        .Preferred(176, 200)
        .Children(std::move(parts));
}

Node Tab(std::string name, SpritePtr icon, std::string text, UIShopPanels panel,
         ScreenContext ctx) {
    // The last argument is true for the buildings tab alone, which matches the one panel that
    // ShopScreen leaves active. The closure keeps its own copy of ctx because it runs long after
    // this function has returned.
    return TabButton(
        std::move(name), std::move(icon), std::move(text),
        [ctx, panel] { ctx.manager.OpenShopPanel(panel); }, panel == UIShopPanels::BuildingsPanel);
}

// Cards in rows of at most six, centred.
Node Packs(std::string name, std::vector<Node> cards) {
    // Counted before the cards are moved into the grid, since a moved-from vector no longer has a
    // size to rely on. Two shield cards give 2 columns; the twelve resource packs give 6.
    const int columns = std::min<int>(6, static_cast<int>(cards.size()));
    return Grid(std::move(name), {176, 200}, {12, 12})
        .Fill(0, 64, 0, 0)
        .Do([columns](GameObject& go) {
            auto* g = go.GetComponent<ui::LayoutGroup>();
            // Six to a row, fewer where the window is too narrow for them.
            g->constraint = ui::LayoutGroup::Constraint::MaxColumnCount;
            g->constraintCount = columns;
            g->childAlignment = ui::ChildAlignment::UpperCenter;
        })
        .Children(std::move(cards));
}

Node BuildingsTab(ScreenContext ctx) {
    std::vector<Node> cards;
    // The types the shop sells, in the catalog's order.
    for (const auto& [type, detail] : BuildingsCatalog::BuildingsCatalogInfo()) {
        const auto* row = &detail;
        // Rows the shop does not sell stay in the catalog for other uses but get no card.
        if (!row->SoldInShop) {
            continue;
        }
        const CostClass c = row->PurchaseCost;
        // The same test as in PurchaseABuildingAction, so card and dialog name the same currency.
        // Change both together.
        const bool inOil = c.CoinAmount <= 0;
        // The closures below outlive the loop, so they capture this copy of the catalog key and
        // not a reference into the loop.
        const std::string t = type;
        // The card shows BuildingName, but buying and the details screen work with the catalog
        // key.
        cards.push_back(
            Card(std::string("Buy") + type, ctx.manager.Picture("allSpawnBuildingImages", type),
                 row->BuildingName,
                 ctx.manager.Picture("currency", inOil ? "ElixirSprite" : "CoinSprite"),
                 Num(inOil ? c.ElixirAmount : c.CoinAmount),
                 Calls<ShopBehaviour>([t](ShopBehaviour& s) { s.PurchaseABuilding(t); }),
                 WatchPrice(ctx.player, c),
                 OnClick([ctx, t] { ctx.manager.OpenCloseBuildingDetailsScreen(true, t); })));
    }
    return Packs("BuildingsPanel", std::move(cards));
}

Node ResourcesTab(ScreenContext ctx) {
    std::vector<Node> cards;
    const SpritePtr gem = ctx.manager.Picture("currency", "GemSprite");
    // The gem prices repeat those in PackGemPrice, which sets what is charged; the numbers here
    // are only shown and watched. For 60000 both must say 100. Naming std::pair in the first
    // element fixes the type of the whole list.
    for (const auto& [amount, gems] : {std::pair{5000, 10}, {60000, 100}, {800000, 1000}}) {
        // A plain int for the closure to capture; before C++20 a lambda could not capture a
        // structured binding.
        const int a = amount;
        cards.push_back(Card("Gold" + Num(a), ctx.manager.Picture("shopPacks", "gold" + Num(a)),
                             Num(a) + " Gold", gem, Num(gems),
                             Calls<ShopBehaviour>([a](ShopBehaviour& s) { s.PurchaseCoin(a); }),
                             WatchPrice(ctx.player, CostClass{0, 0, gems})));
    }
    // Oil packs follow the same sizes and prices as gold, because PurchaseElixir looks them up in
    // the same table.
    for (const auto& [amount, gems] : {std::pair{5000, 10}, {60000, 100}, {800000, 1000}}) {
        const int a = amount;
        cards.push_back(Card("Oil" + Num(a), ctx.manager.Picture("shopPacks", "oil" + Num(a)),
                             Num(a) + " Oil", gem, Num(gems),
                             Calls<ShopBehaviour>([a](ShopBehaviour& s) { s.PurchaseElixir(a); }),
                             WatchPrice(ctx.player, CostClass{0, 0, gems})));
    }
    // A gem pack is paid in the store, whose own dialog names its price: the button carries the
    // store's icon.
    for (int pack : {80, 500, 1200, 2500, 6500, 14000}) {
        // Each size needs its own case in ShopBehaviour::PurchaseGems, or the button would do no
        // more than click. The empty argument at the end means there is no price to watch.
        cards.push_back(
            Card("Gems" + Num(pack),
                 ctx.manager.Picture("shopPacks", "com.kovessa.lumera.gems" + Num(pack)),
                 Num(pack) + " Gems", ctx.manager.Picture("icons", "shop"), "Buy",
                 Calls<ShopBehaviour>([pack](ShopBehaviour& s) { s.PurchaseGems(pack); }), {}));
    }
    // The packs go inside the scroll list's content object, which is reached through the built
    // ScrollRect, so they are built in this step and not passed as children. The cards are
    // captured by value to last until then.
    return ScrollList("ResourcesPanel", 12, 0).Fill(0, 64, 0, 0).Do([cards](GameObject& go) {
        GameObject* content = go.GetComponent<ui::ScrollRect>()->content->gameObject();
        Build(*content, Packs("Packs", cards).Do([](GameObject& g) {
            auto* e = g.AddComponent<ui::LayoutElement>();
            // Room for three rows of 200 with two gaps of 12, so 624. Twelve cards fill two rows
            // at six columns and three rows at four; more packs or a narrower grid would need a
            // larger figure.
            e->preferredHeight = 3 * 200 + 2 * 12;
        }));
    });
}

Node ShieldsTab(ScreenContext ctx) {
    std::vector<Node> cards;
    for (const char* type : {"1DayShield", "1WeekShield"}) {
        // If the catalog has no such shield, the card is still built, with a price of 0 and an
        // empty cost to watch. PurchaseShield looks up the same key and returns when it finds
        // nothing.
        const ShieldsDetails* row = ShieldsCatalog::Find(type);
        const std::string t = type;
        cards.push_back(Card(std::string("Buy") + type, ctx.manager.Picture("shopPacks", type),
                             std::string(t == "1DayShield" ? "Day shield" : "Week shield"),
                             ctx.manager.Picture("currency", "GemSprite"),
                             Num(row ? row->ShieldCost.GemAmount : 0),
                             Calls<ShopBehaviour>([t](ShopBehaviour& s) { s.PurchaseShield(t); }),
                             WatchPrice(ctx.player, row ? row->ShieldCost : CostClass{})));
    }
    return Packs("ShieldsPanel", std::move(cards));
}

// The card stands on the left, clear of the tutorial's officer and bubble on the right, which
// point at its button.
Node CitiesTab(ScreenContext ctx, ui::Label*& cityCostText) {
    // The label pointer comes in by reference and is filled while the button is built. The price
    // watch is given a currency instead of a fixed cost, as the city's price is not known here:
    // the button starts at "0" and ShopBehaviour writes the real figure.
    return Box("CitiesPanel")
        .Fill(0, 64, 0, 0)
        .Children({
            Panel("CityCard", theme::kPanelRaised)
                .Corner({0, 0.5}, {96, 0}, {420, 300})
                .Children({
                    Picture("Picture", ctx.manager.Picture("shopPacks", "City"))
                        .Do(Strip(12, 150, 120, 120)),
                    Text("Name", "A new city", Bold(22)).Do(Strip(166, 32, 12, 12)),
                    Caption("About", "Place it anywhere on land, with its town hall and wall.", 16)
                        .Do(Strip(200, 26, 12, 12)),
                    IconTextButton("BuyCityButton", ctx.manager.Picture("currency", "CoinSprite"),
                                   "0", theme::kGo, &cityCostText)
                        .Do(BottomStrip(12, 52, 60, 60))
                        .Do([&cityCostText](GameObject&) {
                            // Read inside a build step because the pointer is set only when the
                            // button is built. The reference leads into ShopBuilt, which must
                            // still be alive at that moment.
                            cityCostText->gameObject()->name = "CityCostText";
                        })
                        .Do(Calls<ShopBehaviour>([](ShopBehaviour& s) { s.PurchaseACity(); }))
                        .Do(WatchPrice(ctx.player, Currency::Gold)),
                }),
        });
}

}  // namespace

namespace {
// What the shop hands over as it is built: the next city's price, the tab images and the tabs'
// panels, in the order of the switch's keys.
struct ShopBuilt {
    // Null until CitiesTab's buy button is built; the window's last step passes it to
    // ShopBehaviour.
    ui::Label* CityCostText = nullptr;
    ui::Image* tabImages[4] = {};
    GameObject* panels[4] = {};
};
}  // namespace

Node ShopScreen(ScreenContext ctx) {
    auto icon = [&ctx](const char* key) { return ctx.manager.Picture("icons", key); };
    // Shared because the last step's closure holds it too: the addresses handed to Get and
    // CitiesTab stay valid after this function returns. A plain local would be gone by then.
    auto built = std::make_shared<ShopBuilt>();
    return ScreenWindow("ShopCanvas", "Shop", icon("shop"), [ctx] { ctx.manager.CloseALlPanels(); },
                        {
                            Row("Tabs", 12)
                                .Do(Strip(0, 52))
                                .Children({
                                    Tab("BuildingsTab", icon("buildings"), "Buildings",
                                        UIShopPanels::BuildingsPanel, ctx)
                                        .Get(built->tabImages[0]),
                                    Tab("ShieldsTab", icon("shields"), "Shields",
                                        UIShopPanels::ShieldsPanel, ctx)
                                        .Get(built->tabImages[1]),
                                    Tab("ResourcesTab", icon("resources"), "Resources",
                                        UIShopPanels::ResourcesPanel, ctx)
                                        .Get(built->tabImages[2]),
                                    Tab("CitiesTab", icon("cities"), "Cities",
                                        UIShopPanels::CitiesPanel, ctx)
                                        .Get(built->tabImages[3]),
                                }),
                            BuildingsTab(ctx).Get(built->panels[0]),
                            ShieldsTab(ctx).Get(built->panels[1]),
                            ResourcesTab(ctx).Get(built->panels[2]),
                            CitiesTab(ctx, built->CityCostText).Get(built->panels[3]),
                        })
        .Do([ctx, built](GameObject& go) {
            // The label is passed by value, so this must run after CitiesTab has been built;
            // earlier the pointer would still be null.
            go.AddComponent<ShopBehaviour>(ctx, built->CityCostText);
            // Index i must mean the same tab in keys, tabImages and panels: 0 buildings, 1
            // shields, 2 resources, 3 cities. A new tab needs a place in all three and larger
            // arrays in ShopBuilt.
            const UIShopPanels keys[] = {UIShopPanels::BuildingsPanel, UIShopPanels::ShieldsPanel,
                                         UIShopPanels::ResourcesPanel, UIShopPanels::CitiesPanel};
            ctx.manager.RegisterTabImages(
                true,
                std::vector<ui::Image*>(std::begin(built->tabImages), std::end(built->tabImages)));
            for (std::size_t i = 0; i < std::size(keys); ++i) {
                ctx.manager.RegisterShopPanel(keys[i], built->panels[i]);
                // The shop starts on the buildings panel, with the other three built but inactive.
                built->panels[i]->SetActive(keys[i] == UIShopPanels::BuildingsPanel);
            }
        });
}

}  // namespace lumera::screens
