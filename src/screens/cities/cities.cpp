/*
 * Builds two screens and keeps them current: a list of the player's placed cities with their
 * timers, and a bar of buttons for placing buildings or deploying units. The builder functions at
 * the end describe the object tree and attach a behaviour, which fills its container when it is
 * enabled. City rows are rebuilt in one pass, after which a routine updates those with a timer
 * once a second. Bar buttons only change colour when asked to. Both behaviours remember what they
 * created and destroy it before building again, so repeated reloads do not pile up duplicates.
 */
#include "screens/cities/cities.h"

#include <memory>

#include "engine/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/theme.h"
#include "rules/catalogs/buildings_catalog.h"
#include "rules/support_functions.h"

namespace lumera {

using namespace ui::tree;
using screens::Num;
using screens::SetFill;
using screens::SetPicture;
using screens::SetText;
using screens::Show;
namespace theme = ui::theme;

namespace {

// One timer of a city row: a picture, a bar and the time left.
// What it hands back once built: the part, its picture, time and bar fill.
struct TimerParts {
    // Each field is the address of a pointer in the caller's struct, written while the tree is
    // built, so that struct must still exist then. Only picture is tested for null here; part and
    // text are dereferenced directly.
    GameObject** part;
    ui::Image** picture;
    ui::Label** text;
    ui::Image** fill;
};

// The anchors argument is not a point but the left and right edges of the column as fractions of
// the row's width: {0.4, 0.6} covers the stretch from 40 to 60 percent at full height.
Node TimerPart(const std::string& name, const std::string& picture, const std::string& bar,
               const std::string& text, SpritePtr icon, Vec2 anchors, TimerParts out) {
    Node pictureNode =
        screens::Picture(picture, std::move(icon)).Corner({0, 0.5}, {0, 0}, {40, 40});
    if (out.picture != nullptr) {
        pictureNode.Get(*out.picture);
    }
    return Box(name)
        .Anchors({anchors.x, 0}, {anchors.y, 1})
        .Inset(4, 8, 4, 8)
        .Get(*out.part)
        .Children({
            std::move(pictureNode),
            Text(text, "", screens::BoldText(16)).Do(screens::Strip(2, 26, 46, 0)).Get(*out.text),
            screens::Bar(bar, theme::kGo, out.fill).Do(screens::BottomStrip(6, 14, 46, 4)),
        });
}

Node CityRow(ScreenContext& ctx) {
    // Captures ctx by reference, which works because it is called only while this function runs.
    auto icon = [&ctx](const char* key) { return ctx.manager.Picture("icons", key); };
    // The node is built after this function returns, so the pointers it collects need a home that
    // lasts until then. The final Do holds a share of this struct and copies it, filled in by that
    // time, into the row's behaviour.
    auto parts = std::make_shared<CityButtonParts>();
    CityButtonParts& p = *parts;
    return Panel("CityButton", theme::kPanelRaised, theme::kControlCorner)
        .Preferred(0, 72)
        .With<ui::Button>()
        .Children({
            screens::Picture("CityImage", icon("cities"))
                .Corner({0, 0.5}, {10, 0}, {52, 40})
                .Get(p.CityImage),
            Text("CityNameText", "", screens::BoldText(19))
                .Anchors({0, 0.5}, {0.26, 1})
                .Inset(72, 4, 4, 0)
                .Get(p.CityNameText),
            screens::Caption("CityLevelText", "", 15)
                .Anchors({0, 0}, {0.26, 0.5})
                .Inset(72, 0, 4, 6)
                .Get(p.CityLevelText),
            Box("shieldPart")
                .Anchors({0.26, 0}, {0.4, 1})
                .Inset(4, 8, 4, 8)
                .Children({
                    screens::Picture("ShieldIcon", ctx.manager.Picture("shopPacks", "1DayShield"))
                        .Corner({0, 0.5}, {0, 0}, {36, 36}),
                    Text("ShieldText", "0s", screens::BoldText(16))
                        .Fill(42, 0, 0, 0)
                        .Get(p.ShieldText),
                }),
            TimerPart("ProductionPart", "ProductionImage", "ProductionFill",
                      "RemainingProductionText", ctx.manager.Picture("allProductionImages", "none"),
                      {0.4, 0.6},
                      {&p.ProductionPart, &p.ProductionImage, &p.RemainingProductionText,
                       &p.ProductionFill}),
            screens::Picture("collectImage", icon("collect"))
                .Corner({0.6, 0.5}, {-44, 0}, {36, 36})
                .Get(p.collectImage),
            TimerPart("UnitUpgradePart", "UnitUpgradeImage", "UnitUpgradeFill",
                      "RemainingUnitUpgradeText", icon("research"), {0.6, 0.8},
                      {&p.UnitUpgradePart, &p.UnitUpgradeImage, &p.RemainingUnitUpgradeText,
                       &p.UnitUpgradeFill}),
            TimerPart("UpgradePart", "UpgradeIcon", "UpgradeFill", "RemainingUpgradeText",
                      icon("upgrade"), {0.8, 1},
                      {&p.UpgradePart, nullptr, &p.RemainingUpgradeText, &p.UpgradeFill}),
        })
        .Do([parts](GameObject& go) { go.AddComponent<CityButtonBehaviour>(*parts); });
}

}  // namespace

// The list is rebuilt each time the screen is enabled; before the game has started there is
// nothing to list and it is left alone.
void CitiesCanvasBehaviour::OnEnable() {
    if (ctx.manager.gameStarted()) {
        ReloadCitiesButtons();
    }
}

// Replaces all rows, then restarts the refresh routine. The old rows and both containers are
// cleared before the parent is checked, so even the early return leaves no entry for a destroyed
// row.
void CitiesCanvasBehaviour::ReloadCitiesButtons() {
    for (Ref<GameObject>& row : SummonedButtons) {
        if (row) {
            ctx.support.DestroyGameobject(row.get());
        }
    }
    SummonedButtons.clear();
    // The refresh routine uses these entries without checking them, so they must go together with
    // the rows they point to.
    ActiveButtonsForUI.clear();
    if (CitiesButtonsParent == nullptr) {
        return;
    }
    for (const auto& [id, city] : ctx.player.PlayerCities()) {
        // An inactive city is owned but not placed yet. It gets no row here and is counted on the
        // placement bar instead.
        if (!city || !city->ElementActive) {
            continue;
        }
        GameObject* go = Build(*CitiesButtonsParent, CityRow(ctx));
        auto* row = go->GetComponent<CityButtonBehaviour>();
        row->cityId = id;
        // Upgrade timers are keyed by building id, while shield, production and research timers
        // are keyed by city id, so the row has to remember its town hall. The id stays empty if
        // the city has none.
        for (const BuildingPtr& b : city->ContainedBuildings) {
            if (b && b->BuildingType == kTownHallType) {
                row->townHallId = b->uniqueBuildingID;
            }
        }
        // The click handler keeps its own CityPtr, because city is only a reference into the
        // player's map and that may change before the click.
        CityPtr c = city;
        ScreenManager& m = ctx.manager;
        screens::AddClick(*go, [&m, c] { m.MoveCamToCity(*c, true); });
        SetText(row->CityNameText, city->CityName);
        SetText(row->CityLevelText, "level:" + Num(ctx.manager.TownHallLevel(id)));
        // Without a flag for the country, the row keeps the general city picture it was built
        // with.
        if (ctx.support.CheckForFlagSprite(city->CityCountry)) {
            SetPicture(row->CityImage, ctx.manager.Flag(city->CityCountry));
        }
        SummonedButtons.emplace_back(go);
        // Puts the row on the list that the routine refreshes, once at most: a city with both a
        // shield and a production still gets one entry. A row without timers is never added and
        // stays as built until the next reload.
        auto registerRow = [this, &id, row] {
            if (!ActiveButtonsForUI.contains(id)) {
                ActiveButtonsForUI[id] = row;
            }
        };
        if (ctx.player.ShieldTimers().contains(id)) {
            registerRow();
        } else {
            SetText(row->ShieldText, "0s");
        }
        // Hidden at first even if goods are ready; the routine shows it once it finds a production
        // with no time left.
        Show(row->collectImage, false);
        if (ctx.player.ProductionTimers().contains(id)) {
            registerRow();
            Show(row->ProductionPart, true);
            SetPicture(row->ProductionImage,
                       ctx.manager.Picture("allProductionImages", city->CurrentProduction));
        } else {
            Show(row->ProductionPart, false);
        }
        if (ctx.player.ResearchTimers().contains(id)) {
            registerRow();
            Show(row->UnitUpgradePart, true);
            SetPicture(row->UnitUpgradeImage,
                       ctx.manager.Picture("allUnitsUpgradeImages", city->CurrentIdUnitUpgrade));
        } else {
            Show(row->UnitUpgradePart, false);
        }
        // This part is visible as built, so only the case without an upgrade needs a call. The
        // town hall id is tested first because a city may lack that building.
        if (!row->townHallId.empty() && ctx.player.UpgradeTimers().contains(row->townHallId)) {
            registerRow();
        } else {
            Show(row->UpgradePart, false);
        }
    }
    // A reload can happen while the routine from the previous one is still running. Without this
    // stop, each reload would add another endless loop over the same rows.
    StopRoutine("ActualizeButtonsUI");
    StartRoutine(ActualizeButtonsUI(), "ActualizeButtonsUI");
}

// Loops until it is stopped from outside. Timers are looked up afresh on every pass, so one that
// has ended or been removed since the last pass is noticed.
Routine CitiesCanvasBehaviour::ActualizeButtonsUI() {
    for (;;) {
        for (auto& [id, row] : ActiveButtonsForUI) {
            auto text = [this](float s) {
                return ctx.support.GetDayHourMinuteSecondFromSeconds(s);
            };
            // The pair is time left and total time, and the bar shows the share already done: with
            // 30 of 120 seconds left, (120 - 30) / 120 gives 0.75. A total of zero or less gives a
            // full bar instead of a division by zero.
            auto fill = [](const std::pair<float, float>& t) {
                return t.second > 0 ? (t.second - t.first) / t.second : 1.0f;
            };
            auto& shields = ctx.player.ShieldTimers();
            auto s = shields.find(id);
            SetText(row->ShieldText, s != shields.end() ? text(s->second.first) : "0s");
            auto& productions = ctx.player.ProductionTimers();
            if (auto p = productions.find(id); p != productions.end()) {
                // A production that has run out but still has its entry is waiting to be
                // collected. Research and upgrades differ: their parts are hidden once the entry
                // is gone.
                if (p->second.first > 0) {
                    SetText(row->RemainingProductionText, text(p->second.first));
                    SetFill(row->ProductionFill, fill(p->second));
                } else {
                    SetText(row->RemainingProductionText, "Collect");
                    SetFill(row->ProductionFill, 1);
                    Show(row->collectImage, true);
                }
            }
            auto& research = ctx.player.ResearchTimers();
            if (auto r = research.find(id); r != research.end()) {
                SetText(row->RemainingUnitUpgradeText, text(r->second.first));
                SetFill(row->UnitUpgradeFill, fill(r->second));
            } else {
                // Also reached by rows registered for some other timer, where the part is already
                // hidden and hiding it again changes nothing.
                Show(row->UnitUpgradePart, false);
            }
            auto& upgrading = ctx.player.UpgradeTimers();
            if (auto u = upgrading.find(row->townHallId); u != upgrading.end()) {
                SetText(row->RemainingUpgradeText, text(u->second.first));
                SetFill(row->UpgradeFill, fill(u->second));
            } else {
                // The level is read again here because an upgrade that was running on an earlier
                // pass may have finished and changed it.
                SetText(row->CityLevelText, "level:" + Num(ctx.manager.TownHallLevel(id)));
                Show(row->UpgradePart, false);
            }
        }
        // The wait is outside the loop over the rows, so a reload that happens during it cannot
        // invalidate an iterator in use.
        co_await Seconds(1);
    }
}

// --- Placement bar ---

void PurchaseBuildingButtonBehaviour::CheckIfAvailableForSpawn(ScreenContext& ctx) {
    if (image == nullptr) {
        return;
    }
    // Availability is tested before selection, so a selected type that can no longer be placed
    // shows the blocked colour and not the selected one.
    if (!ctx.support.CheckIFavailableForSpawn(ContainedBuilding).first) {
        image->color = nonSpawnableColor;
    } else if (ctx.manager.SelectedButtonStringForBUildingSpawn() == ContainedBuilding) {
        image->color = selectedColor;
    } else {
        image->color = Color{0, 1, 0, 1};
    }
}

void UnitButtonBehaviour::CheckIfAvailableForSpawn(ScreenContext& ctx) {
    if (image == nullptr) {
        return;
    }
    // The test takes no unit type, so all unit buttons turn red together. Green means selected
    // here, whereas on a building button it means available.
    if (!ctx.support.CheckIfAvailableToSpawnUnits()) {
        image->color = Color{1, 0, 0, 1};
    } else if (ctx.manager.SelectedUnitButtonForAttackUnitSpawn() == containedUnit) {
        image->color = Color{0, 1, 0, 1};
    } else {
        image->color = transparentColor;
    }
}

void UnitsCanvasBehaviour::OnEnable() {
    ClearButtons();
    // Old buttons are already gone at this point. The bar rebuilds itself at once only when no
    // player calls are pending; otherwise the reload is left to the manager.
    if (ctx.player.PendingCallCount() == 0) {
        ReloadButtons();
    } else {
        ctx.manager.ReloadUnitPlacementButtons();
    }
}

// Calling this twice in a row does no harm, and OnEnable relies on that: it clears first, and
// ReloadButtons clears again.
void UnitsCanvasBehaviour::ClearButtons() {
    for (Ref<GameObject>& b : SummonBUttons) {
        if (b) {
            ctx.support.DestroyGameobject(b.get());
        }
    }
    SummonBUttons.clear();
}

namespace {

// A button of the bar: its tinted face (handed back through `tint` as it is built), the picture
// and the count.
Node SummonButton(SpritePtr picture, std::string count, ui::Image*& tint) {
    // The inner panel covers the tint except for 5 units on each side, so the state colour appears
    // as a frame. The tint argument refers to a caller's local that is written during Build, so
    // the node must be built while that local is alive.
    return Box("SummonButton")
        .Preferred(104, 104)
        .With<ui::Button>()
        .Children({
            Panel("Face", theme::kPanelRaised, theme::kControlCorner)
                .Fill()
                .Children({
                    Panel("Tint", Color{0, 1, 0, 1}, theme::kControlCorner)
                        .Fill(0, 0, 0, 0)
                        .Do([](GameObject& go) { go.GetComponent<ui::Image>()->raised = true; })
                        .Get(tint),
                    Panel("Inner", theme::kPanel, 8).Fill(5, 5, 5, 5),
                }),
            screens::Picture("Picture", std::move(picture)).Fill(10, 6, 10, 22),
            Text("Count", std::move(count), screens::BoldText(18))
                .Do(screens::BottomStrip(4, 22, 6, 6))
                .Do([](GameObject& go) {
                    go.GetComponent<ui::Label>()->alignment = TextAlign::Right;
                }),
        });
}

}  // namespace

// Fills the bar for one of two modes, so it never holds building and unit buttons together.
// Entries with nothing left to place or deploy get no button.
void UnitsCanvasBehaviour::ReloadButtons() {
    ClearButtons();
    if (SummonButtonsParent == nullptr) {
        return;
    }
    // Click handlers hold this Ref instead of a plain pointer, so a click that arrives after the
    // behaviour is gone does nothing.
    Ref<UnitsCanvasBehaviour> self(this);
    if (!ctx.manager.IsUserAttacking()) {
        // Captures by reference because it is used only during this call; the click handler inside
        // it copies what it needs.
        auto add = [&](const std::string& type, int count) {
            ui::Image* tint = nullptr;
            GameObject* go = Build(*SummonButtonsParent,
                                   SummonButton(ctx.manager.Picture("allSpawnBuildingImages", type),
                                                "x" + Num(count), tint));
            go->name = "Place" + type;
            auto* b = go->AddComponent<PurchaseBuildingButtonBehaviour>();
            b->ContainedBuilding = type;
            b->image = tint;
            // Must come after the type and image are set: the check returns early without an image
            // and compares the type with the current selection.
            b->CheckIfAvailableForSpawn(ctx);
            screens::AddClick(*go, [self, type] {
                // The mode is checked again at click time, since an attack may have begun after
                // the button was built.
                if (self && !self->ctx.manager.IsUserAttacking()) {
                    self->ctx.manager.SelecteABuidlingForSpawn(type);
                }
            });
            SummonBUttons.emplace_back(go);
        };
        for (const auto& [type, list] : ctx.player.BoughtBuildings()) {
            if (!list.empty()) {
                add(type, static_cast<int>(list.size()));
            }
        }
        // Unplaced cities are not in the bought buildings, so they are counted from the player's
        // cities and share one button: three inactive cities give a single City button marked x3.
        // Null entries add nothing.
        int unplaced = 0;
        for (const auto& [id, city] : ctx.player.PlayerCities()) {
            unplaced += city && !city->ElementActive ? 1 : 0;
        }
        if (unplaced > 0) {
            add("City", unplaced);
        }
        return;
    }
    for (const auto& [type, unit] : ctx.player.PlayerUnits()) {
        if (!unit || unit->UnitAmount <= 0) {
            continue;
        }
        // The index selects which picture of the unit is shown. A type with a negative index is
        // skipped even if the player owns some of it.
        const int mesh = ctx.support.GetUnitCurrentMesh(type);
        if (mesh < 0) {
            continue;
        }
        ui::Image* tint = nullptr;
        GameObject* go = Build(*SummonButtonsParent,
                               SummonButton(ctx.manager.Picture("allSpawnUnitsImages", type, mesh),
                                            "x" + Num(unit->UnitAmount), tint));
        go->name = "Deploy" + type;
        auto* b = go->AddComponent<UnitButtonBehaviour>();
        b->containedUnit = type;
        b->image = tint;
        b->CheckIfAvailableForSpawn(ctx);
        // A copy for the handler to own, because type refers to a key inside the player's map.
        const std::string t = type;
        screens::AddClick(*go, [self, t] {
            if (self && self->ctx.manager.IsUserAttacking()) {
                self->ctx.manager.SelectUnitForSpawn(t);
            }
        });
        SummonBUttons.emplace_back(go);
    }
}

// Recolours building buttons only; unit buttons lack this component and are passed over.
void UnitsCanvasBehaviour::CheckIfSummonButtonsForSpawn() {
    for (Ref<GameObject>& b : SummonBUttons) {
        if (b) {
            if (auto* p = b->GetComponent<PurchaseBuildingButtonBehaviour>()) {
                p->CheckIfAvailableForSpawn(ctx);
            }
        }
    }
}

// Covers both kinds of button. As the bar holds one kind at a time, one of the two passes finds
// nothing to do.
void UnitsCanvasBehaviour::RecolourAll() {
    CheckIfSummonButtonsForSpawn();
    for (Ref<GameObject>& b : SummonBUttons) {
        if (b) {
            if (auto* u = b->GetComponent<UnitButtonBehaviour>()) {
                u->CheckIfAvailableForSpawn(ctx);
            }
        }
    }
}

namespace screens {

// Takes ctx by value and the handlers copy it again, because they run long after this function has
// returned.
Node CitiesScreen(ScreenContext ctx) {
    // The list's content object does not exist yet, so this shared slot stands in for it. The
    // list's Do fills the slot and the window's Do reads it, which requires children to be built
    // before the window's own Do runs.
    auto rows = std::make_shared<GameObject*>(nullptr);
    return ScreenWindow(
               "CitiesCanvas", "Cities", ctx.manager.Picture("icons", "cities"),
               [ctx] { ctx.manager.CloseALlPanels(); },
               {
                   Caption("EmptyNote", "Cities you place on the map are listed here.", 18)
                       .Do(Strip(0, 30, 8, 8)),
                   ScrollList("CitiesList", 8, 4).Fill(0, 34, 0, 0).Do([rows](GameObject& go) {
                       *rows = go.GetComponent<ui::ScrollRect>()->content->gameObject();
                   }),
               })
        .Do([ctx, rows](GameObject& go) { go.AddComponent<CitiesCanvasBehaviour>(ctx, *rows); });
}

Node PlacementBar(ScreenContext ctx) {
    // Filled when the button row is built, then read twice: by the scroll setup on the box around
    // the row and by the behaviour attached to the whole layer.
    auto buttons = std::make_shared<GameObject*>(nullptr);
    return CanvasLayer("UnitsCanvas", kScreenLayer)
        .Children({
            Panel("Bar", theme::kPanel)
                .Corner({0.5, 0}, {0, 12}, {900, 128})
                .Children({
                    // Every type a player may hold unplaced does not fit at once: the row
                    // scrolls sideways.
                    Box("SummonButtonsList")
                        .Fill(0, 0, 70, 0)
                        .Clip()
                        .Paint(Color{0, 0, 0, 0})
                        .Child(Row("SummonButtonsParent", 10, 12)
                                   .Anchors({0, 0}, {0, 1})
                                   .Pivot({0, 0.5})
                                   .Inset(0, 0, 0, 0)
                                   .With<ui::ContentSizeFitter>([](ui::ContentSizeFitter& f) {
                                       // The row's width has to follow its buttons; with a fixed
                                       // width the content would not grow past the viewport and
                                       // there would be nothing to scroll.
                                       f.horizontalFit = ui::ContentSizeFitter::Fit::PreferredSize;
                                   })
                                   .Do([](GameObject& go) {
                                       auto* g = go.GetComponent<ui::LayoutGroup>();
                                       // Keeps buttons at their own height instead of stretching
                                       // them to the height of the bar.
                                       g->childForceExpandHeight = false;
                                       g->childAlignment = ui::ChildAlignment::MiddleLeft;
                                   })
                                   .Get(*buttons))
                        .Do([buttons](GameObject& go) {
                            auto* scroll = go.AddComponent<ui::ScrollRect>();
                            scroll->horizontal = true;
                            scroll->vertical = false;
                            // The clipped box is its own viewport, so buttons scrolled beyond its
                            // edges are cut off before they reach the close button.
                            scroll->viewport = go.GetComponent<ui::RectTransform>();
                            scroll->content = (*buttons)->GetComponent<ui::RectTransform>();
                        }),
                    IconTextButton("CloseButton", nullptr, "X", theme::kDanger)
                        .Corner({1, 0.5}, {-10, 0}, {52, 52})
                        .Do(OnClick([ctx] { ctx.manager.CloseALlPanels(); })),
                }),
        })
        .Do([ctx, buttons](GameObject& go) {
            // Attached last, when the slot already holds the button row; with a null parent the
            // behaviour would build no buttons.
            go.AddComponent<UnitsCanvasBehaviour>(ctx, *buttons);
        });
}

}  // namespace screens

}  // namespace lumera
