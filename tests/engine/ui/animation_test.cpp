// An interface animation at its own rate of pictures: it moves only at its steps, and the
// interface is drawn again only then.

#include "engine/ui/animation.h"

#include "engine/ui/label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui_fixture.h"

namespace lumera::ui::testing {
namespace {

using namespace tree;

class SteppedAnimationTest : public UiTest {
  protected:
    SteppedAnimationTest() {
        GameObject* root = Layer("Root");
        wheel = Add(root, Panel("Wheel").Center(100, 100).Pivot({0.5, 0.5}));
        turn = wheel->AddComponent<Turning>(-24.0, 12.0);
        Step(2);
    }
    // Runs frames; gives how many of them drew anything.
    int DrawnFrames(int frames) {
        int drawn = 0;
        for (int i = 0; i < frames; ++i) {
            const std::size_t before = device().calls.size();
            Step();
            drawn += device().calls.size() != before ? 1 : 0;
        }
        return drawn;
    }
    double Angle() const { return wheel->transform().localRotation; }

    GameObject* wheel = nullptr;
    Turning* turn = nullptr;
};

TEST_F(SteppedAnimationTest, ATurnMovesAndIsDrawnOnlyAtItsSteps) {
    const double start = Angle();
    // Two seconds at 12 pictures a second: 24 pictures in 120 frames, 2 degrees apart.
    EXPECT_EQ(DrawnFrames(120), 24);
    EXPECT_NEAR(Angle() - start, -48, 1e-9);
    EXPECT_NEAR(std::remainder(Angle(), 2), 0, 1e-9);
    // Five frames make a step: in ten frames the angle moves twice, and holds between.
    std::vector<double> angles{Angle()};
    int moves = 0;
    for (int i = 0; i < 10; ++i) {
        Step();
        moves += Angle() != angles.back() ? 1 : 0;
        angles.push_back(Angle());
    }
    EXPECT_EQ(moves, 2) << ::testing::PrintToString(angles);
}

TEST_F(SteppedAnimationTest, StoppedItStandsStillAndRestartedItShowsItsFirstPicture) {
    Step(30);
    turn->SetEnabled(false);
    const double stopped = Angle();
    EXPECT_NE(stopped, 0);
    EXPECT_EQ(DrawnFrames(60), 0);
    EXPECT_EQ(Angle(), stopped);

    turn->from = 90;
    turn->Restart();
    EXPECT_EQ(Angle(), 90);
    turn->SetEnabled(true);
    Step(5);
    EXPECT_NEAR(Angle(), 88, 1e-9);
}

TEST_F(SteppedAnimationTest, APulseFadesItsTextsBetweenItsOpacitiesAtItsSteps) {
    GameObject* hint = Add(Layer("Hint"), Text("Hint", "Touch the screen").Center(300, 40));
    auto* label = hint->GetComponent<Label>();
    hint->AddComponent<Pulsing>(0.4f, 1.0f, 2.0, 10.0);
    Step();
    EXPECT_FLOAT_EQ(label->color.a, 1.0f);
    float lowest = 1, highest = 0;
    int changes = 0;
    for (int i = 0; i < 120; ++i) {
        const float before = label->color.a;
        Step();
        changes += label->color.a != before ? 1 : 0;
        lowest = std::min(lowest, label->color.a);
        highest = std::max(highest, label->color.a);
    }
    // Two periods at ten pictures a second, reaching both ends.
    EXPECT_EQ(changes, 20);
    EXPECT_FLOAT_EQ(lowest, 0.4f);
    EXPECT_FLOAT_EQ(highest, 1.0f);
}

}  // namespace
}  // namespace lumera::ui::testing
