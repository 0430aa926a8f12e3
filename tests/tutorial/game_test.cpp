// The tutorial in the real main scene: over the player's store on the local service, the
// main-scene manager and its HUD.

#include <gtest/gtest.h>

#include <filesystem>

#include "../state/state_bed.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "map/main_game.h"
#include "map/tarvo_game_manager.h"
#include "rules/support_functions.h"
#include "state/game_info.h"
#include "tutorial/attach_tutorial.h"
#include "tutorial/tutorial_behaviour.h"

namespace lumera::testing {
namespace {

TEST(TutorialInTheGame, ANewPlayerNamesThemselvesAndTheHandGoesToTheShopButton) {
    // The working directory belongs to the whole process and is not put back afterwards.
    std::filesystem::current_path(std::string(LUMERA_SOURCE_DIR) + "/assets");
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    // This bed has no loader, so the main-game object has to be shown by hand.
    bed.EnterMainGame();
    GameInfo& info = bed.info();
    std::string error;
    TarvoGameManager* manager =
        BuildMainGame(*bed.engine().scene(), info, *info.support(), {}, nullptr, error);
    ASSERT_NE(manager, nullptr) << error;
    TutorialBehaviour* tutorial =
        AttachTutorial(*bed.engine().scene(), *manager, info, {"France", "Kenya"});
    bed.RunSeconds(0.5);
    ASSERT_TRUE(tutorial->nicknameForm()->activeInHierarchy());
    tutorial->nicknameField()->SetText("Smoke");
    // Kenya is second in the list given to AttachTutorial yet has value 2, so the countries count
    // from 1 here. No change callback fires; the value is picked up by the submit below.
    tutorial->countryChoice()->SetValueWithoutNotify(2);
    tutorial->SelectUsernameAndCountry();
    // Submitting takes frames to finish, so this waits up to 30 game seconds. A value of 1 is not
    // the end of the tutorial: step 1 is running below.
    ASSERT_TRUE(bed.RunUntil([&] { return info.tutorialCompleted == 1; }));
    bed.RunSeconds(0.5);
    EXPECT_EQ(info.UserNickname, "Smoke");
    EXPECT_EQ(info.CurrentCountry, "Kenya");
    EXPECT_EQ(tutorial->runningStep(), 1);
    EXPECT_EQ(tutorial->bubbleText(),
              "This is the shop button, click it to purchase your initial city.");
    const auto tip = tutorial->Fingertip();
    ASSERT_TRUE(tip);
    GameObject* shop = bed.engine().scene()->Find("ShopButton");
    ASSERT_NE(shop, nullptr);
    // The rectangle comes from the HUD's own button, so moving the button in the layout does not
    // break the check.
    const Rect r = ui::RectOf(shop)->rect();
    EXPECT_TRUE(r.Contains(tip->x, tip->y));
}

}  // namespace
}  // namespace lumera::testing
