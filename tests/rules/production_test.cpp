/*
 * Checks how the producers in a city turn into the time, amount and cost of a production run.
 * CityWith builds the city, RetrieveProductionValues gives the raw seconds and amount as floats,
 * and ProductionOfferFor turns them into the whole numbers of an offer. The tests compare both
 * stages, because the cut from float to int decides some of the expected seconds.
 */
#include <gtest/gtest.h>

#include <memory>

#include "rules/production.h"

namespace lumera::rules {
namespace {

// Adds a level 1 town hall beside the producers, so the rules must pick out the matching
// buildings. The second, fourth and every other producer after that is upgrading; a count of 1 has
// none.
CityData CityWith(const char* type, int count, int level = 1) {
    CityData city;
    auto hall = std::make_shared<BuildingData>();
    hall->BuildingType = "1TownHall";
    hall->BuildingLevel = 1;
    city.ContainedBuildings.push_back(hall);
    for (int i = 0; i < count; ++i) {
        auto b = std::make_shared<BuildingData>();
        b->BuildingType = type;
        b->BuildingLevel = level;
        b->BuildingUpgrading = i % 2 == 1;  // an upgrading producer still produces
        city.ContainedBuildings.push_back(b);
    }
    return city;
}

// Each mine adds 50 gold and 60 s, and the summed time is then shortened: 2 mines take 108 s
// instead of 120. The cut stops at half, so 10 mines take 300 of 600 s and 12 take 360 of 720 s.
TEST(RetrieveProductionValues, ProducersAddUpAndSpeedUp) {
    const struct {
        int mines;
        int seconds;
        float amount;
    } cases[] = {{1, 60, 50},   {2, 108, 100},  {4, 191, 200},
                 {9, 296, 450}, {10, 300, 500}, {12, 360, 600}};
    for (const auto& c : cases) {
        const CityData city = CityWith("4GoldMine", c.mines);
        EXPECT_EQ(RetrieveProductionValues(city, "Gold").second, c.amount) << c.mines;
        EXPECT_EQ(ProductionOfferFor(city, "Gold", 1, 1.0f).seconds, c.seconds) << c.mines;
    }
}

// Four mines come to 240 s times 0.8, which is 192 on paper. The float result lands just below
// that and the offer drops the fraction, so 191 is right; rounding to nearest would break it.
TEST(RetrieveProductionValues, FourMinesRunOneHundredNinetyOneSeconds) {
    const CityData city = CityWith("4GoldMine", 4);
    const auto [seconds, amount] = RetrieveProductionValues(city, "Gold");
    EXPECT_LT(seconds, 192.0f);
    EXPECT_EQ(amount, 200.0f);
    const ProductionOffer offer = ProductionOfferFor(city, "Gold", 1, 1.0f);
    EXPECT_EQ(offer.seconds, 191);
    EXPECT_EQ(offer.amount, 200);
    EXPECT_EQ(offer.goldCost, 0);
    EXPECT_EQ(offer.oilCost, 0);
}

// The last argument multiplies the whole run: ten soldiers at 50 oil each cost 500.
TEST(ProductionOffer, SoldiersAtTwiceTheRun) {
    const ProductionOffer offer =
        ProductionOfferFor(CityWith("6UnitsCamp", 1), "ASoldier", 1, 2.0f);
    EXPECT_EQ(offer.seconds, 1200);
    EXPECT_EQ(offer.amount, 10);
    EXPECT_EQ(offer.oilCost, 500);
    EXPECT_EQ(offer.goldCost, 0);
}

// Without a producer the offer falls back to 1 and 1 instead of zeros.
TEST(ProductionOffer, NoProducerShowsOneSecondAndOneUnit) {
    const CityData city = CityWith("4GoldMine", 2);
    EXPECT_FALSE(CheckIfBuildingForProduction(city, "Elixir"));
    EXPECT_TRUE(CheckIfBuildingForProduction(city, "Gold"));
    EXPECT_FALSE(CheckIfBuildingForProduction(city, "none"));
    const ProductionOffer offer = ProductionOfferFor(city, "Elixir", 1, 1.0f);
    EXPECT_EQ(offer.seconds, 1);
    EXPECT_EQ(offer.amount, 1);
}

TEST(ProductionOffer, ProducerTypesPairWithTheirBuildings) {
    EXPECT_TRUE(CheckIfBuildingForProduction(CityWith("6UnitsCamp", 1), "FFemaleSoldier"));
    EXPECT_TRUE(CheckIfBuildingForProduction(CityWith("7MechShop", 1), "BSwordman"));
    EXPECT_TRUE(CheckIfBuildingForProduction(CityWith("7MechShop", 1), "CTank"));
    EXPECT_TRUE(CheckIfBuildingForProduction(CityWith("9AirShop", 1), "EPlane"));
    EXPECT_FALSE(CheckIfBuildingForProduction(CityWith("9AirShop", 1), "ASoldier"));
    const auto [seconds, amount] = RetrieveProductionValues(CityWith("9AirShop", 1, 10), "DMech");
    EXPECT_EQ(seconds, 3600.0f);
    EXPECT_EQ(amount, 20.0f);
}

// A started unit is paid in full, and the cap applies before the conversion to int.
TEST(ProductionPayout, RoundsUp) {
    EXPECT_EQ(ProductionPayout(49.2f), 50);
    EXPECT_EQ(ProductionPayout(50.0f), 50);
    EXPECT_EQ(ProductionPayout(1e12f), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace lumera::rules
