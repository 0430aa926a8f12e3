// Each screen's main action and its refusals, driven by taps on the screens' own controls, with
// the amounts the store holds afterwards; and the faults mended here: a dialog whose subject went
// away charges nothing, redraws replace their countdowns, the tutorial guards sales and
// cancellations, and cleaned names are judged after cleaning.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/engine.h"
#include "engine/routine_scheduler.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "rules/catalogs/buildings_catalog.h"
#include "rules/catalogs/quests_catalog.h"
#include "rules/catalogs/units_catalog.h"
#include "screen_bed.h"
#include "screen_samples.h"
#include "screens/army/army.h"
#include "screens/cities/cities.h"
#include "screens/leaderboard/leaderboard.h"
#include "screens/logs/logs.h"
#include "screens/specs/specs_canvas.h"
#include "screens/widgets/screen_kit.h"

namespace lumera::testing {
namespace {

using screens::FindObject;
using screens::FindPart;

// Gives each test a freshly built set of screens over a fake player and a fake screen manager,
// with helpers that tap controls by name. The table tests also call SetUp themselves, once per
// case, so that every case starts from the same amounts.
class ScreenActions : public ::testing::Test {
  public:
    void SetUp() override {
        // Assigning the new bed destroys the previous one. Any GameObject, component or player
        // reference taken before a repeated SetUp is dangling afterwards and must be fetched
        // again.
        bed = std::make_unique<ScreenBed>(1280, 640);
        FillSamples(*bed, false);
        // These balances are the baseline that later expectations subtract from, such as 100000 -
        // 150 for a mine. They replace whatever the samples put there.
        bed->player.cash = 100000;
        bed->player.oil = 100000;
        bed->player.gems = 1000;
        // A town hall high enough that no upgrade waits for it.
        bed->manager->townHallLevels["city-1"] = 10;
        bed->BuildAllScreens();
    }
    FakePlayer& player() { return bed->player; }
    FakeScreenManager& manager() { return *bed->manager; }
    // The building is selected before the panel opens, so the specs screen has its subject when it
    // is first drawn. The frames that follow let the screen settle before a test taps it.
    void OpenSpecs(const std::string& buildingId) {
        manager().selected = FindSampleBuilding(*bed, buildingId);
        manager().OpenPanel(UIScreenType::SpecsCanvas);
        bed->Frames(2);
    }
    GameObject* Screen(UIScreenType s) { return manager().screens.at(s); }
    // Pass within when a control name repeats, as BuyButton does on the shop's cards. The ASSERT
    // inside returns from this helper only: a failed tap marks the test as failed, but the calling
    // test carries on with its next line.
    void Tap(const std::string& control, GameObject* within = nullptr) {
        ASSERT_TRUE(bed->Tap(control, within)) << control << " is not reachable";
    }
    std::unique_ptr<ScreenBed> bed;
};

// --- Main actions ---

TEST_F(ScreenActions, UpgradingABuildingChargesItsPriceAndStartsTheUpgrade) {
    OpenSpecs("mine-1");
    const auto* row = BuildingsCatalog::Find("4GoldMine");
    // The price comes from the catalogue row at level 1, so the test follows a change of prices
    // without being edited.
    const CostClass cost = *row->UpgradeCosts.get(1);
    // The science panel has an UpgradeButton of its own, so the search is limited to the normal
    // panel.
    Tap("UpgradeButton", manager().specsPanels.at(UISpecsPanels::UserNormalPanel));
    ASSERT_TRUE(manager().dialogShown);
    // The dialog names a single currency: oil when the row has an oil price, otherwise gold. The
    // checks below still cover both amounts, since a price of 0 leaves its balance unchanged.
    EXPECT_EQ(manager().dialogText,
              cost.ElixirAmount > 0
                  ? "Upgrade Gold Mine for " + std::to_string(cost.ElixirAmount) + " oil?"
                  : "Upgrade Gold Mine for " + std::to_string(cost.CoinAmount) + " gold?");
    manager().Confirm();
    EXPECT_EQ(player().cash, 100000 - cost.CoinAmount);
    EXPECT_EQ(player().oil, 100000 - cost.ElixirAmount);
    // The player starts with a net worth of 20000, and what is spent on an upgrade is added to it,
    // in gold and oil alike.
    EXPECT_EQ(player().netWorth, 20000 + cost.CoinAmount + cost.ElixirAmount);
    EXPECT_TRUE(player().upgrading.contains("mine-1"));
    EXPECT_FALSE(manager().dialogShown);
}

// One sale: act taps the shop's control, dialog is the whole text expected before the
// confirmation, and expect checks the store once the sale has gone through.
struct ShopCase {
    std::string name;
    std::function<void(ScreenActions&)> act;
    std::string dialog;  // empty: no dialog is expected
    std::function<void(FakePlayer&)> expect;
};

TEST_F(ScreenActions, ShopSalesChargeWhatTheirDialogNamed) {
    const std::vector<ShopCase> cases{
        {"building",
         [](ScreenActions& t) {
             // Each card has a BuyButton, so the tap is confined to the card of the wanted item.
             t.Tap("BuyButton", FindObject(*t.Screen(UIScreenType::ShopCanvas), "Buy4GoldMine"));
         },
         "Pruchase Gold Mine for 150 coin?",
         [](FakePlayer& p) {
             EXPECT_EQ(p.cash, 100000 - 150);
             // The samples already hold one bought mine, so a single sale makes two.
             EXPECT_EQ(p.purchased["4GoldMine"].size(), 2u);
         }},
        {"city",
         [](ScreenActions& t) {
             // The shop shows one panel at a time, so the card's own panel is opened before the
             // tap.
             t.manager().OpenShopPanel(UIShopPanels::CitiesPanel);
             t.Tap("BuyCityButton");
         },
         "Pruchase City for 500 coin?",
         [](FakePlayer& p) {
             EXPECT_EQ(p.cash, 100000 - 500);
             // The sample city plus the one just bought.
             EXPECT_EQ(p.cities.size(), 2u);
         }},
        {"gold pack",
         [](ScreenActions& t) {
             t.manager().OpenShopPanel(UIShopPanels::ResourcesPanel);
             t.Tap("BuyButton", FindObject(*t.Screen(UIScreenType::ShopCanvas), "Gold5000"));
         },
         "Pruchase 5000gold for 10 gems?",
         [](FakePlayer& p) {
             // The pack moves two balances at once: 5000 gold come in and 10 gems go out.
             EXPECT_EQ(p.cash, 100000 + 5000);
             EXPECT_EQ(p.gems, 1000 - 10);
         }},
        {"week shield",
         [](ScreenActions& t) {
             t.manager().OpenShopPanel(UIShopPanels::ShieldsPanel);
             t.Tap("BuyButton", FindObject(*t.Screen(UIScreenType::ShopCanvas), "Buy1WeekShield"));
         },
         "Pruchase 1 week shield for 280 gems?",
         [](FakePlayer& p) {
             EXPECT_EQ(p.gems, 1000 - 280);
             EXPECT_EQ(p.weekShields, 1);
         }},
        {"gem pack",
         [](ScreenActions& t) {
             t.manager().OpenShopPanel(UIShopPanels::ResourcesPanel);
             // Gems go straight to the store's purchase call, with the pack size as its argument,
             // and no dialog of the game comes between.
             t.Tap("BuyButton", FindObject(*t.Screen(UIScreenType::ShopCanvas), "Gems80"));
         },
         "", [](FakePlayer& p) { EXPECT_TRUE(p.Called("BuyGems 80")); }},
    };
    for (const ShopCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new bed per case keeps one sale from lowering the balance of the next. The first case
        // therefore runs on a second bed, since the framework has already called SetUp once.
        SetUp();
        manager().OpenPanel(UIScreenType::ShopCanvas);
        bed->Frames(2);
        c.act(*this);
        if (c.dialog.empty()) {
            EXPECT_FALSE(manager().dialogShown);
        } else {
            // A missing dialog ends the whole test here, because there would be nothing to
            // confirm. The cases after it do not run.
            ASSERT_TRUE(manager().dialogShown);
            EXPECT_EQ(manager().dialogText, c.dialog);
            manager().Confirm();
            EXPECT_FALSE(manager().dialogShown);
        }
        // Work the fake player has put off is run now, so that the expectations read the final
        // amounts.
        player().RunDeferred();
        c.expect(player());
    }
}

TEST_F(ScreenActions, TownHallStartsAProductionAndTheLabAResearch) {
    // The same screen serves both buildings. Opening it for hall-1 offers productions, and opening
    // it again for lab-1 offers research, so the second OpenSpecs call replaces the first subject.
    OpenSpecs("hall-1");
    Tap("ProduceGold");
    ASSERT_TRUE(manager().dialogShown);
    manager().Confirm();
    EXPECT_TRUE(player().Called("SetCityProduction Gold"));
    // A production is filed under the id of its city, not under that of the town hall which
    // started it.
    EXPECT_TRUE(player().productions.contains("city-1"));

    OpenSpecs("lab-1");
    // The oil is read after the production has started, so the later comparison measures the
    // research alone.
    const double oil = player().oil;
    Tap("ResearchASoldier");
    ASSERT_TRUE(manager().dialogShown);
    // rfind with position 0 matches only at the start, so this is a prefix test. The price after
    // the prefix is left open.
    EXPECT_EQ(manager().dialogText.rfind("Upgrade Soldier for ", 0), 0u) << manager().dialogText;
    manager().Confirm();
    EXPECT_LT(player().oil, oil);
    // Research is filed under the city as well, although a lab building ran it.
    EXPECT_TRUE(player().research.contains("city-1"));
}

TEST_F(ScreenActions, QuestsUnitsLogsAndFormsDoTheirWork) {
    // Progress past the goal shows the goal over itself and can be collected.
    player().quests.clear();
    // The main quest's goal is 100, so 120 must be cut to 100/100 and not be shown as 120/100.
    player().questProgress = 120;
    const QuestDetails* sell = QuestsCatalog::Find("SellBuilding10");
    ASSERT_NE(sell, nullptr);
    // Five past the goal, for the same clamp on an ordinary quest: the label must read
    // needed/needed.
    player().quests["SellBuilding10"] = {sell->QuestNeededAmount + 5};
    manager().OpenPanel(UIScreenType::QuestsCanvas);
    bed->Frames(2);
    GameObject* quests = Screen(UIScreenType::QuestsCanvas);
    EXPECT_EQ(FindPart<ui::Label>(*quests, "mainQuestProgressText")->text, "100/100");
    EXPECT_TRUE(FindPart<ui::Button>(*quests, "mainRewardButton")->interactable);
    const std::string needed = std::to_string(sell->QuestNeededAmount);
    EXPECT_EQ(FindPart<ui::Label>(*quests, "questProgressText")->text, needed + "/" + needed);
    EXPECT_TRUE(FindPart<ui::Button>(*quests, "questButton")->interactable);
    // Both rewards are collected by their buttons, once each.
    const int gemsBefore = player().gems;
    // A quest's row is named Quest followed by its id, which makes it possible to tap the button
    // of one particular quest.
    Tap("questButton", FindObject(*quests, "QuestSellBuilding10"));
    EXPECT_TRUE(player().Called("ClaimQuestSmallRewardExp SellBuilding10"));
    Tap("mainRewardButton");
    EXPECT_EQ(player().questProgress, 0) << "the main quest starts again";
    EXPECT_GT(player().gems, gemsBefore) << "the main reward of gems is paid";
    // This calls the bed directly, because here an unreachable button is the expected result and
    // the Tap helper would report it as a failure.
    EXPECT_FALSE(bed->Tap("mainRewardButton")) << "a collected reward cannot be collected again";
    manager().CloseALlPanels();
    // Progress goes back below the goal and the gems to a round 1000, so the rewards just
    // collected do not disturb the cancellation below.
    player().questProgress = 40;
    player().gems = 1000;

    // Cancelling a quest swaps it for gems.
    player().quests.clear();
    player().quests["SellBuilding10"] = {3};
    manager().OpenPanel(UIScreenType::QuestsCanvas);
    bed->Frames(2);
    // The row shows its quest: what to do, the prize, how far along and what a cancel costs.
    GameObject* row = FindObject(*quests, "QuestSellBuilding10");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(FindPart<ui::Label>(*row, "QuestDescription")->text, sell->questDescription);
    EXPECT_EQ(FindPart<ui::Label>(*row, "questPrizeAmount")->text,
              std::to_string(sell->questSmallRewardAmount));
    EXPECT_EQ(FindPart<ui::Label>(*row, "questProgressText")->text, "3/" + needed);
    // The bar takes the same ratio as the text, here 3 divided by the needed amount. The lookup
    // goes through QuestProgressfill first, since Fill is too general a name to search for in the
    // whole row.
    EXPECT_DOUBLE_EQ(
        FindPart<ui::Image>(*FindObject(*row, "QuestProgressfill"), "Fill")->fillAmount(),
        3.0 / sell->QuestNeededAmount);
    EXPECT_EQ(FindPart<ui::Label>(*row, "cancelQuestCost")->text,
              std::to_string(bed->support->cancelQuestGemCost()));
    EXPECT_FALSE(FindPart<ui::Button>(*row, "questButton")->interactable);
    Tap("cancelQuestButton");
    ASSERT_TRUE(manager().dialogShown);
    manager().Confirm();
    bed->Frames(2);
    // A cancellation costs one gem: 1000 - 1.
    EXPECT_EQ(player().gems, 999);
    EXPECT_FALSE(player().quests.contains("SellBuilding10"));
    // The count stays at 1 although the old id is gone, which shows that another quest took its
    // place.
    EXPECT_EQ(player().quests.size(), 1u);

    // Deleting half of 7 units deletes 3.
    auto soldier = std::make_shared<UnitData>();
    soldier->UnitType = "ASoldier";
    soldier->UnitLevel = 1;
    soldier->UnitAmount = 7;
    // The store receives the same shared object, so a deletion made through the screen can be read
    // from the local pointer below.
    player().units["ASoldier"] = soldier;
    manager().OpenCloseUnitDetailsScreen(true, "ASoldier");
    GameObject* card = manager().singles.at(ScreenManager::Single::UnitCard);
    screens::FindPart<ui::Slider>(*card, "deleteUnitsSlider")->SetValue(0.5f);
    // The count is recalculated by a direct call, so it matches the slider before the button is
    // tapped. Half of 7 is 3.5, which is cut to 3.
    card->GetComponent<UnitDetailsCanvasBehaviour>()->RecalculateDeleteUnitsCount();
    Tap("DeleteUnitsButton");
    ASSERT_TRUE(manager().dialogShown);
    EXPECT_EQ(manager().dialogText, "Delete 3 of Soldier?");
    manager().Confirm();
    // 7 - 3 = 4: the confirmed deletion removes exactly the number that the dialog named.
    EXPECT_EQ(soldier->UnitAmount, 4);
    manager().OpenCloseUnitDetailsScreen(false, "");

    // A log entry is deleted without a dialog.
    auto log = std::make_shared<AttackLogDetails>();
    log->UniqueID = "log-1";
    log->CityName = "Lyon";
    player().logs["log-1"] = log;
    manager().OpenPanel(UIScreenType::AttacksLogCanvas);
    bed->Frames(2);
    // There is no Confirm call after this tap, so the entry has to be gone at once.
    Tap("DeleteLogButton");
    EXPECT_TRUE(player().logs.empty());
    // The store's answer goes to the manager, which rebuilds the open log without the entry.
    EXPECT_TRUE(manager().Shown(UIScreenType::AttacksLogCanvas));
    EXPECT_EQ(manager().events.back(), "AfterSaveAttackLogEntryCall true");
    EXPECT_TRUE(manager()
                    .screens.at(UIScreenType::AttacksLogCanvas)
                    ->GetComponent<AttackLogsCanvasBehaviour>()
                    ->SpawnedLogs.empty());

    // Registering and signing in.
    manager().CloseALlPanels();
    manager().OpenCloseRegisterScreen(true);
    bed->Frames(1);
    GameObject* form = manager().singles.at(ScreenManager::Single::Register);
    // The confirmation field must be filled too, although the call checked below carries just the
    // address and one password. Three characters are the shortest password that is accepted.
    screens::FindPart<ui::InputField>(*form, "EmailRegister")->SetText("a@b.c");
    screens::FindPart<ui::InputField>(*form, "PasswordRegister")->SetText("abc");
    screens::FindPart<ui::InputField>(*form, "ConfirmPasswordRegister")->SetText("abc");
    Tap("RegisterButton");
    EXPECT_TRUE(player().Called("SendRegistration a@b.c abc"));
    // The field displays one bullet per character, while the call checked above received the plain
    // text.
    EXPECT_EQ(screens::FindPart<ui::InputField>(*form, "PasswordRegister")->displayText(), "•••")
        << "passwords are masked";
    // The registration form is closed before the login form opens, so it cannot cover the fields
    // and the button of the login form.
    manager().OpenCloseRegisterScreen(false);
    manager().OpenCloseLoginScreen(true);
    bed->Frames(1);
    GameObject* login = manager().singles.at(ScreenManager::Single::LogIn);
    screens::FindPart<ui::InputField>(*login, "EmailLogin")->SetText("a@b.c");
    screens::FindPart<ui::InputField>(*login, "PasswrodLogin")->SetText("abc");
    Tap("LogInButton");
    EXPECT_TRUE(player().Called("AttemptLogIn a@b.c abc"));
    // A successful login also reloads the game, so both calls must have been recorded.
    EXPECT_TRUE(player().Called("ReloadGame"));
}

TEST_F(ScreenActions, StatusScreensReloadTheGameOverEveryOtherLayer) {
    // Layers that take every touch beneath them: a main screen, a card, and the orders of the
    // tutorial's waiting panels and guide and of the desktop's advert and store dialogs. A lost
    // connection must show its way out over any of them.
    manager().OpenPanel(UIScreenType::ShopCanvas);
    manager().OpenCloseUnitDetailsScreen(true, "ASoldier");
    for (int order : {890, 900, 950, 960}) {
        // Each cover is a root layer with a panel that fills it, so a status screen drawn below
        // any of these orders would lose its tap to the cover. Both status screens must therefore
        // sort above 960.
        ui::tree::Build(*bed->engine->scene(), nullptr,
                        ui::tree::CanvasLayer("Cover" + std::to_string(order), order, true)
                            .Children({ui::tree::Panel("CoverPanel").Fill()}));
    }
    for (auto key : {ScreenManager::Single::ConnectionLost, ScreenManager::Single::AnotherLogin}) {
        // The calls are cleared on each pass. Otherwise the ReloadGame recorded for the first
        // screen would also satisfy the check for the second.
        player().calls.clear();
        manager().singles.at(key)->SetActive(true);
        bed->Frames(1);
        // Both status screens have a control named ReloadButton, so the search is limited to the
        // one being tested.
        Tap("ReloadButton", manager().singles.at(key));
        EXPECT_TRUE(player().Called("ReloadGame"));
        // The screen is hidden again so that it does not lie over the next one.
        manager().singles.at(key)->SetActive(false);
    }
}

TEST_F(ScreenActions, TheCitiesListTicksAndThePlacementBarTellsWhatCanBePlaced) {
    // city-1 of the samples has its town hall (hall-1) upgrading and a production running out.
    player().shields["city-1"] = {86400 + 3661, 7 * 86400};
    player().productions["city-1"] = {1.5f, 60};
    player().upgrading["hall-1"] = {1.5f, 10};
    for (const char* id : {"unplaced-1", "unplaced-2"}) {
        CityPtr c = MakeCity(id, "Nara", "Japan");
        // An inactive city is one that has been bought but not placed. The two made here must stay
        // out of the list and are counted on the placement bar instead.
        c->ElementActive = false;
        player().cities[id] = c;
    }
    manager().OpenPanel(UIScreenType::CitiesCanvas);
    bed->Frames(2);
    auto* list = Screen(UIScreenType::CitiesCanvas)->GetComponent<CitiesCanvasBehaviour>();
    // The ASSERT also guards front() below, which must not be called on an empty list.
    ASSERT_EQ(list->SummonedButtons.size(), 1u) << "cities bought but not placed have no row";
    // This reference is kept while time passes below, so the test relies on the list updating its
    // rows in place. If the list respawned them on a tick, the reference would dangle.
    GameObject& row = *list->SummonedButtons.front();
    auto text = [&row](const char* name) { return FindPart<ui::Label>(row, name)->text; };
    EXPECT_EQ(text("ShieldText"), "1d1h1m1s");
    // The level shown is the town hall's, which the fake manager holds and SetUp put at 10.
    EXPECT_EQ(text("CityLevelText"), "level:10");
    EXPECT_TRUE(FindObject(row, "UpgradePart")->activeSelf());
    EXPECT_FALSE(FindObject(row, "collectImage")->activeSelf());
    // The production runs out and the upgrade finishes while the list is open.
    player().productions["city-1"] = {0, 60};
    player().upgrading.clear();
    manager().townHallLevels["city-1"] = 11;
    // A little over one second, to let the countdowns pass a whole step. A few frames would not be
    // enough to show that the row keeps up.
    bed->Seconds(1.2);
    EXPECT_EQ(text("RemainingProductionText"), "Collect");
    EXPECT_TRUE(FindObject(row, "collectImage")->activeSelf());
    EXPECT_FALSE(FindObject(row, "UpgradePart")->activeSelf());
    EXPECT_EQ(text("CityLevelText"), "level:11");
    Tap("CityButton");
    // Only the start of the event is compared, since the rest of it depends on where the city
    // lies.
    EXPECT_EQ(manager().events.back().rfind("MoveCamToCity", 0), 0u) << manager().events.back();

    // The bar: one button per bought type and one for the unplaced cities, tinted by state.
    manager().CloseALlPanels();
    // The camera has to be close before the bar opens, or its building buttons would start in the
    // colour for places where nothing can be built.
    manager().cameraZ = -1;
    manager().OpenPanel(UIScreenType::UnitsCanvas);
    bed->Frames(2);
    GameObject* bar = Screen(UIScreenType::UnitsCanvas);
    GameObject* city = FindObject(*bar, "PlaceCity");
    ASSERT_NE(city, nullptr);
    // Both unplaced cities share one button, so its counter reads x2.
    EXPECT_EQ(FindPart<ui::Label>(*city, "Count")->text, "x2");
    auto tint = [](GameObject* button) {
        return button->GetComponent<PurchaseBuildingButtonBehaviour>()->image->color;
    };
    // The component's own colours are used for comparison, so a restyled button does not break the
    // checks on the selected and blocked states.
    const auto* b = city->GetComponent<PurchaseBuildingButtonBehaviour>();
    EXPECT_EQ(tint(city), (Color{0, 1, 0, 1}));
    // The tap does two things: the manager learns what is to be spawned, and the button changes
    // from green to its selected colour.
    Tap("PlaceCity");
    EXPECT_EQ(manager().spawnSelection, "City");
    EXPECT_EQ(tint(city), b->selectedColor);
    // Zoomed out too far: every building button, the selected one too, says it cannot be placed.
    manager().cameraZ = -100;
    // The check is called directly instead of waiting for the bar to notice the camera. It must
    // also override the selected colour, which PlaceCity still has at this point.
    bar->GetComponent<UnitsCanvasBehaviour>()->CheckIfSummonButtonsForSpawn();
    EXPECT_EQ(tint(city), b->nonSpawnableColor);
    EXPECT_EQ(tint(FindObject(*bar, "Place4GoldMine")), b->nonSpawnableColor);

    // During a battle the bar holds the units still in stock.
    manager().CloseALlPanels();
    // The flag is set while the bar is closed, because the bar chooses between buildings and units
    // when it is filled.
    manager().attacking = true;
    // One type in stock and one at 0. The second shows that owning a record of a type is not
    // enough to get a button.
    for (auto [type, amount] : {std::pair{"ASoldier", 3}, std::pair{"BSwordman", 0}}) {
        auto unit = std::make_shared<UnitData>();
        unit->UnitType = type;
        unit->UnitLevel = 1;
        unit->UnitAmount = amount;
        player().units[type] = unit;
    }
    manager().OpenPanel(UIScreenType::UnitsCanvas);
    bed->Frames(2);
    // The bar is the same object as before, so the building buttons of its earlier opening must
    // have been removed.
    EXPECT_EQ(FindObject(*bar, "PlaceCity"), nullptr);
    EXPECT_EQ(FindObject(*bar, "DeployBSwordman"), nullptr);
    GameObject* soldier = FindObject(*bar, "DeployASoldier");
    ASSERT_NE(soldier, nullptr);
    Tap("DeployASoldier");
    EXPECT_EQ(manager().unitSelection, "ASoldier");
    EXPECT_EQ(soldier->GetComponent<UnitButtonBehaviour>()->image->color, (Color{0, 1, 0, 1}));
}

// Every label of the rows and cards shows what it is there for: each control is bound where its
// row or card is built, and one the layout failed to hand over would stay blank.
TEST_F(ScreenActions, RowsAndCardsShowWhatTheyHold) {
    using Texts = std::vector<std::pair<std::string, std::string>>;
    // Compares several labels beneath one root. A missing root or label ends this lambda only,
    // while a wrong text is reported by name and the remaining labels are still checked.
    auto expectTexts = [](GameObject* root, const Texts& want) {
        ASSERT_NE(root, nullptr);
        for (const auto& [name, text] : want) {
            const ui::Label* label = FindPart<ui::Label>(*root, name);
            ASSERT_NE(label, nullptr) << name;
            EXPECT_EQ(label->text, text) << name;
        }
    };
    // The expected level comes from the same rule that the screens use. The test therefore checks
    // that the right worth reaches the right label, not the level formula itself.
    auto level = [this](double worth) {
        return screens::Num(bed->support->GetUserNetWorthLevel(worth));
    };

    // The leaderboard: the player's standing, and a row per player with the player's own in gold.
    player().rankingRows = {{1, "Ada", 5000, 3}, {2, player().nickname, 20000, 1}};
    // Second of 8 players gives 2 / 8, shown as 25.00%.
    player().position = 2;
    player().totalPlayers = 8;
    manager().OpenPanel(UIScreenType::LeaderboardCanvas);
    bed->Frames(2);
    GameObject* board = Screen(UIScreenType::LeaderboardCanvas);
    expectTexts(FindObject(*board, "Standing"), {{"nicknameText", "Commander"},
                                                 {"LevelText", level(20000)},
                                                 {"PointsText", "20000"},
                                                 {"rankingText", "#2"},
                                                 {"PercentileText", "25.00%"}});
    EXPECT_FALSE(FindObject(*board, "waitingServerData")->activeSelf()) << "the page came";
    auto tab = [board](const char* name) { return FindPart<ui::Image>(*board, name)->color; };
    EXPECT_EQ(tab("UserTab"), ui::theme::kHighlight);
    EXPECT_EQ(tab("WorldTab"), ui::theme::kPanelEdge);
    Tap("WorldTab");
    bed->Frames(2);
    EXPECT_EQ(tab("UserTab"), ui::theme::kPanelEdge);
    EXPECT_EQ(tab("WorldTab"), ui::theme::kHighlight);
    // The rows are taken after the switch to the world tab, so they belong to the page now on
    // show.
    const auto& rows = board->GetComponent<LeaderBoardCanvasBehaviour>()->spawnedRankItems;
    ASSERT_EQ(rows.size(), 2u);
    expectTexts(rows[0].get(), {{"RankingText", "#1"},
                                {"NicknameText", "Ada"},
                                {"LevelText", level(5000)},
                                {"PointsText", "5000"},
                                {"CitiesCountText", "3"}});
    expectTexts(rows[1].get(), {{"NicknameText", "Commander"}, {"CitiesCountText", "1"}});
    EXPECT_EQ(FindPart<ui::Label>(*rows[1], "PointsText")->color, ui::theme::kGold);
    EXPECT_EQ(rows[1]->GetComponent<ui::Image>()->color, ui::theme::kOwnRow);
    // The row of another player must not be gold, otherwise a list coloured gold throughout would
    // pass as well.
    EXPECT_NE(FindPart<ui::Label>(*rows[0], "PointsText")->color, ui::theme::kGold);

    // The attack log: a row per battle, whose button flies to the city; the note shows only
    // while the log is empty.
    manager().CloseALlPanels();
    auto log = std::make_shared<AttackLogDetails>();
    log->UniqueID = "log-1";
    log->CityName = "Lyon";
    log->AttackerNickname = "Ann";
    log->DefenderNickname = "Bob";
    log->CityLost = true;
    log->isNew = true;
    log->cashBackGold = 120;
    log->cashBackElixir = 30;
    player().logs["log-1"] = log;
    manager().OpenPanel(UIScreenType::AttacksLogCanvas);
    bed->Frames(2);
    GameObject* logs = Screen(UIScreenType::AttacksLogCanvas);
    const auto& entries = logs->GetComponent<AttackLogsCanvasBehaviour>()->SpawnedLogs;
    ASSERT_EQ(entries.size(), 1u);
    // The city label joins the city and its defender on two lines. CityLost is told from the
    // defender's side, so a lost city reads True under CityWonText.
    expectTexts(entries[0].get(), {{"CityNameText", "Lyon\nBob"},
                                   {"AttackerNameText", "Ann"},
                                   {"DefenderNameText", "Bob"},
                                   {"CityWonText", "True"},
                                   {"CashbackText", "Gold:120\n Oil:30"},
                                   {"newText", "new"}});
    EXPECT_FALSE(FindObject(*logs, "EmptyNote")->activeSelf());
    // The search is limited to the entry, so the tap exercises the button bound to this particular
    // row.
    Tap("GotoCityButton", entries[0].get());
    EXPECT_EQ(manager().events.back().rfind("MoveCamToCity", 0), 0u) << manager().events.back();
    player().logs.clear();
    // The reload is called directly, because clearing the fake's logs does not tell the open
    // screen. The note must then appear without the screen being reopened.
    logs->GetComponent<AttackLogsCanvasBehaviour>()->ReloadLogs();
    EXPECT_TRUE(FindObject(*logs, "EmptyNote")->activeSelf());

    // The army screen and the unit card of a type held at level 2.
    manager().CloseALlPanels();
    auto soldier = std::make_shared<UnitData>();
    soldier->UnitType = "ASoldier";
    soldier->UnitLevel = 2;
    soldier->UnitAmount = 7;
    player().units["ASoldier"] = soldier;
    manager().OpenPanel(UIScreenType::AttackCanvas);
    bed->Frames(2);
    const auto* unit = UnitsCatalog::Find("ASoldier");
    ASSERT_NE(unit, nullptr);
    // The label is named Units followed by the type and holds three lines: the name, the level and
    // the number in stock.
    expectTexts(Screen(UIScreenType::AttackCanvas),
                {{"UnitsASoldier", unit->UnitName + "\n level 2\n7"}});
    manager().CloseALlPanels();
    manager().OpenCloseUnitDetailsScreen(true, "ASoldier");
    bed->Frames(1);
    GameObject* card = manager().singles.at(ScreenManager::Single::UnitCard);
    // Health and damage are read from the catalogue at level 2, the level of the soldier above. A
    // card that always used level 1 would fail wherever the two levels differ.
    expectTexts(card, {{"UnitNameText", unit->UnitName + " (Level 2)"},
                       {"UnitInfoText", unit->UnitDescription},
                       {"UnitHealth", screens::Num(*unit->HPLevels.get(2))},
                       {"UnitDamage", screens::Num(*unit->DamageLevels.get(2))},
                       {"UnitAPS", screens::Num(unit->UnitAPS)},
                       {"UnitRange", screens::Num(unit->UnitRange)},
                       {"UnitSpeed", screens::Num(unit->UnitSpeed)},
                       {"unitsTrainedText", "Units trained: 7"},
                       {"unitDeleteCount", "0"}});
    // The sprite is looked up by type and current mesh, the same key the card has to use, so a
    // picture of another type or level is caught.
    EXPECT_EQ(FindPart<ui::Image>(*card, "UnitImage")->sprite,
              manager().Picture("allUnitsImages", "ASoldier",
                                bed->support->GetUnitCurrentMesh("ASoldier")));
    // With 0 chosen there is nothing to delete, so the button stays disabled until the slider
    // moves.
    EXPECT_FALSE(FindPart<ui::Button>(*card, "DeleteUnitsButton")->interactable);
    // A tap halfway along the slider chooses half of the stock, rounded down.
    Tap("deleteUnitsSlider", card);
    // A tap lands on a pixel, so the value is only close to a half. The tolerance does no harm to
    // the count: from 0.45 to 0.55, 7 times the value stays between 3.15 and 3.85, which is cut to
    // 3.
    EXPECT_NEAR(FindPart<ui::Slider>(*card, "deleteUnitsSlider")->value(), 0.5, 0.05);
    expectTexts(card, {{"unitDeleteCount", "3"}});
    EXPECT_TRUE(FindPart<ui::Button>(*card, "DeleteUnitsButton")->interactable);
    manager().OpenCloseUnitDetailsScreen(false, "");

    // The building card of a city is the town hall's, at level 1.
    manager().OpenCloseBuildingDetailsScreen(true, "City");
    bed->Frames(1);
    const auto* hall = BuildingsCatalog::Find(kTownHallType);
    ASSERT_NE(hall, nullptr);
    GameObject* buildingCard = manager().singles.at(ScreenManager::Single::BuildingCard);
    expectTexts(buildingCard, {{"BuildingtNameText", hall->BuildingName + " (Level 1)"},
                               {"BuildingInfoText", hall->BuildingDescription},
                               {"BuildingHealth", screens::Num(*hall->HPLevels.get(1))},
                               {"BuildingDamage", screens::Num(*hall->AttackLevels.get(1))},
                               {"BuildingAPS", screens::Num(hall->BuildingAPS)},
                               {"BuildingRange", screens::Num(hall->BuildingAttackRange)}});
    EXPECT_EQ(FindPart<ui::Image>(*buildingCard, "BuildingImage")->sprite,
              manager().Picture("allBuildingImages", kTownHallType,
                                bed->support->GetBuildingCurrentMesh(kTownHallType, 1)));
}

// --- Refusals ---

struct Refusal {
    // One refused action: setup spoils a single condition, act attempts the action, and warning is
    // the last message expected.
    std::string name;
    std::function<void(ScreenActions&)> setup;
    std::function<void(ScreenActions&)> act;
    std::string warning;  // empty: refused silently
};

TEST_F(ScreenActions, RefusalsWarnOrStaySilentAndChargeNothing) {
    // Opens the shop on the given panel and taps the card's BuyButton. The table's lambdas hold
    // this helper by reference, which works because both live until the end of the test.
    auto shop = [](ScreenActions& t, const char* card, UIShopPanels panel) {
        t.manager().OpenPanel(UIScreenType::ShopCanvas);
        t.manager().OpenShopPanel(panel);
        t.bed->Frames(1);
        t.Tap("BuyButton", FindObject(*t.Screen(UIScreenType::ShopCanvas), card));
    };
    // The amounts fall short of the prices: 10 gold for a mine that costs 150, and 9 gems for a
    // pack that costs 10, one too few. A pending web call blocks a sale without any message.
    const std::vector<Refusal> cases{
        {"building without gold", [](ScreenActions& t) { t.player().cash = 10; },
         [&](ScreenActions& t) { shop(t, "Buy4GoldMine", UIShopPanels::BuildingsPanel); },
         "Not enough Gold!"},
        {"gold pack with 9 gems", [](ScreenActions& t) { t.player().gems = 9; },
         [&](ScreenActions& t) { shop(t, "Gold5000", UIShopPanels::ResourcesPanel); },
         "Not enough Gems!"},
        {"building while a call is pending", [](ScreenActions& t) { t.player().webcalls = 1; },
         [&](ScreenActions& t) { shop(t, "Buy4GoldMine", UIShopPanels::BuildingsPanel); }, ""},
        {"lab upgrade before the tutorial ends", [](ScreenActions& t) { t.player().tutorial = 10; },
         [](ScreenActions& t) {
             t.OpenSpecs("lab-1");
             t.Tap("UpgradeButton", t.manager().specsPanels.at(UISpecsPanels::UserSciencePanel));
         },
         "You need to finish tutorial first!"},
        {"sale before the tutorial ends", [](ScreenActions& t) { t.player().tutorial = 10; },
         [](ScreenActions& t) {
             t.OpenSpecs("mine-1");
             t.Tap("sellBuildingButton",
                   t.manager().specsPanels.at(UISpecsPanels::UserNormalPanel));
         },
         "You need to finish tutorial first!"},
        {"cancelling a production before the tutorial ends",
         [](ScreenActions& t) {
             // Tutorial step 6 counts as unfinished just like step 10 in the cases above.
             t.player().tutorial = 6;
             CityPtr city = t.player().cities["city-1"];
             city->CurrentProduction = "Gold";
             city->ProductionAcitve = true;
             city->ProductionSpeed = 100;
             // The production is described twice, by the fields of the city and by the player's
             // countdown of 50 seconds left out of 100. Both are filled in so that the town hall
             // panel shows a running production to cancel.
             t.player().productions["city-1"] = {50, 100};
         },
         [](ScreenActions& t) {
             t.OpenSpecs("hall-1");
             t.Tap("cancelproductionButton");
         },
         "You need to finish tutorial first!"},
        {"a second production",
         [](ScreenActions& t) { t.player().cities["city-1"]->ProductionAcitve = true; },
         [](ScreenActions& t) {
             // The setup marks the city as producing, so the tap on ProduceGold must be refused
             // before a dialog opens.
             t.OpenSpecs("hall-1");
             t.Tap("ProduceGold");
         },
         "City is already producing!"},
        {"passwords that differ", [](ScreenActions&) {},
         [](ScreenActions& t) {
             t.manager().OpenCloseRegisterScreen(true);
             GameObject* f = t.manager().singles.at(ScreenManager::Single::Register);
             FindPart<ui::InputField>(*f, "EmailRegister")->SetText("a@b.c");
             FindPart<ui::InputField>(*f, "PasswordRegister")->SetText("abc");
             // The passwords have equal, sufficient lengths and differ in the last letter, so the
             // mismatch is the one rule broken.
             FindPart<ui::InputField>(*f, "ConfirmPasswordRegister")->SetText("abd");
             t.bed->Frames(1);
             t.Tap("RegisterButton");
         },
         "Password and password confirmation do not match."},
        {"a password of two characters", [](ScreenActions&) {},
         [](ScreenActions& t) {
             t.manager().OpenCloseRegisterScreen(true);
             GameObject* f = t.manager().singles.at(ScreenManager::Single::Register);
             FindPart<ui::InputField>(*f, "EmailRegister")->SetText("a@b.c");
             // Both entries agree, which leaves the length as the only reason to refuse. Two
             // characters are one below the limit.
             FindPart<ui::InputField>(*f, "PasswordRegister")->SetText("ab");
             FindPart<ui::InputField>(*f, "ConfirmPasswordRegister")->SetText("ab");
             t.bed->Frames(1);
             t.Tap("RegisterButton");
         },
         "Password must be at least 3 characters long."},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.setup(*this);
        // The amounts are read after setup, which may have lowered them, and before the action, so
        // any charge shows up as a difference.
        const double cash = player().cash, oil = player().oil;
        const int gems = player().gems;
        c.act(*this);
        // A refusal must come before the question: the player is not asked to confirm something
        // that cannot happen.
        EXPECT_FALSE(manager().dialogShown);
        if (c.warning.empty()) {
            EXPECT_TRUE(manager().warnings.empty());
        } else {
            ASSERT_FALSE(manager().warnings.empty());
            EXPECT_EQ(manager().warnings.back(), c.warning);
        }
        EXPECT_EQ(player().cash, cash);
        EXPECT_EQ(player().oil, oil);
        EXPECT_EQ(player().gems, gems);
        EXPECT_FALSE(player().Called("SendRegistration"));
    }
}

// --- Mended faults ---

struct GoneCase {
    // One dialog that outlives its reason: setup prepares the subject, ask opens the dialog, and
    // gone removes the subject before the confirmation.
    std::string name;
    std::function<void(ScreenActions&)> setup;
    std::function<void(ScreenActions&)> ask;   // opens the dialog
    std::function<void(ScreenActions&)> gone;  // what happens while it is open
};

// Time and the server go on while a dialog is open, so a confirmation has to look at its subject
// again. Each case makes the state valid when asked and invalid when confirmed.
TEST_F(ScreenActions, AConfirmedActionWhoseSubjectWentAwayChargesNothing) {
    const std::vector<GoneCase> cases{
        {"upgrade finished before its gem finish was confirmed",
         [](ScreenActions& t) {
             t.player().upgrading["mine-1"] = {600, 1000};
             // The building's own flag is set along with the countdown above, so the panel draws
             // it as upgrading and offers the finish button.
             FindSampleBuilding(*t.bed, "mine-1")->BuildingUpgrading = true;
         },
         [](ScreenActions& t) {
             t.OpenSpecs("mine-1");
             t.Tap("FinishUpgradeWithGemsButton",
                   t.manager().specsPanels.at(UISpecsPanels::UserNormalPanel));
         },
         [](ScreenActions& t) { t.player().upgrading.erase("mine-1"); }},
        {"production at 0 before its gem finish was confirmed",
         [](ScreenActions& t) {
             CityPtr city = t.player().cities["city-1"];
             city->CurrentProduction = "Gold";
             city->ProductionAcitve = true;
             city->ProductionSpeed = 1000;
             // 600 of 1000 seconds are left when the dialog opens. The case then sets the time
             // left to 0 but keeps the entry, so testing merely whether an entry exists would not
             // be enough.
             t.player().productions["city-1"] = {600, 1000};
         },
         [](ScreenActions& t) {
             t.OpenSpecs("hall-1");
             t.Tap("finishProductionWIthGems");
         },
         [](ScreenActions& t) { t.player().productions["city-1"].first = 0; }},
        {"building sold elsewhere before its sale was confirmed", [](ScreenActions&) {},
         [](ScreenActions& t) {
             t.OpenSpecs("mine-1");
             t.Tap("sellBuildingButton",
                   t.manager().specsPanels.at(UISpecsPanels::UserNormalPanel));
         },
         [](ScreenActions& t) {
             // The building leaves the city's list, while the manager's selection is not touched.
             // The confirmation must therefore search the city again and not rely on the selected
             // building.
             std::erase_if(t.player().cities["city-1"]->ContainedBuildings,
                           [](const BuildingPtr& b) { return b->uniqueBuildingID == "mine-1"; });
         }},
        {"city lost before an upgrade was confirmed", [](ScreenActions&) {},
         [](ScreenActions& t) {
             t.OpenSpecs("mine-1");
             t.Tap("UpgradeButton", t.manager().specsPanels.at(UISpecsPanels::UserNormalPanel));
         },
         [](ScreenActions& t) { t.player().cities.erase("city-1"); }},
    };
    for (const GoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.setup(*this);
        c.ask(*this);
        ASSERT_TRUE(manager().dialogShown);
        c.gone(*this);
        // The amounts are read after the subject has gone, so the checks below measure the
        // confirmation alone.
        const double cash = player().cash, oil = player().oil, worth = player().netWorth;
        const int gems = player().gems;
        // The calls made while opening the panel are dropped, so that whatever is recorded from
        // here on comes from Confirm.
        player().calls.clear();
        manager().Confirm();
        EXPECT_FALSE(manager().dialogShown) << "the dialog closes";
        EXPECT_EQ(player().cash, cash);
        EXPECT_EQ(player().oil, oil);
        EXPECT_EQ(player().gems, gems);
        EXPECT_EQ(player().netWorth, worth);
        // Comparing with an empty list, instead of asking for its size, prints any stray call when
        // the check fails.
        EXPECT_EQ(player().calls, std::vector<std::string>{});
    }
}

TEST_F(ScreenActions, ARedrawReplacesThePanelsCountdowns) {
    CityPtr city = player().cities["city-1"];
    // Three countdowns are set up on one panel: a production, a shield and an upgrade. Each is far
    // from its end, so none finishes by itself and lowers the count during the test.
    city->CurrentProduction = "Gold";
    city->ProductionAcitve = true;
    city->ProductionSpeed = 1000;
    player().productions["city-1"] = {600, 1000};
    city->ShieldActive = true;
    player().shields["city-1"] = {6000, 86400};
    player().upgrading["hall-1"] = {60, 100};
    FindSampleBuilding(*bed, "hall-1")->BuildingUpgrading = true;
    OpenSpecs("hall-1");
    // The number of routines with the panel drawn once is the baseline. It includes routines
    // outside the panel, which is why the test compares counts and expects no fixed number.
    const int running = bed->engine->routines().running();
    auto* specs = Screen(UIScreenType::SpecsCanvas)->GetComponent<SpecsCanvasBehaviour>();
    // Four redraws make a leak plain: if each one left a single old countdown running, the count
    // would end 4 above the baseline.
    for (int i = 0; i < 4; ++i) {
        specs->ReloadAllSPecsPanels();
    }
    // The scheduler gets two frames to drop stopped routines before they are counted.
    bed->Frames(2);
    EXPECT_EQ(bed->engine->routines().running(), running);
}

TEST_F(ScreenActions, NamesAreJudgedAfterCleaning) {
    manager().OpenPanel(UIScreenType::InfoCanvas);
    bed->Frames(1);
    struct Case {
        std::string typed;
        bool sent;
    };
    // The first text consists of removed characters alone and is empty once cleaned. The second is
    // cleaned to Zoë, which is sent and stored without the semicolon and the hash.
    for (const Case& c : {Case{"**//", false}, Case{"Zoë;#", true}}) {
        SCOPED_TRACE(c.typed);
        // The bed is not rebuilt between these cases, so the warnings and calls of the previous
        // one are cleared by hand.
        manager().warnings.clear();
        player().calls.clear();
        Tap("ChangeNicknameButton");
        // The keyboard is fetched after the tap that opens it, for each case anew. The check below
        // covers both a missing keyboard and one that is already closed.
        ui::KeyboardPtr keyboard = bed->engine->ui().keyboard();
        ASSERT_TRUE(keyboard && keyboard->active());
        keyboard->SetText(c.typed);
        keyboard->Done();
        // The screen gets two frames to notice that the keyboard is done and to act on its text.
        bed->Frames(2);
        EXPECT_EQ(player().Called("CheckAndSaveUserNickName"), c.sent);
        if (c.sent) {
            EXPECT_EQ(player().nickname, "Zoë");
        } else {
            ASSERT_FALSE(manager().warnings.empty());
            EXPECT_EQ(manager().warnings.back(), "Username cannot be empty!");
        }
    }
    // The limit counts characters: eleven Cyrillic letters fit, a twelfth does not.
    Tap("ChangeNicknameButton");
    ui::KeyboardPtr keyboard = bed->engine->ui().keyboard();
    // The text is emptied first, so that the limit applies to the typed letters alone.
    keyboard->SetText("");
    // The exclamation mark is the twelfth character and is dropped. Each of the letters takes two
    // bytes in UTF-8, so a limit of 11 bytes would stop after the fifth.
    keyboard->Type("Комендантша!");
    EXPECT_EQ(keyboard->text(), "Комендантша");
    // Cancelling still hands back what the keyboard holds.
    keyboard->Cancel();
    bed->Frames(2);
    EXPECT_TRUE(player().Called("CheckAndSaveUserNickName"));
}

TEST_F(ScreenActions, ANoPlayerTotalLeavesThePercentileAsItWas) {
    manager().OpenPanel(UIScreenType::LeaderboardCanvas);
    bed->Frames(2);
    GameObject* board = Screen(UIScreenType::LeaderboardCanvas);
    // The label is kept across the second opening, so the test compares the same control before
    // and after.
    auto* percentile = screens::FindPart<ui::Label>(*board, "PercentileText");
    EXPECT_EQ(percentile->text, "25.00%");
    // The percentile divides by the number of players, so a total of 0 has no meaningful result.
    // The text from the last valid answer must stay.
    player().totalPlayers = 0;
    // Opening the panel again makes the leaderboard ask for the standing once more, this time with
    // the total of 0.
    manager().OpenPanel(UIScreenType::LeaderboardCanvas);
    bed->Frames(2);
    EXPECT_EQ(percentile->text, "25.00%");
}

TEST_F(ScreenActions, TheLeaderboardPagesWithinItsPlayers) {
    player().position = 7;
    player().totalPlayers = 120;  // pages 0, 1 and 2
    manager().OpenPanel(UIScreenType::LeaderboardCanvas);
    bed->Frames(2);
    GameObject* board = Screen(UIScreenType::LeaderboardCanvas);
    EXPECT_EQ(screens::FindPart<ui::Label>(*board, "rankingText")->text, "#7");
    // 7 of 120 is 5.83 percent, cut to a whole 5 before the two decimals are added.
    EXPECT_EQ(screens::FindPart<ui::Label>(*board, "PercentileText")->text, "5.00%");
    Tap("WorldTab");
    bed->Frames(2);
    // Counts requests by their prefix, whatever page they ask for. Called can tell that a request
    // was made but not how often.
    auto worldRequests = [this] {
        return std::count_if(
            player().calls.begin(), player().calls.end(),
            [](const std::string& c) { return c.rfind("RequestWorldRanking", 0) == 0; });
    };
    // Switching to the world tab may already have asked for a page, so later counts are compared
    // with this number.
    const auto asked = worldRequests();
    Tap("lessButton");  // already at the first page
    bed->Frames(2);
    EXPECT_EQ(worldRequests(), asked);
    // Pages are numbered from 0, so the first tap on moreButton asks for page 1 and the second for
    // page 2, the last one.
    for (int page : {1, 2}) {
        Tap("moreButton");
        bed->Frames(2);
        EXPECT_TRUE(player().Called("RequestWorldRanking " + std::to_string(page)));
    }
    Tap("moreButton");  // past the last page
    bed->Frames(2);
    // Just the two valid steps have added requests. The taps before the first page and after the
    // last one sent nothing.
    EXPECT_EQ(worldRequests(), asked + 2);
    EXPECT_FALSE(player().Called("RequestWorldRanking 3"));
}

}  // namespace
}  // namespace lumera::testing
