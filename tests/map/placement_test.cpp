// Placing a city and buildings by touch, with every refusal, and moving a building; the cancel
// buttons under a placement and a move leave everything where it was.

#include "map_fixture.h"

namespace lumera::testing {
namespace {

class PlacementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto city = std::make_shared<CityData>();
        city->uniqueCityID = "new-city";
        city->OwnerUniqueID = "me";
        city->CityName = "Newtown";
        world.store.cities.insert_or_assign("new-city", city);
        world.store.onPlaceCity = [this](const std::string& id) {
            CityPtr placed = world.store.cities.at(id);
            world.manager->spawning.SpawnAndAssignCitySpecs(
                placed, world.manager->WorldPointOf(placed->CityCoordinates));
        };
        world.Start();
    }
    // Selects the type, touches the map at the point and lifts.
    void Touch(const std::string& type, ScreenPoint at) {
        world.manager->placement.SelecteABuidlingForSpawn(type);
        world.Tap(at, 4);
    }
    MapWorld world{{}, nullptr, nullptr, true};
};

TEST_F(PlacementTest, ACityIsPlacedOnLandAndRefusedAtSeaAndBesideAnother) {
    world.Look({100, 50, -3});
    // At sea: red, and the confirmation refuses without asking the service.
    world.isLand = [](WorldPoint) { return false; };
    Touch("City", {640, 320});
    world.manager->placement.PlaceBuilding();
    EXPECT_FALSE(world.store.Called("CheckCityPosAvailability"));
    EXPECT_FALSE(world.manager->placement.SpawnBuildingOnTouch);

    // Beside another city: the service says no; the city stays bought and unplaced.
    world.isLand = nullptr;
    world.store.cityPosOk = false;
    Touch("City", {640, 320});
    world.manager->placement.PlaceBuilding();
    EXPECT_TRUE(world.store.Called("CheckCityPosAvailability new-city"));
    EXPECT_FALSE(world.store.Called("PlaceCity"));
    EXPECT_FALSE(world.store.cities.at("new-city")->ElementActive);

    // On land with room: the town hall and the wall stand, half a cell apart.
    world.store.cityPosOk = true;
    Touch("City", {640, 320});
    world.manager->placement.PlaceBuilding();
    ASSERT_TRUE(world.store.Called("PlaceCity new-city"));
    CityPtr city = world.store.cities.at("new-city");
    EXPECT_TRUE(city->ElementActive);
    ASSERT_EQ(city->ContainedBuildings.size(), 2u);
    const Vec3 centre = world.manager->WorldPointOf(city->CityCoordinates);
    const Vec3 hall = world.manager->WorldPointOf(city->ContainedBuildings[0]->buildingCoordinates);
    const double c = world.manager->values().halftileCenter;
    EXPECT_NEAR(hall.x - centre.x, c, 1e-4);
    EXPECT_NEAR(hall.y - centre.y, c, 1e-4);
    EXPECT_EQ(world.manager->spawning.UserSpawnedBuildings.size(), 2u);
    // The camera flew to the city.
    world.Steps(2);
    EXPECT_EQ(world.manager->spawning.cityAreas.size(), 1u);
}

TEST_F(PlacementTest, ABuildingIsPlacedOnAFreeCellRefusedOnATakenOneAndMoved) {
    world.Look({100, 50, -3});
    Touch("City", {640, 320});
    world.manager->placement.PlaceBuilding();
    CityPtr city = world.store.cities.at("new-city");
    ASSERT_TRUE(city->ElementActive);
    const Vec3 centre = world.manager->WorldPointOf(city->CityCoordinates);
    const double c = world.manager->values().halftileCenter;
    world.Look({centre.x, centre.y, -1.3});
    world.Steps(2);

    auto bought = [&](const std::string& id) {
        auto b = std::make_shared<BuildingData>(NewPurchasedBuilding(id, "4GoldMine"));
        world.store.purchased["4GoldMine"].push_back(b);
        return b;
    };
    // On the town hall's cell: red, refused, nothing sent.
    BuildingPtr first = bought("mine-1");
    Touch("4GoldMine", world.ScreenOf({centre.x + c, centre.y + c, 0}));
    world.manager->placement.PlaceBuilding();
    EXPECT_FALSE(world.store.Called("PlaceBuilding"));
    EXPECT_FALSE(first->ElementActive);

    // On a free cell: green, placed, and the net worth grows by its price.
    Touch("4GoldMine", world.ScreenOf({centre.x - 3 * c, centre.y - 3 * c, 0}));
    world.Steps(2);
    world.manager->placement.PlaceBuilding();
    ASSERT_TRUE(world.store.Called("PlaceBuilding new-city 4GoldMine"));
    EXPECT_TRUE(first->ElementActive);
    EXPECT_TRUE(world.manager->spawning.UserSpawnedBuildings.contains("mine-1"));

    // Outside every city: refused.
    BuildingPtr second = bought("mine-2");
    world.store.calls.clear();
    Touch("4GoldMine", world.ScreenOf({centre.x + 20 * c, centre.y, 0}));
    world.manager->placement.PlaceBuilding();
    EXPECT_FALSE(world.store.Called("PlaceBuilding"));

    // A long press on the placed mine picks it up; dragged to another free cell, it moves.
    first->buildingCoordinates = world.manager->GeoOf({centre.x - 3 * c, centre.y - 3 * c, 0});
    const ScreenPoint from = world.ScreenOf({centre.x - 3 * c, centre.y - 3 * c, 0});
    const ScreenPoint to = world.ScreenOf({centre.x + 3 * c, centre.y - 3 * c, 0});
    world.engine->input().FingerDown(0, from);
    world.Seconds(1.0);
    ASSERT_TRUE(world.manager->placement.selectedBuildingForMove);
    for (int i = 1; i <= 10; ++i) {
        world.engine->input().FingerMove(0, {from.x + (to.x - from.x) * i / 10, from.y});
        world.Steps(1);
    }
    world.engine->input().FingerUp(0, to);
    world.Steps(3);
    world.manager->placement.MoveBuilding();
    EXPECT_TRUE(world.store.Called("UpdateBuildingCoordenates mine-1"));
    const Vec3 now = world.manager->WorldPointOf(first->buildingCoordinates);
    EXPECT_NEAR(now.x, centre.x + 3 * c, 1e-4);
}

