/*
 * Pins the exact output of the rules that turn times, names, camera depths, numbers and game
 * records into text, indexes and JSON. Each test passes literal input straight to the rule
 * functions and compares whole results, so a change of one character fails. The tests share no
 * state and need no engine or screen, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "rules/numbers.h"
#include "rules/pending_batch.h"
#include "rules/records.h"
#include "rules/texts.h"
#include "rules/view_rules.h"

namespace lumera::rules {
namespace {

// Fractions are cut, not rounded: 59.9 gives 59s. A zero unit stays only beneath a nonzero
// neighbour, so 86400 keeps 0h below 1d but drops the minutes, because both hours and minutes are
// 0. Negative input carries its sign on each unit.
TEST(Countdown, ShowsAUnitWhenItOrTheOneAboveIsNotZero) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0, "0s"},           {59.9f, "59s"},    {60, "1m0s"},       {61, "1m1s"},
                 {108, "1m48s"},      {1200, "20m0s"},   {3600, "1h0m0s"},   {3661, "1h1m1s"},
                 {86400, "1d0h0s"},   {86405, "1d0h5s"}, {86430, "1d0h30s"}, {90000, "1d1h0m0s"},
                 {90061, "1d1h1m1s"}, {-61, "-1m-1s"}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetDayHourMinuteSecondFromSeconds(c.seconds), c.text) << c.seconds;
    }
}

TEST(SanitizeTextField, RemovesTheSixCharacters) {
    EXPECT_EQ(sanitizeTextField("a*b;c/d#e,f\\g"), "abcdefg");
    // Letters of more than one byte and spaces must come through whole.
    EXPECT_EQ(sanitizeTextField("São Paulo 2"), "São Paulo 2");
    EXPECT_EQ(sanitizeTextField(""), "");
}

// At -7 the limits -1 and -5 are both at least the camera and -10 is not, so the band is 1. A
// result of -1 means that no limit qualifies, as with an empty list.
TEST(ZoomBand, HighestIndexWhoseLimitIsAtLeastTheCamera) {
    const std::vector<float> limits{-1, -5, -10};
    const struct {
        float z;
        int band;
    } cases[] = {{-0.5f, -1}, {-3, 0}, {-5, 1}, {-7, 1}, {-12, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetZoomLevelFromCamPoint(c.z, limits), c.band) << c.z;
    }
    EXPECT_EQ(GetZoomLevelFromCamPoint(-3, {}), -1);
    // The limits need not be sorted: at -3 only -1 qualifies, and its index here is 2.
    EXPECT_EQ(GetZoomLevelFromCamPoint(-3, {-10, -5, -1}), 2);
    EXPECT_EQ(GetZoomLevelFromCamPoint(0, {-10, -5, -1}), -1);
    EXPECT_EQ(GetZoomLevelFromCamPoint(-12, {-10, -5, -1}), 2);
}

// Floats keep 7 significant digits and doubles 15. Larger whole parts switch to an exponent of at
// least two digits, as do values below 0.0001.
TEST(NumberForm, GeneralDecimalForm) {
    EXPECT_EQ(FormatFloat(12345678.0f), "1.234568E+07");
    EXPECT_EQ(FormatDouble(0.00000015), "1.5E-07");
    EXPECT_EQ(FormatFloat(1.5f), "1.5");
    EXPECT_EQ(FormatFloat(2.0f), "2");
    EXPECT_EQ(FormatFloat(40.0f), "40");
    EXPECT_EQ(FormatFloat(1234567.0f), "1234567");
    EXPECT_EQ(FormatFloat(0.1f), "0.1");
    EXPECT_EQ(FormatFloat(-3.25f), "-3.25");
    EXPECT_EQ(FormatFloat(0.0001f), "0.0001");
    EXPECT_EQ(FormatFloat(0.00001f), "1E-05");
    EXPECT_EQ(FormatFloat(0.0f), "0");
    EXPECT_EQ(FormatDouble(-0.0), "0");
    EXPECT_EQ(FormatDouble(48.85), "48.85");
    EXPECT_EQ(FormatDouble(123456789012345.0), "123456789012345");
    EXPECT_EQ(FormatDouble(1234567890123456.0), "1.23456789012346E+15");
    EXPECT_EQ(FormatDouble(-1e100), "-1E+100");
}

TEST(Location, IsLongitudeThenLatitude) {
    EXPECT_EQ(GeoPositionFromLocation({2.35, 48.85}), (GeoPosition{48.85f, 2.35f}));
    EXPECT_EQ(GeoPositionFromLocation({}), GeoPosition{});
}

TEST(NewRecords, CityAndBuildingFromTheShop) {
    // The last argument decides the capital: 0 makes the city one, 3 does not.
    const CityData first = NewUnplacedCity("dev-1", "Lyon", "user", 0);
    EXPECT_TRUE(first.isCapital);
    EXPECT_EQ(first.CityLevel, 1);
    EXPECT_EQ(first.CurrentProduction, "none");
    EXPECT_FALSE(first.ElementActive);
    EXPECT_EQ(first.CityCoordinates, GeoPosition{});
    EXPECT_TRUE(first.ContainedBuildings.empty());
    EXPECT_FALSE(NewUnplacedCity("dev-2", "Nice", "user", 3).isCapital);

    const BuildingData mine = NewPurchasedBuilding("dev-3", "4GoldMine");
    EXPECT_EQ(mine.BuildingLevel, 1);
    EXPECT_EQ(mine.BuildingHP, 500.0f);
    EXPECT_FALSE(mine.ElementActive);
}

TEST(PendingBatch, OneObjectPerChangeInOrder) {
    Parametros start;
    start.type = "updateUserCityProduction";
    start.UserID = "user-1";
    start.uniqueCityID = "city-1";
    start.CurrentProduction = "Gold";
    start.ProductionAcitve = true;
    // Truncation drops the half, so the JSON carries 3600 and 200.
    start.CurrentProductionTime = TruncToInt(3600.5f);
    start.ProductionAmount = TruncToInt(200.5f);
    EXPECT_EQ(PendingBatchJson({start}),
              R"([{"type":"updateUserCityProduction","UserID":"user-1","uniqueCityID":"city-1",)"
              R"("CurrentProduction":"Gold","ProductionAcitve":true,"CurrentProductionTime":3600,)"
              R"("ProductionAmount":200}])");

    Parametros collect = start;
    // A quote and a backslash in an id must be escaped, or the batch would not parse.
    collect.uniqueCityID = "say \"hi\"\\";
    collect.CurrentProduction = "none";
    collect.ProductionAcitve = false;
    collect.CurrentProductionTime = 0;
    collect.ProductionAmount = 0;
    const std::string two = PendingBatchJson({start, collect});
    EXPECT_NE(
        two.find(R"("uniqueCityID":"say \"hi\"\\","CurrentProduction":"none",)"
                 R"("ProductionAcitve":false,"CurrentProductionTime":0,"ProductionAmount":0}])"),
        std::string::npos);
    EXPECT_LT(two.find("city-1"), two.find("say"));
    EXPECT_EQ(PendingBatchJson({}), "[]");
}

}  // namespace
}  // namespace lumera::rules
