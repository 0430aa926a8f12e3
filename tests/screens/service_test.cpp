// The screens on the real player store against the local service: what a tap buys is what the
// service holds once the game loads again, and a refused purchase leaves the service as it was.

#include <gtest/gtest.h>

#include "engine/ui/controls.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "rules/catalogs/buildings_catalog.h"
#include "screen_bed.h"
#include "screens/army/army.h"
#include "screens/game_screens.h"
#include "screens/widgets/screen_kit.h"
#include "state/state_bed.h"

namespace lumera::testing {
namespace {

// Puts the game screens on a running StateBed, so that taps act on its real store. Panels and
// dialogs go through the fake manager held here, apart from the bed's own manager. Make it once
// the main game is entered, since the support functions are looked up in the scene and used at
// once. The tests let it go before Reload, so its raw pointers are not used after the game loads
// again.
struct ScreensOnTheStore {
    explicit ScreensOnTheStore(StateBed& bed) : bed(bed) {
        // The order matters: the manager takes the pictures, and the screens take the manager and
        // the support functions, so the screens are built last.
        bed.engine().InstallUi(std::make_unique<ui::UiSystem>(bed.engine()));
        pictures = std::make_unique<IndexPictures>(bed.engine().assets());
        GameObject* holder = bed.engine().scene()->CreateObject("ScreenSwitch");
        manager = holder->AddComponent<FakeScreenManager>(*pictures);
        support = SupportFunctions::Find(*bed.engine().scene());
        screens::BuildGameScreens(*bed.engine().scene(), {bed.info(), *manager, *support});
    }
    // A failed tap ends only this helper, not the test that called it, so later checks still run.
    // The callback lets TapControl move the game on by a sixtieth of a second.
    void Tap(const std::string& name, GameObject* within = nullptr) {
        ASSERT_TRUE(TapControl(bed.engine(), name, within, [this] { bed.RunSeconds(1.0 / 60); }))
            << name;
    }
    // BuyButton is looked for inside the named card, because other cards have a button of the same
    // name.
    void Shop(UIShopPanels tab, const std::string& card) {
        manager->OpenPanel(UIScreenType::ShopCanvas);
        manager->OpenShopPanel(tab);
        bed.RunSeconds(0.1);
        Tap("BuyButton", screens::FindObject(*manager->screens.at(UIScreenType::ShopCanvas), card));
    }
    StateBed& bed;
    std::unique_ptr<IndexPictures> pictures;
    FakeScreenManager* manager = nullptr;
    SupportFunctions* support = nullptr;
};

TEST(ScreensOnTheService, PurchasesReachTheServiceAndRefusalsLeaveItAlone) {
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    bed.EnterMainGame();
    // A new player starts with nothing; give this one enough for the mine and one pack.
    bed.info().ModifyUserResources(1000, 0, 500, 0, {});
    bed.Settle();
    // Balances are read once the grant has settled, so the sums at the end measure the purchases
    // alone.
    const double cash = bed.info().Cash;
    const int gems = bed.info().Gems;
    ASSERT_GE(cash, 150);
    ASSERT_GE(gems, 10);
    {
        ScreensOnTheStore screens(bed);
        // A gold mine, paid in gold.
        screens.Shop(UIShopPanels::BuildingsPanel, "Buy4GoldMine");
        ASSERT_TRUE(screens.manager->dialogShown);
        screens.manager->Confirm();
        bed.Settle();
        // A pack of 5000 gold for 10 gems.
        screens.Shop(UIShopPanels::ResourcesPanel, "Gold5000");
        ASSERT_TRUE(screens.manager->dialogShown);
        EXPECT_EQ(screens.manager->dialogText, "Pruchase 5000gold for 10 gems?");
        screens.manager->Confirm();
        bed.Settle();
        // 800000 gold for 1000 gems is more than the player's 490 gems: refused, nothing sent.
        screens.Shop(UIShopPanels::ResourcesPanel, "Gold800000");
        // The flag was true for the pack before, so this also relies on it having been cleared
        // since. The warning is looked for in the bed's manager, not in the one that shows the
        // dialogs.
        EXPECT_FALSE(screens.manager->dialogShown);
        EXPECT_TRUE(bed.manager().Saw("warn Not enough Gems!"));
        // Gives anything sent in spite of the refusal time to arrive, so that the reload would
        // show it.
        bed.Settle();
    }
    ASSERT_TRUE(bed.Reload());
    // From 1000 cash the mine takes 150 and the pack adds 5000, which makes 5850; of 500 gems, 490
    // remain.
    EXPECT_EQ(bed.info().Cash, cash - 150 + 5000);
    EXPECT_EQ(bed.info().Gems, gems - 10);
    ASSERT_TRUE(bed.info().PurchasedBuildings.contains("4GoldMine"));
    EXPECT_EQ(bed.info().PurchasedBuildings["4GoldMine"].size(), 1u);
}

TEST(ScreensOnTheService, AShieldBoughtAndPutOnACityShowsItsCountdownAndReachesTheService) {
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    bed.EnterMainGame();
    bed.info().ModifyUserResources(0, 0, 100, 0, {});
    bed.info().SetTutorialProgress(26, {});
    bed.Settle();
    CityPtr city = bed.MakeCity("c1", 40, -3);
    ASSERT_TRUE(city);
    // The shield a new city gets runs out first.
    bed.RunSeconds(62);
    bed.Settle();
    ASSERT_FALSE(city->ShieldActive);
    // Read after the city is made and its first shield has run out, so only the 40 gem purchase
    // lies between this and the final check.
    const int gems = bed.info().Gems;
    {
        ScreensOnTheStore screens(bed);
        screens.Shop(UIShopPanels::ShieldsPanel, "Buy1DayShield");
        ASSERT_TRUE(screens.manager->dialogShown);
        EXPECT_EQ(screens.manager->dialogText, "Pruchase 1 day shield for 40 gems?");
        screens.manager->Confirm();
        bed.Settle();
        // Buying only adds a shield to the player's stock. The tap on the town hall's panel below
        // spends it, so the count is 0 after the reload.
        ASSERT_EQ(bed.info().OneDayShields, 1);
        screens.manager->CloseALlPanels();
        // The selection is set before the panel opens, because the specifications screen chooses
        // which of its panels to show by the selected building.
        screens.manager->selected = bed.info().FindBuilding("c1-hall");
        screens.manager->OpenPanel(UIScreenType::SpecsCanvas);
        bed.RunSeconds(0.1);
        GameObject* panel = screens.manager->specsPanels.at(UISpecsPanels::UserTownHallPanel);
        screens.Tap("DayShieldButton", panel);
        ASSERT_TRUE(screens.manager->dialogShown);
        screens.manager->Confirm();
        // The store puts the shield on the city at the end of the frame; the panel shows it then.
        bed.RunSeconds(0.1);
        EXPECT_TRUE(screens::FindObject(*panel, "hasShieldPart")->activeInHierarchy());
        EXPECT_FALSE(screens::FindObject(*panel, "noShieldPart")->activeInHierarchy());
        const std::string left = screens::FindPart<ui::Label>(*panel, "shieldRemainingText")->text;
        // Only a moment has passed, so the text is either the full day or begins with 23h59m;
        // rfind at position 0 tests just the beginning.
        EXPECT_TRUE(left == "1d0h0s" || left.rfind("23h59m", 0) == 0) << left;
        bed.Settle();
    }
    ASSERT_TRUE(bed.Reload());
    EXPECT_EQ(bed.info().Gems, gems - 40);
    EXPECT_EQ(bed.info().OneDayShields, 0);
    ASSERT_TRUE(bed.info().CitiesShield.contains("c1"));
    // A day is 86400 seconds, so this allows up to 400 of them to have passed.
    EXPECT_GT(bed.info().CitiesShield["c1"].first, 86000);
}

TEST(ScreensOnTheService, UpgradesNicknamesCountriesUnitsAndQuestsReachTheService) {
    StateBed bed;
    ASSERT_TRUE(bed.Launch());
    bed.EnterMainGame();
    bed.info().ModifyUserResources(100000, 100000, 500, 0, {});
    bed.info().AddReduceUnit("ASoldier", 7, {});
    bed.info().SetTutorialProgress(26, {});  // a player past the tutorial
    bed.Settle();
    CityPtr city = bed.MakeCity("c1", 40, -3);
    ASSERT_TRUE(city);
    const double cash = bed.info().Cash;
    const double oil = bed.info().Oil;
    const int gems = bed.info().Gems;
    // Stays empty when the player has no active quest; the swap and its check are then skipped.
    const std::string firstQuest =
        bed.info().ActiveQuests.empty() ? "" : bed.info().ActiveQuests.begin()->first;
    const auto* hall = BuildingsCatalog::Find("1TownHall");
    const CostClass cost = *hall->UpgradeCosts.get(1);
    // Kept outside the block because the final gem sum needs it after the screens are gone. It
    // stays 0 when no quest is swapped.
    int questCost = 0;
    {
        ScreensOnTheStore screens(bed);
        // The town hall's upgrade, from its panel.
        screens.manager->selected = bed.info().FindBuilding("c1-hall");
        ASSERT_TRUE(screens.manager->selected);
        screens.manager->OpenPanel(UIScreenType::SpecsCanvas);
        bed.RunSeconds(0.1);
        screens.Tap("UpgradeButton",
                    screens.manager->specsPanels.at(UISpecsPanels::UserTownHallPanel));
        ASSERT_TRUE(screens.manager->dialogShown);
        screens.manager->Confirm();
        bed.Settle();
        // A new nickname, typed on the keyboard.
        screens.manager->OpenPanel(UIScreenType::InfoCanvas);
        bed.RunSeconds(0.1);
        screens.Tap("ChangeNicknameButton");
        ui::KeyboardPtr keyboard = bed.engine().ui().keyboard();
        ASSERT_TRUE(keyboard);
        // The # is not kept: the nickname expected after the reload is Zoë.
        keyboard->SetText("Zoë#");
        keyboard->Done();
        bed.Settle();
        // A new country, picked from the list the settings open.
        screens.Tap("countryList");
        screens.Tap("Japan");
        bed.Settle();
        // Three of seven soldiers deleted from their card.
        screens.manager->OpenCloseUnitDetailsScreen(true, "ASoldier");
        GameObject* card = screens.manager->singles.at(ScreenManager::Single::UnitCard);
        // Half of seven is 3.5, which counts as 3, so four soldiers remain. The recount is called
        // directly so that the card's number follows the slider before the tap.
        screens::FindPart<ui::Slider>(*card, "deleteUnitsSlider")->SetValue(0.5f);
        card->GetComponent<UnitDetailsCanvasBehaviour>()->RecalculateDeleteUnitsCount();
        bed.RunSeconds(0.1);
        screens.Tap("DeleteUnitsButton");
        ASSERT_TRUE(screens.manager->dialogShown);
        screens.manager->Confirm();
        bed.Settle();
        screens.manager->OpenCloseUnitDetailsScreen(false, "");
        // A quest swapped for gems.
        if (!firstQuest.empty()) {
            questCost = screens.support->cancelQuestGemCost();
            screens.manager->OpenPanel(UIScreenType::QuestsCanvas);
            bed.RunSeconds(0.1);
            screens.Tap(
                "cancelQuestButton",
                screens::FindObject(*screens.manager->screens.at(UIScreenType::QuestsCanvas),
                                    "Quest" + firstQuest));
            ASSERT_TRUE(screens.manager->dialogShown);
            screens.manager->Confirm();
            bed.Settle();
        }
    }
    ASSERT_TRUE(bed.Reload());
    GameInfo& after = bed.info();
    // These exact sums also show that the new nickname, the new country and the deleted soldiers
    // neither cost nor gave back anything.
    EXPECT_EQ(after.Cash, cash - cost.CoinAmount);
    EXPECT_EQ(after.Oil, oil - cost.ElixirAmount);
    EXPECT_EQ(after.Gems, gems - cost.GemAmount - questCost);
    EXPECT_TRUE(after.UpgradingBuildings.contains("c1-hall"));
    EXPECT_EQ(after.UserNickname, "Zoë");
    EXPECT_EQ(after.CurrentCountry, "Japan");
    ASSERT_TRUE(after.UserUnits.contains("ASoldier"));
    EXPECT_EQ(after.UserUnits["ASoldier"]->UnitAmount, 4);
    if (!firstQuest.empty()) {
        EXPECT_FALSE(after.ActiveQuests.contains(firstQuest));
    }
}

}  // namespace
}  // namespace lumera::testing