TEST_F(PlacementTest, TheCancelButtonUnderAPlacementLeavesNothingPlaced) {
    world.Look({100, 50, -3});
    Touch("City", {640, 320});
    ASSERT_TRUE(world.manager->placement.SpawnBuildingOnTouch);
    auto cancel = world.Control("CancelPlaceButton");
    ASSERT_TRUE(cancel);
    world.Tap(*cancel);
    EXPECT_FALSE(world.manager->placement.SpawnBuildingOnTouch);
    EXPECT_TRUE(world.manager->placement.PreSpawnObjects.empty());
    EXPECT_FALSE(world.Control("PlaceButton"));
    EXPECT_FALSE(world.store.Called("CheckCityPosAvailability"));
    EXPECT_FALSE(world.store.cities.at("new-city")->ElementActive);
    // The same placement confirmed by its button stands.
    Touch("City", {640, 320});
    auto place = world.Control("PlaceButton");
    ASSERT_TRUE(place);
    world.Tap(*place);
    EXPECT_TRUE(world.store.Called("PlaceCity new-city"));
    EXPECT_TRUE(world.store.cities.at("new-city")->ElementActive);
}

// A building picked up by a long press is put down or sent back by the buttons under the move,
// which register under their own key beside the placement's.
TEST_F(PlacementTest, TheButtonsUnderAMoveSendItBackOrPutItDown) {
    world.Look({100, 50, -3});
    Touch("City", {640, 320});
    world.manager->placement.PlaceBuilding();
    CityPtr city = world.store.cities.at("new-city");
    ASSERT_TRUE(city->ElementActive);
    const Vec3 centre = world.manager->WorldPointOf(city->CityCoordinates);
    const double c = world.manager->values().halftileCenter;
    world.Look({centre.x, centre.y, -1.3});
    world.Steps(2);
    auto mine = std::make_shared<BuildingData>(NewPurchasedBuilding("mine-1", "4GoldMine"));
    world.store.purchased["4GoldMine"].push_back(mine);
    Touch("4GoldMine", world.ScreenOf({centre.x - 3 * c, centre.y - 3 * c, 0}));
    world.Steps(2);
    world.manager->placement.PlaceBuilding();
    ASSERT_TRUE(mine->ElementActive);
    // The store keeps where a building stands (this one's stand-in does not write it).
    mine->buildingCoordinates = world.manager->GeoOf({centre.x - 3 * c, centre.y - 3 * c, 0});
    const GeoPosition home = mine->buildingCoordinates;
    const ScreenPoint from = world.ScreenOf({centre.x - 3 * c, centre.y - 3 * c, 0});
    const ScreenPoint to = world.ScreenOf({centre.x + 3 * c, centre.y - 3 * c, 0});
    // A long press picks the mine up and a drag carries it to another free cell.
    auto pickUpAndDrag = [&] {
        world.engine->input().FingerDown(0, from);
        world.Seconds(1.0);
        ASSERT_TRUE(world.manager->placement.selectedBuildingForMove);
        for (int i = 1; i <= 10; ++i) {
            world.engine->input().FingerMove(0, {from.x + (to.x - from.x) * i / 10, from.y});
            world.Steps(1);
        }
        world.engine->input().FingerUp(0, to);
        world.Steps(3);
    };
    pickUpAndDrag();
    GameObject* object = world.manager->placement.selectedBuildingForMove.get();
    ASSERT_NE(object, nullptr);
    auto cancel = world.Control("CancelMoveButton");
    ASSERT_TRUE(cancel) << "no cancel button under the move";
    world.Tap(*cancel);
    EXPECT_FALSE(world.manager->placement.selectedBuildingForMove);
    EXPECT_FALSE(world.store.Called("UpdateBuildingCoordenates"));
    EXPECT_EQ(mine->buildingCoordinates.x, home.x);
    EXPECT_EQ(mine->buildingCoordinates.y, home.y);
    const Vec3 back = world.manager->WorldPointOf(home);
    EXPECT_NEAR(object->transform().position().x, back.x, 1e-4);
    EXPECT_NEAR(object->transform().position().y, back.y, 1e-4);

    pickUpAndDrag();
    auto move = world.Control("MoveButton");
    ASSERT_TRUE(move) << "no move button under the move";
    world.Tap(*move);
    EXPECT_TRUE(world.store.Called("UpdateBuildingCoordenates mine-1"));
    EXPECT_NEAR(world.manager->WorldPointOf(mine->buildingCoordinates).x, centre.x + 3 * c, 1e-4);
}

}  // namespace
}  // namespace lumera::testing
