/*
 * Checks the production row, the research row and the science lab's countdown display without a
 * real scene file. Each test builds a SupportWorld, puts a city and the needed player or manager
 * state into its fakes, and wires the component under test by hand to newly created child objects.
 * It then calls the component's check method directly and reads the labels, button and lock back.
 * No frames are run, so a test that changes the world has to call the check again before it looks
 * at the row. Texts are compared character for character with what the rules write.
 */
#include <gtest/gtest.h>

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "rules/production_row.h"
#include "rules/research_row.h"
#include "support_fixture.h"

namespace lumera {
namespace {

using testing::SupportWorld;

// Each call creates a new child of the row and hangs the component on it, so two parts never share
// an object even when their names match, as with the two children called "Cost".
template <class T>
Ref<T> Part(SupportWorld& world, GameObject* row, const char* name) {
    return Ref<T>(world.scene().CreateObject(name, &row->transform())->AddComponent<T>());
}

// The city is registered under its own id, "city", so a second call in the same world would
// replace the first entry. The returned pointer shares its data with the player's map: a later
// edit through it, such as setting CurrentIdUnitUpgrade, is what the rules see too.
CityPtr CityWith(SupportWorld& world, std::vector<std::pair<const char*, int>> buildings) {
    auto city = std::make_shared<CityData>();
    city->uniqueCityID = "city";
    for (const auto& [type, level] : buildings) {
        auto b = std::make_shared<BuildingData>();
        b->BuildingType = type;
        b->BuildingLevel = level;
        city->ContainedBuildings.push_back(b);
    }
    world.player.cities.insert_or_assign("city", city);
    return city;
}

// The pointers lead into the world's scene and own nothing, so they may be used only while that
// SupportWorld is alive.
struct ProductionRow {
    CheckIfAvailableToProduce* row;
    GameObject* lock;
    GameObject* cost;
};

ProductionRow MakeProductionRow(SupportWorld& world, const char* type) {
    GameObject* object = world.scene().CreateObject("Row");
    auto* row = object->AddComponent<CheckIfAvailableToProduce>();
    row->ProductionType = type;
    GameObject* lock = world.scene().CreateObject("Lock", &object->transform());
    GameObject* cost = world.scene().CreateObject("Cost", &object->transform());
    // The object that gets hidden or shown is kept apart from the label that carries the reason:
    // lock drives activeSelf, lockProductionText the words.
    row->lockProduction = Ref<GameObject>(lock);
    row->CostPart = Ref<GameObject>(cost);
    row->CostImage = Part<ui::Image>(world, object, "CostImage");
    row->SubmitProductionButton = Part<ui::Button>(world, object, "Submit");
    row->costText = Part<ui::Label>(world, object, "Cost");
    row->ProductionAmountText = Part<ui::Label>(world, object, "Amount");
    row->timecostText = Part<ui::Label>(world, object, "Time");
    row->lockProductionText = Part<ui::Label>(world, object, "LockText");
    return {row, lock, cost};
}

TEST(ProductionRow, OneGoldMine) {
    SupportWorld world;
    // Coin and elixir are two different sprites here, so comparing pointers at the end tells
    // whether the row picked the right one.
    world.manager->coin = std::make_shared<Sprite>();
    world.manager->elixir = std::make_shared<Sprite>();
    CityPtr city = CityWith(world, {{"1TownHall", 1}, {"4GoldMine", 1}});
    ProductionRow r = MakeProductionRow(world, "Gold");
    r.row->CheckIfAvaiableForProduction(*city, 1.0f);
    EXPECT_TRUE(r.row->SubmitProductionButton->interactable);
    EXPECT_FALSE(r.lock->activeSelf());
    EXPECT_EQ(r.row->timecostText->text, "1m0s");
    EXPECT_EQ(r.row->ProductionAmountText->text, "50");
    EXPECT_EQ(r.row->costText->text, "0");
    EXPECT_EQ(r.row->CostImage->sprite, world.manager->coin);
}

// The second argument of the check is the run factor. At 2 the row must show ten soldiers, twenty
// minutes and a price of 500, and the price must be in elixir.
TEST(ProductionRow, SoldiersAtTwiceTheRunCostOil) {
    SupportWorld world;
    world.manager->elixir = std::make_shared<Sprite>();
    world.player.units.insert_or_assign("ASoldier", UnitData{"ASoldier", 1, 0, false});
    CityPtr city = CityWith(world, {{"6UnitsCamp", 1}});
    ProductionRow r = MakeProductionRow(world, "ASoldier");
    r.row->CheckIfAvaiableForProduction(*city, 2.0f);
    EXPECT_EQ(r.row->timecostText->text, "20m0s");
    EXPECT_EQ(r.row->ProductionAmountText->text, "10");
    EXPECT_EQ(r.row->costText->text, "500");
    EXPECT_EQ(r.row->CostImage->sprite, world.manager->elixir);
}

// The city has a town hall but no gold mine, so the row must lock and name the missing building.
// Time and amount still get a text, "1s" and "1", rather than staying blank.
TEST(ProductionRow, WithoutProducerItIsLocked) {
    SupportWorld world;
    CityPtr city = CityWith(world, {{"1TownHall", 1}});
    ProductionRow r = MakeProductionRow(world, "Gold");
    r.row->CheckIfAvaiableForProduction(*city, 1.0f);
    EXPECT_FALSE(r.row->SubmitProductionButton->interactable);
    EXPECT_TRUE(r.lock->activeSelf());
    EXPECT_EQ(r.row->lockProductionText->text, "Build a Gold Mine to proudce gold.");
    EXPECT_EQ(r.row->timecostText->text, "1s");
    EXPECT_EQ(r.row->ProductionAmountText->text, "1");
}

struct ResearchRow {
    CheckIfAvailableToUpgrade* row;
    GameObject* lock;
    GameObject* cost;
};

// The producer is the type of the building that the city must contain for this unit. When the city
// lacks it, the same value decides which building the lock text asks for.
ResearchRow MakeResearchRow(SupportWorld& world, const char* type, const char* producer) {
    GameObject* object = world.scene().CreateObject("Row");
    auto* row = object->AddComponent<CheckIfAvailableToUpgrade>();
    row->UpgradeType = type;
    row->NoBuildingLockText = producer;
    GameObject* lock = world.scene().CreateObject("Lock", &object->transform());
    GameObject* cost = world.scene().CreateObject("Cost", &object->transform());
    row->LockUpgrade = Ref<GameObject>(lock);
    row->CostPart = Ref<GameObject>(cost);
    row->CostImage = Part<ui::Image>(world, object, "CostImage");
    row->SubmitUpgradeButton = Part<ui::Button>(world, object, "Submit");
    row->costText = Part<ui::Label>(world, object, "Cost");
    row->lockUpgradeText = Part<ui::Label>(world, object, "LockText");
    row->lvlText = Part<ui::Label>(world, object, "Level");
    return {row, lock, cost};
}

TEST(ResearchRow, OpenLockedAndAtTheTop) {
    SupportWorld world;
    world.manager->elixir = std::make_shared<Sprite>();
    world.player.units.insert_or_assign("ASoldier", UnitData{"ASoldier", 1, 0, false});
    CityPtr city = CityWith(world, {{"6UnitsCamp", 1}, {"8ScieneLab", 1}});
    // The fake manager keeps lab levels apart from the city's building list, so an open row needs
    // both the lab among the buildings and a level entered here.
    world.manager->labs.insert_or_assign("city", std::vector<int>{1});
    ResearchRow r = MakeResearchRow(world, "ASoldier", "6UnitsCamp");
    r.row->CheckIfAvaiableForUpgrade(*city);
    EXPECT_TRUE(r.row->SubmitUpgradeButton->interactable);
    EXPECT_FALSE(r.lock->activeSelf());
    EXPECT_EQ(r.row->costText->text, "10000");
    EXPECT_EQ(r.row->CostImage->sprite, world.manager->elixir);
    EXPECT_EQ(r.row->lvlText->text, "upgrade to lvl 2");

    // A city counts as busy through the player's researching list. Its own CurrentIdUnitUpgrade
    // only says which unit, here a different one from the row's.
    world.player.researching = {"city"};
    city->CurrentIdUnitUpgrade = "CTank";
    r.row->CheckIfAvaiableForUpgrade(*city);
    EXPECT_FALSE(r.row->SubmitUpgradeButton->interactable);
    EXPECT_EQ(r.row->lockUpgradeText->text, "This city is already researching an upgrade!");

    // The city is still busy, yet the text changes: reaching the top level takes precedence over
    // the busy message, and the price is hidden as there is nothing left to buy.
    world.player.units.insert_or_assign("ASoldier", UnitData{"ASoldier", 13, 0, false});
    r.row->CheckIfAvaiableForUpgrade(*city);
    EXPECT_EQ(r.row->lockUpgradeText->text, "Max upgrade reached!");
    EXPECT_FALSE(r.cost->activeSelf());

    // The same type researched in another city locks the row here; this city is free.
    auto other = std::make_shared<CityData>();
    other->uniqueCityID = "other";
    other->CurrentIdUnitUpgrade = "ASoldier";
    world.player.cities.insert_or_assign("other", other);
    // Replacing the list frees the first city, although its CurrentIdUnitUpgrade still reads
    // "CTank".
    world.player.researching = {"other"};
    world.player.units.insert_or_assign("ASoldier", UnitData{"ASoldier", 1, 0, false});
    r.row->CheckIfAvaiableForUpgrade(*city);
    EXPECT_EQ(r.row->lockUpgradeText->text, "Upgrade already being researched!");
    EXPECT_TRUE(r.lock->activeSelf());

    // The city has no "7MechShop", and the running research is for another unit type, so the
    // missing building is the reason left to show.
    ResearchRow noCamp = MakeResearchRow(world, "BSwordman", "7MechShop");
    world.player.units.insert_or_assign("BSwordman", UnitData{"BSwordman", 1, 0, false});
    noCamp.row->CheckIfAvaiableForUpgrade(*city);
    EXPECT_EQ(noCamp.row->lockUpgradeText->text, "Build a AI Center to upgrade unit.");
}

}  // namespace
}  // namespace lumera

