// The map's labels: thinned where they would overlap, the player's own first, clear of the HUD
// and whole on the screen.

#include "map/label_layout.h"

#include <gtest/gtest.h>

#include "map_fixture.h"

namespace lumera::testing {
namespace {

// The inequalities are strict, so boxes that only share an edge do not overlap: one from 100 to
// 180 and one starting at 180 give 180 < 180, which is false. No gap is asked for here, so this
// demands less than ThinLabels keeps.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(LabelLayout, ThinningKeepsTheFirstByRankClearOfEachOtherTheHudAndTheEdges) {
    const Rect screen{0, 0, 1280, 640};
    const std::vector<Rect> hud{{240, 30, 780, 44}};  // the resource bar
    struct Case {
        const char* what;
        // The braces give a label's box, its rank, the index of the city label it belongs to (-1
        // for none) and whether it may slide. The lower rank wins, 0 for the player's own and 1
        // for a rival's, and equal ranks go by list order.
        std::vector<MapLabel> labels;
        std::vector<bool> shown;
    };
    // In the gap case the second box starts kLabelGap - 1 past the first one's right edge at 180,
    // one short of enough. In the countdown case label 2 overlaps nothing itself; it is hidden
    // only because label 1, its city's name, loses to label 0.
    const std::vector<Case> cases = {
        {"apart, both shown", {{{100, 300, 80, 40}}, {{300, 300, 80, 40}}}, {true, true}},
        {"overlapping, the first kept",
         {{{100, 300, 80, 40}}, {{150, 320, 80, 40}}},
         {true, false}},
        {"closer than the gap counts as touching",
         {{{100, 300, 80, 40}}, {{100 + 80 + kLabelGap - 1, 300, 80, 40}}},
         {true, false}},
        {"the player's own wins over an earlier rival's",
         {{{100, 300, 80, 40}, 1}, {{150, 320, 80, 40}, 0}},
         {false, true}},
        {"under the HUD, hidden", {{{300, 40, 80, 40}}, {{300, 100, 80, 40}}}, {false, true}},
        {"partly off the screen, hidden",
         {{{1250, 300, 80, 40}}, {{-10, 300, 80, 40}}},
         {false, false}},
        {"a countdown only with its city's name",
         {{{100, 300, 80, 40}},
          {{150, 320, 80, 40}},
          {{160, 250, 40, 20}, 0, 1},
          {{100, 250, 40, 20}, 0, 0}},
         {true, false, false, true}},
    };
    // Copied, because ThinLabels writes its result into the labels and the table is const.
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        ThinLabels(c.labels, screen, hud);
        ASSERT_EQ(c.labels.size(), c.shown.size()) << c.what;
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            EXPECT_EQ(c.labels[i].shown, c.shown[i]) << c.what << ", label " << i;
        }
    }

    // The player's own slides the shortest way clear of the HUD instead, and its countdown goes
    // with it; a rival's stays hidden.
    std::vector<MapLabel> own = {
        {{300, 50, 80, 40}, 0, -1, true}, {{300, 95, 40, 20}, 0, 0, true}, {{600, 50, 80, 40}, 1}};
    ThinLabels(own, screen, hud);
    ASSERT_TRUE(own[0].shown);
    // The box spans y 50 to 90 and the bar ends at 74, so moving down takes a little over 24 plus
    // the gap. Going up would leave the screen, and going left past 240 would take at least 140.
    EXPECT_EQ(own[0].moved.x, 0);
    EXPECT_GT(own[0].box.y + own[0].moved.y, 74 + kLabelGap);
    EXPECT_TRUE(own[1].shown);
    EXPECT_GE(own[1].box.y + own[1].moved.y,
              own[0].box.y + own[0].moved.y + own[0].box.h + kLabelGap);
    EXPECT_FALSE(own[2].shown);
}

// A crowded middle band over the HUD: every shown label lies clear of every other and of the
// HUD's controls as laid out, and the player's own city among the crowd is shown.
TEST(LabelLayout, ACrowdedViewShowsClearLabelsThePlayersOwnAmongThem) {
    MapWorld world({}, nullptr, nullptr, true);
    world.Start();
    const GeoPosition centre{51, 10};
    world.Look({MapWorld::World(centre).x, MapWorld::World(centre).y, -60});
    world.store.zoomLevel = 1;
    for (int i = 0; i < 400; ++i) {
        MiddleZoomLevelData m;
        m.UniqueCityId = "m" + std::to_string(i);
        m.OwnerUniqueId = "rival" + std::to_string(i);
        m.CityName = "Town " + std::to_string(i);
        m.UserNickname = "Rival";
        // Rows of 20 run from latitude 48.5 to 53.25 a quarter of a degree apart, in 20 columns
        // half a degree apart from longitude 5 to 14.5. Number 210 falls on the centre itself,
        // right beside the player's city.
        m.latitude = centre.x - 2.5f + 0.25f * static_cast<float>(i % 20);
        m.longitude = centre.y - 5 + 0.5f * static_cast<float>(i / 20);
        world.store.cacheMiddle.push_back(m);
    }
    world.manager->zoomBands.SpawnCacheData(true);
    auto own = std::make_shared<CityData>();
    own->uniqueCityID = "mine";
    own->CityName = "Home";
    own->OwnerNickname = "Me";
    world.manager->spawning.SPawnCityInfoTexts(own, MapWorld::World({centre.x + 0.05f, centre.y}),
                                               true, SpawnTypeForList::ForUser, 0);
    world.Steps(100);
    ASSERT_EQ(world.manager->zoomBands.Level1Loads.size(), 400u);

    std::vector<Rect> hud;
    // Control boxes are in logical units and label boxes in device pixels; both screens are 1280
    // by 640 here, so the two can be compared directly.
    for (const ui::ControlInfo& c : world.engine->ui().ReachableControls()) {
        hud.push_back(c.rect);
    }
    ASSERT_FALSE(hud.empty());
    std::vector<std::pair<Rect, WorldText*>> shown;
    auto collect = [&](CityInfoTextsBehaviour* city) {
        WorldText* text = city ? city->CityInfoText.get() : nullptr;
        if (text == nullptr || !text->isActiveAndEnabled()) {
            return;
        }
        // Rebuilds the box as drawn: the projected point plus the text's own screen offset is its
        // centre, and the measured size is spread evenly about it.
        ScreenPoint at = world.camera->WorldToScreenPoint(text->transform()->position());
        at.x += text->screenOffset.x;
        at.y += text->screenOffset.y;
        const TextSize size = world.engine->render().MeasureText(text->text, text->style);
        shown.push_back({{at.x - size.w / 2, at.y - size.h / 2, size.w, size.h}, text});
    };
    for (auto& [id, flag] : world.manager->zoomBands.Level1Loads) {
        collect(flag->gameObject()->GetComponentInParent<CityInfoTextsBehaviour>());
    }
    auto* mine = world.manager->spawning.UserSpawnedCityTexts.at("mine")
                     ->GetComponent<CityInfoTextsBehaviour>();
    EXPECT_TRUE(mine->CityInfoText->isActiveAndEnabled());
    collect(mine);
    // Both bounds matter: some labels must survive the thinning and some must not.
    EXPECT_GT(shown.size(), 10u);
    EXPECT_LT(shown.size(), 400u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (const Rect& h : hud) {
            EXPECT_FALSE(Overlap(shown[i].first, h)) << shown[i].second->text;
        }
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            EXPECT_FALSE(Overlap(shown[i].first, shown[j].first))
                << shown[i].second->text << " / " << shown[j].second->text;
        }
    }
}

}  // namespace
}  // namespace lumera::testing
