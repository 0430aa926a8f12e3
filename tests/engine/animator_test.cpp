/*
 * Steps an Animator through a looping idle clip and a one-shot attack that move the same
 * grandchild, found by its path "body/arm". Position keys are offsets from the object's rest
 * position, and a state's effect is undone when another takes over.
 */
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine_fixture.h"

namespace lumera::testing {
namespace {

using ::testing::ElementsAre;

TEST_F(EngineTest, AnimatorPlaysTheLatestTrueStateAndRaisesItsEvents) {
    auto j = MakeJournal();
    GameObject* unit = Make("unit");
    GameObject* arm = Make("arm", Make("body", unit));
    arm->transform().localPosition = {1, 2, 0};
    auto* anim = unit->AddComponent<Animator>();
    unit->AddComponent<Recorder>(j, "unit");

    auto idle = std::make_shared<AnimationClip>();
    idle->name = "Idle";
    idle->length = 1;
    idle->tracks["body/arm"] = {Keyframe{0, {0, 0}}, Keyframe{1, {0, 1}}};
    auto attack = std::make_shared<AnimationClip>();
    attack->name = "Attack";
    attack->length = 0.5;
    attack->loop = false;
    attack->tracks["body/arm"] = {Keyframe{0, {0, 0}, 0}, Keyframe{0.5, {0, 0}, 90}};
    attack->events = {{0.25, "Hit"}};
    anim->states = {{"Idle", idle}, {"Attack", attack}};
    anim->defaultState = "Idle";

    // The first step shows time 0, so 31 steps reach 30/60 s: the offset of 0.5 on a rest height
    // of 2 gives 2.5.
    Steps(31);  // half a second into the idle loop
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_NEAR(arm->transform().localPosition.y, 2.5, 1e-9);

    anim->SetBool("Run", true);  // no clip: the latest state with one plays
    anim->SetBool("Attack", true);
    j->clear();
    // Attack lasts 30 frames, so 40 run past its end and the clip holds its last key.
    Steps(40);
    EXPECT_EQ(anim->currentState(), "Attack");
    EXPECT_NEAR(arm->transform().localRotation, 90, 1e-9);
    EXPECT_NEAR(arm->transform().localPosition.y, 2, 1e-9);  // idle's offset undone
    std::vector<std::string> events;
    for (const auto& line : *j) {
        if (line.rfind("unit.Event:", 0) == 0) {
            events.push_back(line);
        }
    }
    // The clip lists only "Hit"; "End" comes from the Animator itself.
    EXPECT_THAT(events, ElementsAre("unit.Event:Hit", "unit.Event:End"));

    anim->SetBool("Attack", false);
    engine.Step();
    EXPECT_EQ(anim->currentState(), "Idle");
    EXPECT_NEAR(arm->transform().localRotation, 0, 1e-9);
}

}  // namespace
}  // namespace lumera::testing