#include "rules/science_lab_specs.h"

namespace lumera {
namespace {

// The first argument is the time left and the second the whole duration, both in seconds. With
// 2700 of 3600 left, the text reads 45m0s and the bar is filled by what has passed: 1 - 2700 /
// 3600 = 0.25. The fill shows as the bar's x scale.
TEST(ScienceLab, ShowsTheResearchCountdownAndBar) {
    testing::SupportWorld world;
    GameObject* lab = world.scene().CreateObject("Lab");
    auto* specs = lab->AddComponent<ScienceLabSpecs>();
    GameObject* display = world.scene().CreateObject("Display", &lab->transform());
    specs->CityUpgradingUI = Ref<GameObject>(display);
    specs->UpgradingText = Ref<WorldText>(
        world.scene().CreateObject("Text", &display->transform())->AddComponent<WorldText>());
    GameObject* bar = world.scene().CreateObject("Bar", &display->transform());
    specs->UpgradingImageFill = Ref<SpriteRenderer>(bar->AddComponent<SpriteRenderer>());

    specs->ShowResearchDisplay(false);
    EXPECT_FALSE(display->activeSelf());
    specs->ShowResearchDisplay(true);
    specs->ShowResearchProgress(2700, 3600);
    EXPECT_TRUE(display->activeSelf());
    EXPECT_EQ(specs->UpgradingText->text, "45m0s");
    EXPECT_FLOAT_EQ(specs->fillAmount(), 0.25f);
    EXPECT_DOUBLE_EQ(bar->transform().localScale.x, 0.25);
}

}  // namespace
}  // namespace lumera
