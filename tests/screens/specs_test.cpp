// The specifications screen's panels: every countdown writes its bar, its time and the gem price
// of what is left; a finished production offers its collection; a timer that has gone while the
// store still marks its subject shows 0 instead of redrawing without end; an enemy city that has
// left the nearest band is not attacked; every text a panel writes, in the player's own view and
// in another's, reaches its control.

#include <gtest/gtest.h>

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "rules/catalogs/buildings_catalog.h"
#include "rules/prices.h"
#include "screen_bed.h"
#include "screen_samples.h"
#include "screens/widgets/screen_kit.h"

namespace lumera::testing {
namespace {

using screens::FindObject;
using screens::FindPart;

// Builds a game with sample cities for each case, opens one specifications panel on a chosen
// building and reads back its texts, bar fills and visible parts. A test first writes timers,
// marks or amounts into the player, the city or the manager, then calls Open, which selects the
// building and runs two frames; it may go on to tap a button and confirm the dialog. The table
// tests call SetUp again for each row, so no row sees what another changed. Panels are reached
// through the bed and must be fetched again once it is replaced.
class SpecsPanels : public ::testing::Test {
  public:
    // Runs before each test by the framework's rule, and again wherever a table test calls it. The
    // new bed is built before the assignment destroys the old one, so for a moment both exist.
    void SetUp() override {
        bed = std::make_unique<ScreenBed>(1280, 640);
        FillSamples(*bed, false);
        // The amounts are written after the samples so that these are the ones in force; the sale
        // test adds its refunds to exactly 100000 cash and 100000 oil.
        bed->player.cash = 100000;
        bed->player.oil = 100000;
        bed->player.gems = 1000;
        // The city lines take their 10 from here, as in "Toledo ,lvl:10"; the building hall-1 has
        // a level of its own and is titled (Level 1).
        bed->manager->townHallLevels["city-1"] = 10;
        bed->BuildAllScreens();
    }
    // The building is selected before the panel opens, and state that should be in the first
    // drawing must be written before this call. The panel asked for is returned whether or not it
    // is the one on screen; one the manager does not hold makes at() throw.
    GameObject* Open(const std::string& buildingId, UISpecsPanels panel) {
        bed->manager->selected = FindSampleBuilding(*bed, buildingId);
        bed->manager->OpenPanel(UIScreenType::SpecsCanvas);
        bed->Frames(2);
        return bed->manager->specsPanels.at(panel);
    }
    // A missing label gives a marker text instead of an empty one, so a check for an emptied label
    // cannot pass just because the label is not there.
    static std::string Text(GameObject* panel, const std::string& label) {
        auto* l = FindPart<ui::Label>(*panel, label);
        return l ? l->text : "<none>";
    }
    // False covers both a hidden part and a name not found below the panel; only a true result
    // proves that the part exists.
    static bool Shown(GameObject* panel, const std::string& part) {
        GameObject* go = FindObject(*panel, part);
        return go != nullptr && go->activeInHierarchy();
    }
    // The Fill image is looked up below the named bar. A missing bar or image gives -1, which no
    // case expects, so it cannot be mistaken for the empty bar, 0, of the research case.
    static double Fill(GameObject* panel, const std::string& bar) {
        GameObject* go = FindObject(*panel, bar);
        auto* fill = go ? FindPart<ui::Image>(*go, "Fill") : nullptr;
        return fill ? fill->fillAmount() : -1;
    }
    // The part at a path of names below the panel ("DayShieldButton/Text").
    static GameObject* At(GameObject* panel, const std::string& path) {
        // Each round searches below the part found so far, and a name not found ends the walk with
        // null. For "DayShieldButton/Text" the first round takes characters 0 to 14 and moves from
        // to 16; the second finds no slash, so min turns npos into the length, 20, takes "Text"
        // and moves from to 21, which ends the loop.
        GameObject* go = panel;
        for (std::size_t from = 0; go != nullptr && from <= path.size();) {
            const std::size_t to = std::min(path.find('/', from), path.size());
            go = FindObject(*go, path.substr(from, to - from));
            from = to + 1;
        }
        return go;
    }
    // Looks the city up at every call, so it follows the bed that the latest SetUp made; a pointer
    // kept across SetUp would still name the old bed's city.
    CityPtr Home() { return bed->player.cities["city-1"]; }
    std::unique_ptr<ScreenBed> bed;
};

TEST_F(SpecsPanels, EveryCountdownShowsTheTimeTheBarAndTheGemPriceOfWhatIsLeft) {
    struct Case {
        std::string name;
        // Gets the fixture itself, so that it writes into the bed in place when it runs and not
        // into one that existed when the table was made.
        std::function<void(SpecsPanels&)> start;
        std::string building;
        UISpecsPanels panel;
        std::string bar, time, gems;
        std::string expectedTime, expectedGems;
        double expectedFill;
    };
    const std::vector<Case> cases{
        {"upgrade",
         [](SpecsPanels& t) {
             // A level-5 mine takes 7200 s to upgrade; the bar is drawn over the catalog's time.
             BuildingPtr mine = FindSampleBuilding(*t.bed, "mine-1");
             mine->BuildingLevel = 5;
             // A running upgrade is held in two places, the mark on the building and the player's
             // timer under the building's id, so the case sets both.
             mine->BuildingUpgrading = true;
             // With 3600 s left of the catalog's 7200 s the bar stands at 1 - 3600 / 7200 = 0.5.
             // The timer's own second value is 1, so a bar drawn over that value would not give
             // 0.5.
             t.bed->player.upgrading["mine-1"] = {3600, 1};
         },
         "mine-1", UISpecsPanels::UserNormalPanel, "UpgradingBar", "upgradingTimerText",
         "FinishWithGemsText", "1h0m0s", "20", 0.5},
        {"production",
         [](SpecsPanels& t) {
             t.Home()->CurrentProduction = "Gold";
             t.Home()->ProductionAcitve = true;
             // Half of the two days is left: 1 - 86400 / 172800 = 0.5. From a day upwards the
             // expected time has days, hours and seconds but no minutes, hence "1d0h0s" beside the
             // upgrade's "1h0m0s".
             t.Home()->ProductionSpeed = 172800;
             t.bed->player.productions["city-1"] = {86400, 172800};
         },
         "hall-1", UISpecsPanels::UserTownHallPanel, "ProductionBarFill", "productionTimeText",
         "finishwithGemsCityPRoductionText", "1d0h0s", "260", 0.5},
        {"research",
         [](SpecsPanels& t) {
             t.Home()->UnitUpgradeActive = true;
             t.Home()->CurrentIdUnitUpgrade = "ASoldier";
             t.Home()->CurrentUnitUpgradeSpeed = 604800;
             // The whole week is still to run, so the bar is empty: 1 - 604800 / 604800 = 0.
             t.bed->player.research["city-1"] = {604800, 604800};
         },
         "lab-1", UISpecsPanels::UserSciencePanel, "UpgradeFillBar", "UnitupgradeTimerText",
         "finishwithGemsUpgradeText", "7d0h0s", "1000", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: SetUp replaces the bed, start then writes the countdown into the new
        // one, and Open draws it. A start before SetUp would be lost with the old bed.
        SetUp();
        c.start(*this);
        GameObject* panel = Open(c.building, c.panel);
        EXPECT_EQ(Text(panel, c.time), c.expectedTime);
        EXPECT_EQ(Text(panel, c.gems), c.expectedGems);
        EXPECT_NEAR(Fill(panel, c.bar), c.expectedFill, 1e-6);
    }
}

// Takes the refund, the quest points and the building before the sale, then taps the sell button,
// confirms, and compares the player with those earlier values. The research runs in every row, so
// the mine's row also shows that selling something else leaves it alone.
TEST_F(SpecsPanels, ASalePaysItsRefundAndTheOnlyLabsSaleEndsItsCitysResearch) {
    struct Case {
        std::string name;
        std::string building;
        UISpecsPanels panel;
        std::vector<std::string> labs;  // the city's labs before the sale
        // Only the beginning is compared, up to the word "for"; what the dialog says after it is
        // not checked here.
        std::string dialogStart;
        bool researchCancelled;
        bool questPoint;
    };
    const std::vector<Case> cases{
        {"gold mine",
         "mine-1",
         UISpecsPanels::UserNormalPanel,
         {"lab-1"},
         "Are you sure you want to sell Gold Mine building for ",
         false,
         true},
        {"only lab",
         "lab-1",
         UISpecsPanels::UserSciencePanel,
         {"lab-1"},
         "Are you sure you want to sell 8ScieneLab building for",
         true,
         false},
        {"one of two labs",
         "lab-1",
         UISpecsPanels::UserSciencePanel,
         {"lab-1", "lab-2"},
         "Are you sure you want to sell 8ScieneLab building for",
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Both lab rows sell the same lab-1 and differ only in this list, so the list alone
        // decides whether the research is cancelled. It replaces whatever the samples put there.
        bed->manager->labs["city-1"] = c.labs;
        Home()->UnitUpgradeActive = true;
        Home()->CurrentIdUnitUpgrade = "ASoldier";
        Home()->CurrentUnitUpgradeSpeed = 600;
        bed->player.research["city-1"] = {300, 600};
        bed->player.netWorth = 20000;
        BuildingPtr building = FindSampleBuilding(*bed, c.building);
        // Asked for before the sale, while the building is still there to be priced.
        const CostClass refund = bed->support->BuildingSellCashback(*building);
        // With a refund of nothing, the cash, oil and net worth checks below would hold even if
        // the sale paid nothing. A failed ASSERT leaves the whole test, not just this row.
        ASSERT_GT(refund.CoinAmount + refund.ElixirAmount, 0);
        const int points = bed->player.quests["SellBuilding10"].questProgress;
        GameObject* panel = Open(c.building, c.panel);
        ASSERT_TRUE(bed->Tap("sellBuildingButton", panel));
        ASSERT_TRUE(bed->manager->dialogShown);
        // rfind with position 0 can match only at the very start, so it gives 0 for a text that
        // begins with dialogStart and npos for any other.
        EXPECT_EQ(bed->manager->dialogText.rfind(c.dialogStart, 0), 0u) << bed->manager->dialogText;
        bed->manager->Confirm();
        EXPECT_FALSE(bed->manager->dialogShown);
        EXPECT_EQ(bed->player.cash, 100000 + refund.CoinAmount);
        EXPECT_EQ(bed->player.oil, 100000 + refund.ElixirAmount);
        // The net worth drops by the refund over the refund's fraction.
        EXPECT_EQ(bed->player.netWorth, 20000 - (refund.CoinAmount + refund.ElixirAmount) / 0.5);
        EXPECT_TRUE(bed->player.Called("RemoveBuilding " + c.building));
        // Compared with a flag rather than just expected, so a cancellation that should not happen
        // fails as well as one that is missing.
        EXPECT_EQ(bed->player.Called("CancelUnitsUpgrade"), c.researchCancelled);
        // Selling the mine moves the quest on by one; selling a lab leaves it where it was, in
        // both lab rows.
        EXPECT_EQ(bed->player.quests["SellBuilding10"].questProgress,
                  points + (c.questPoint ? 1 : 0));
    }
}

// A unit's research needs a building that produces the unit, the same one its production needs.
TEST_F(SpecsPanels, AResearchRowAsksForTheBuildingThatProducesItsUnit) {
    bed->manager->labs["city-1"] = {"lab-1"};
    GameObject* panel = Open("lab-1", UISpecsPanels::UserSciencePanel);
    // The home city holds a training camp but neither an AI center nor a shadow nexus.
    const std::vector<std::pair<std::string, std::string>> rows{
        {"BSwordman", "Build a AI Center to upgrade unit."},
        {"CTank", "Build a AI Center to upgrade unit."},
        {"DMech", "Build a Shadow Nexus to upgrade unit."},
        {"EPlane", "Build a Shadow Nexus to upgrade unit."},
    };
    // The full lock text is compared, so both the building named and the wording must match.
    for (const auto& [unit, lock] : rows) {
        GameObject* row = FindObject(*panel, "Research" + unit);
        ASSERT_NE(row, nullptr) << unit;
        auto* text = FindPart<ui::Label>(*row, "Lock");
        ASSERT_NE(text, nullptr) << unit;
        EXPECT_EQ(text->text, lock) << unit;
    }
    // These two units have their building in the city, so their lock line may say something else
    // but must not begin by asking for a building.
    for (const char* unit : {"ASoldier", "FFemaleSoldier"}) {
        GameObject* row = FindObject(*panel, std::string("Research") + unit);
        ASSERT_NE(row, nullptr) << unit;
        EXPECT_EQ(FindPart<ui::Label>(*row, "Lock")->text.rfind("Build a", 0), std::string::npos)
            << unit;
    }
}

TEST_F(SpecsPanels, AFinishedProductionOffersItsCollectionOnly) {
    Home()->CurrentProduction = "Gold";
    Home()->ProductionAcitve = true;
    Home()->ProductionSpeed = 100;
    // Zero seconds left, with the timer still present and the city still marked as producing, is
    // how a finished but uncollected production looks.
    bed->player.productions["city-1"] = {0, 100};
    GameObject* panel = Open("hall-1", UISpecsPanels::UserTownHallPanel);
    EXPECT_TRUE(Shown(panel, "collectProductionImage"));
    EXPECT_FALSE(Shown(panel, "cancelproductionButton"));
    EXPECT_FALSE(Shown(panel, "finishProductionWIthGems"));
    // The empty text is a real one: a label that could not be found would give the marker text and
    // fail here.
    EXPECT_EQ(Text(panel, "productionTimeText"), "");
    ASSERT_TRUE(bed->Tap("collectProductionImage", panel));
    EXPECT_TRUE(bed->player.Called("FinishCityProduction"));
}

TEST_F(SpecsPanels, AShieldWhoseTimerWentShowsZeroUntilTheStoreClearsTheCity) {
    // The store drops the timer first and clears the city's mark at the end of the frame.
    Home()->ShieldActive = true;
    // The city keeps its shield mark while the timer is gone, the state between the store's two
    // steps.
    bed->player.shields.erase("city-1");
    GameObject* panel = Open("hall-1", UISpecsPanels::UserTownHallPanel);
    EXPECT_TRUE(Shown(panel, "hasShieldPart"));
    EXPECT_EQ(Text(panel, "shieldRemainingText"), "0s");
    Home()->ShieldActive = false;
    // The panel is not opened again; it has to notice the cleared mark by itself within this time
    // and swap the two shield parts.
    bed->Seconds(1.1);
    EXPECT_FALSE(Shown(panel, "hasShieldPart"));
    EXPECT_TRUE(Shown(panel, "noShieldPart"));
}

TEST_F(SpecsPanels, AnEnemyCityThatLeftTheNearestBandIsNotAttacked) {
    BuildingPtr hall = FindSampleBuilding(*bed, "enemy-hall");
    GameObject* panel = Open("enemy-hall", UISpecsPanels::UserTownHallPanel);
    ASSERT_TRUE(bed->Tap("attackCityButton", panel));
    ASSERT_TRUE(bed->manager->dialogShown);
    // The band moves on while the dialog is open: the confirmation only closes it.
    CityPtr enemy = bed->manager->nearby["enemy-city"];
    // The city stays held in enemy, so that the very same one can be put back into the band below.
    bed->manager->nearby.erase("enemy-city");
    bed->manager->Confirm();
    EXPECT_FALSE(bed->manager->dialogShown);
    // The whole list is searched, because a request could stand before other events.
    for (const std::string& e : bed->manager->events) {
        EXPECT_EQ(e.rfind("RequestAttackOnCity", 0), std::string::npos) << e;
    }
    // Back in the band, it is attacked at the price its dialog named.
    bed->manager->nearby["enemy-city"] = enemy;
    ASSERT_TRUE(bed->Tap("attackCityButton", panel));
    bed->manager->Confirm();
    EXPECT_EQ(bed->manager->events.back().rfind("RequestAttackOnCity enemy-city", 0), 0u);
    // Out of the band when the panel is drawn: no attack button at all.
    bed->manager->nearby.erase("enemy-city");
    // Closing and opening again draws the panel anew from a band without the city. The checks
    // below go on using the earlier panel pointer, so they rely on the manager reusing the same
    // object.
    bed->manager->CloseALlPanels();
    bed->manager->selected = hall;
    bed->manager->OpenPanel(UIScreenType::SpecsCanvas);
    bed->Frames(2);
    EXPECT_FALSE(Shown(panel, "attackCityButton"));
    // Without its city in the band the title falls back to the building's name and level; with it,
    // the title begins with the city and its owner, as in "Lyon - Rival (level ".
    EXPECT_EQ(Text(panel, "EnemyBuildingName"),
              BuildingsCatalog::Find("1TownHall")->BuildingName + " (Level 3)");
}

// Each panel writes its texts into the controls its layout handed over; a control left unbound
// keeps the layout's placeholder, so every text is checked against what the panel must write.
TEST_F(SpecsPanels, EveryTextAPanelWritesReachesItsControl) {
    const auto building = [](const char* type) { return BuildingsCatalog::Find(type); };
    // The health is read from the catalog, so a change of balance there moves the expected text
    // along with it.
    const auto hp = [&](const char* type, int level) {
        return screens::Num(*building(type)->HPLevels.get(level));
    };
    // The level given is the one the building has now: the hall at level 1 shows the price of its
    // next step.
    const auto coins = [](const char* type, int level) {
        return screens::Num(rules::NextUpgradePrice(type, level)->cost.CoinAmount);
    };
    struct Written {
        std::string part;
        std::string text;
        bool prefix = false;  // the text begins with it
    };
    struct Case {
        std::string building;
        UISpecsPanels panel;
        std::vector<Written> texts;
        std::vector<std::pair<std::string, bool>> shown;
    };
    const std::string hall = building("1TownHall")->BuildingName;
    // Each of the three panels appears twice, on a building of the player and on one of the rival,
    // because the two views write to different controls and show different parts.
    const std::vector<Case> cases{
        {"hall-1",
         UISpecsPanels::UserTownHallPanel,
         {
             {"citynameText", "Toledo ,lvl:10"},
             {"CardName", hall + " (Level 1)"},
             {"CardInfo", building("1TownHall")->BuildingDescription},
             {"EnemyhealthText", hp("1TownHall", 1)},
             {"DayShieldButton/Text", "Day x1"},
             {"WeekShieldButton/Text", "Week x0"},
             {"buildingProductionTitle", "Select city production"},
             {"ProduceGold/Detail", "x", true},
             {"upgradeCostText", coins("1TownHall", 1)},
         },
         {{"UserCity", true}, {"EnemyCity", false}, {"noShieldPart", true}}},
        {"enemy-hall",
         UISpecsPanels::UserTownHallPanel,
         {
             {"EnemyBuildingName", "Lyon - Rival (level ", true},
             {"EnemyBuildingInfoText", "This is an emeny city with defence level ", true},
             {"CardName", hall + " (Level 3)"},
             {"EnemyhealthText", hp("1TownHall", 3)},
         },
         {{"UserCity", false}, {"EnemyCity", true}, {"attackCityButton", true}}},
        {"mine-1",
         UISpecsPanels::UserNormalPanel,
         {
             {"buildingnameText", building("4GoldMine")->BuildingName + " (Level 1)", true},
             {"buildingInfoText", building("4GoldMine")->BuildingDescription},
             {"healthText", hp("4GoldMine", 1)},
         },
         {{"About", true}, {"ResourcesSpecsPanelCanvas", true}}},
        {"enemy-tower",
         UISpecsPanels::UserNormalPanel,
         {
             {"buildingnameText", building("3TowerMU")->BuildingName + " (Level 2) - Rival"},
             {"healthText", hp("3TowerMU", 2)},
         },
         {{"About", false}, {"ResourcesSpecsPanelCanvas", false}}},
        {"lab-1",
         UISpecsPanels::UserSciencePanel,
         {
             {"citynameText", "Toledo\n level: 10"},
             {"CardName", building("8ScieneLab")->BuildingName + " (Level 2)"},
             {"EnemyhealthText", hp("8ScieneLab", 2)},
             {"buildingUnitUpgradeTitle", "Select Unit to Upgrade"},
             {"ResearchASoldier/Detail", "upgrade to lvl 2"},
         },
         {{"UserCity", true}, {"EnemyCity", false}, {"CardName", true}}},
        {"enemy-lab",
         UISpecsPanels::UserSciencePanel,
         {
             {"EnemyBuildingName", building("8ScieneLab")->BuildingName + " (Level 1) - Rival"},
             {"EnemyBuildingInfoText", building("8ScieneLab")->BuildingDescription},
         },
         {{"UserCity", false}, {"EnemyCity", true}, {"CardName", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.building);
        SetUp();
        // Adds the rival's lab to the new bed before Open looks it up by its id. It is made for
        // every row, though only the last one opens it.
        MakeBuilding(bed->manager->nearby["enemy-city"], "enemy-lab", "8ScieneLab", 1);
        GameObject* panel = Open(c.building, c.panel);
        for (const Written& w : c.texts) {
            GameObject* part = At(panel, w.part);
            // The label must sit on the named part itself; one on a child below it would not
            // count.
            auto* label = part ? part->GetComponent<ui::Label>() : nullptr;
            ASSERT_NE(label, nullptr) << w.part;
            if (w.prefix) {
                EXPECT_EQ(label->text.rfind(w.text, 0), 0u) << w.part << ": " << label->text;
            } else {
                EXPECT_EQ(label->text, w.text) << w.part;
            }
        }
        // Both directions are checked, so a part of the other view left visible fails as well as a
        // missing one.
        for (const auto& [part, shown] : c.shown) {
            EXPECT_EQ(Shown(panel, part), shown) << part;
        }
    }
}

}  // namespace
}  // namespace lumera::testing
