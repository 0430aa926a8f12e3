// The hint rectangles taken from the controls themselves, by name.

#include "tutorial/hand_targets.h"
#include "engine/ui/tree.h"
#include "tutorial/tutorial_world.h"

namespace lumera::testing {
namespace {

using namespace ui::tree;

class HandTargetsTest : public TutorialTest {
  protected:
    void SetUp() override {
        GameObject* hud = Build(*engine.scene(), nullptr, CanvasLayer("Hud", 10));
        Build(*hud,
              TextButton("ShopButton", "Shop").Corner({0, 1}, {20, -100}, {90, 60}).Get(shop));
        Build(*hud,
              Panel("ShopCanvas")
                  .Fill(100, 40, 100, 40)
                  .Get(shopCanvas)
                  .Children({
                      TextButton("CitiesTab", "Cities").Corner({0, 1}, {10, -10}, {120, 50}),
                      // The purchase cards, each with its buy button.
                      Panel("Buy4GoldMine")
                          .Corner({0, 1}, {200, -200}, {150, 120})
                          .Active(false)
                          .Get(goldMineCard)
                          .Child(TextButton("BuyButton", "150").Fill(0, 60, 0, 0).Get(goldMine)),
                      Panel("Buy3TowerMU")
                          .Corner({0, 1}, {400, -200}, {150, 120})
                          .Get(towerCard)
                          .Child(TextButton("BuyButton", "300").Fill(0, 60, 0, 0).Get(tower)),
                  }));
        // A control of the same name on another screen.
        Build(*hud,
              Panel("CitiesCanvas")
                  .Fill()
                  .Active(false)
                  .Child(TextButton("CitiesTab", "elsewhere").Corner({0, 0}, {0, 0}, {60, 60})));
        Frame();
    }
    GameObject* shop = nullptr;
    GameObject* shopCanvas = nullptr;
    GameObject* goldMineCard = nullptr;
    GameObject* goldMine = nullptr;
    GameObject* towerCard = nullptr;
    GameObject* tower = nullptr;
    NamedHandTargets targets;
};

TEST_F(HandTargetsTest, EachHintFindsItsShownControl) {
    auto r = targets.Find(*engine.scene(), HandTarget::ShopHap);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, ui::RectOf(shop)->rect());
    const auto tab = targets.Find(*engine.scene(), HandTarget::CitiesTabHap);
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->w, 120);
    // Only the step's own purchase card is shown; the hand goes to its buy button.
    EXPECT_EQ(*targets.Find(*engine.scene(), HandTarget::PurchaseHap), ui::RectOf(tower)->rect());
    towerCard->SetActive(false);
    goldMineCard->SetActive(true);
    EXPECT_EQ(*targets.Find(*engine.scene(), HandTarget::PurchaseHap),
              ui::RectOf(goldMine)->rect());
    // A closed screen hides its controls from the hand.
    shopCanvas->SetActive(false);
    EXPECT_FALSE(targets.Find(*engine.scene(), HandTarget::CitiesTabHap));
    EXPECT_FALSE(targets.Find(*engine.scene(), HandTarget::PurchaseHap));
    EXPECT_FALSE(targets.Find(*engine.scene(), HandTarget::CollectHap));
    EXPECT_EQ(*targets.Find(*engine.scene(), HandTarget::ZoomInHap), kZoomArea);
}

// On a map whose land is the disc of radius 1 round (3, 0), seen at 100 px a unit with the
// screen's centre over the origin, the spot is the land nearest the area's centre, inland.
TEST(LandSpot, PointsAtLandNearestTheAreasCentre) {
    auto ground = [](ScreenPoint p) -> std::optional<Vec3> {
        return Vec3{(p.x - 640) / 100, (320 - p.y) / 100, 0};
    };
    auto isLand = [](Vec3 w) { return std::hypot(w.x - 3, w.y) <= 1; };
    const Rect area{448, 130, 384, 170};
    EXPECT_FALSE(LandSpotIn(area, ground, isLand, 0.1));  // the area shows water only
    const Rect wide{0, 0, 1280, 640};
    const auto spot = LandSpotIn(wide, ground, isLand, 0.1);
    ASSERT_TRUE(spot);
    const Vec3 at = *ground({spot->x + spot->w / 2, spot->y + spot->h / 2});
    EXPECT_TRUE(isLand(at + Vec3{-0.1, 0, 0}));
    EXPECT_LT(at.x, 2.3);  // the shore nearest the centre, not the middle of the island
    // Water all round a narrow spit of land is not inland enough.
    auto spit = [](Vec3 w) { return std::abs(w.y) < 0.05 && w.x > 1; };
    EXPECT_FALSE(LandSpotIn(wide, ground, spit, 0.1));
}

// The pinch area stays clear of every bubble position and of the officer on either side.
TEST(ZoomArea, IsClearOfTheBubblesAndTheOfficer) {
    const std::vector<std::pair<Vec2, Vec2>> covers = {
        {{0.1977296, 0.125}, {0.49, 0.35}},
        {{0.1977296, 0}, {0.49, 0.31}},
        {{0.1977296, 0.2}, {0.49, 0.51}},
        {{0.51, 0.125}, {0.8022704, 0.35}},
        {{0.51, 0}, {0.8022704, 0.31}},
        {{0.51, 0.2}, {0.8022704, 0.51}},
        {{0, 0}, {0.23, 0.55}},
        {{0.77, 0}, {1, 0.55}},
    };
    const Rect z = kZoomArea;
    for (const auto& [min, max] : covers) {
        const double top = 640 * (1 - max.y);
        const bool apart = z.y + z.h <= top || z.x + z.w <= 1280 * min.x || z.x >= 1280 * max.x;
        EXPECT_TRUE(apart) << min.x << "," << min.y;
    }
}

}  // namespace
}  // namespace lumera::testing
