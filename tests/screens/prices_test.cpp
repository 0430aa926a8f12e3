// Prices the player cannot pay show so before the tap, and follow the player's resources as they
// change; a tap on one still gives the shortage's warning. Tapped on the screens' own controls as
// a player would. The screens with prices and prizes are saved as screenshots at both window sizes
// (LUMERA_SHOTS names the folder; otherwise they are drawn and nothing is kept).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_audit.h"
#include "engine/ui/theme.h"
#include "screen_bed.h"
#include "screen_samples.h"
#include "screens/widgets/screen_kit.h"

namespace lumera::testing {
namespace {

namespace fs = std::filesystem;
namespace theme = ui::theme;
using screens::FindObject;
using screens::FindPart;

// How a price control looks: its amount's colour and its face's, and the watch's verdict.
struct Look {
    bool shownShort = false;  // amount in the short red on the dimmed face
    bool shownPayable = false;
    std::string amount;
};

Look LookOf(GameObject* control) {
    Look look;
    if (control == nullptr) {
        ADD_FAILURE() << "no such control";
        return look;
    }
    auto* watch = control->GetComponent<screens::PriceWatch>();
    auto* face = control->GetComponent<ui::Image>();
    std::vector<ui::Label*> labels = control->GetComponentsInChildren<ui::Label>(true);
    if (watch == nullptr || face == nullptr || labels.empty()) {
        ADD_FAILURE() << control->name << " has no watched price";
        return look;
    }
    const ui::Label* amount = labels.front();
    look.amount = amount->text;
    look.shownShort =
        amount->color == theme::kShortText && face->color == theme::kShortFace && !watch->payable();
    look.shownPayable =
        amount->color != theme::kShortText && face->color != theme::kShortFace && watch->payable();
    return look;
}

class Prices : public ::testing::Test {
  public:
    void Start(bool full) {
        bed = std::make_unique<ScreenBed>(1280, 640);
        FillSamples(*bed, full);
        bed->player.cash = 100000;
        bed->player.oil = 100000;
        bed->BuildAllScreens();
    }
    GameObject* Screen(UIScreenType s) { return bed->manager->screens.at(s); }
    GameObject* Control(UIScreenType s, const std::string& part, const std::string& name) {
        GameObject* p = FindObject(*Screen(s), part);
        return p != nullptr ? FindObject(*p, name) : nullptr;
    }
    void Tap(const std::string& control, GameObject* within = nullptr) {
        ASSERT_TRUE(bed->Tap(control, within)) << control << " is not reachable";
    }
    std::unique_ptr<ScreenBed> bed;
};

// In the shop's resources tab with 50 gems, the 10-gem pack is payable and the 100-gem one is
// short; its tap warns and opens nothing. With 150 gems both are payable; buying the 100-gem pack
// leaves 50, and the pack shows short again.
TEST_F(Prices, AShopCardShowsWhetherThePlayerCanPayAndFollowsTheGems) {
    Start(false);
    bed->player.gems = 50;
    bed->manager->OpenPanel(UIScreenType::ShopCanvas);
    bed->Frames(1);
    Tap("ResourcesTab");
    bed->Frames(1);
    auto card = [this](const char* name) {
        return Control(UIScreenType::ShopCanvas, name, "BuyButton");
    };
    EXPECT_TRUE(LookOf(card("Gold5000")).shownPayable);
    EXPECT_TRUE(LookOf(card("Oil5000")).shownPayable);
    EXPECT_TRUE(LookOf(card("Gold60000")).shownShort);
    EXPECT_TRUE(LookOf(card("Oil800000")).shownShort);

    Tap("BuyButton", FindObject(*Screen(UIScreenType::ShopCanvas), "Gold60000"));
    EXPECT_EQ(bed->manager->warnings, std::vector<std::string>{"Not enough Gems!"});
    EXPECT_FALSE(bed->manager->dialogShown);

    bed->player.gems = 150;
    bed->Frames(1);
    EXPECT_TRUE(LookOf(card("Gold60000")).shownPayable);
    EXPECT_TRUE(LookOf(card("Oil800000")).shownShort);

    Tap("BuyButton", FindObject(*Screen(UIScreenType::ShopCanvas), "Gold60000"));
    ASSERT_TRUE(bed->manager->dialogShown);
    bed->manager->Confirm();
    bed->Frames(1);
    EXPECT_EQ(bed->player.gems, 50);
    EXPECT_TRUE(LookOf(card("Gold60000")).shownShort);
    EXPECT_TRUE(LookOf(card("Gold5000")).shownPayable);
}

// A building card priced in gold follows the gold, and the next city's price the gold it asks.
TEST_F(Prices, BuildingAndCityCardsFollowTheGold) {
    Start(false);
    bed->player.cash = 0;
    bed->manager->OpenPanel(UIScreenType::ShopCanvas);
    bed->Frames(1);
    GameObject* tower = Control(UIScreenType::ShopCanvas, "Buy11TowerAOE", "BuyButton");
    EXPECT_TRUE(LookOf(tower).shownShort);
    Tap("BuyButton", FindObject(*Screen(UIScreenType::ShopCanvas), "Buy11TowerAOE"));
    EXPECT_EQ(bed->manager->warnings, std::vector<std::string>{"Not enough Gold!"});
    bed->player.cash = 1e9;
    bed->Frames(1);
    EXPECT_TRUE(LookOf(tower).shownPayable);

    Tap("CitiesTab");
    bed->Frames(1);
    GameObject* city = FindObject(*Screen(UIScreenType::ShopCanvas), "BuyCityButton");
    ASSERT_NE(LookOf(city).amount, "0") << "the sample player owns a city, so the next costs gold";
    EXPECT_TRUE(LookOf(city).shownPayable);
    bed->player.cash = 0;
    bed->Frames(1);
    EXPECT_TRUE(LookOf(city).shownShort);
}

// A quest's swap button and a running upgrade's finish button name what they do and follow the
// gems against the price they show, the finish button as its countdown rewrites it.
TEST_F(Prices, SwapAndFinishButtonsNameTheirActionAndFollowTheGems) {
    Start(true);
    bed->manager->OpenPanel(UIScreenType::QuestsCanvas);
    bed->Frames(3);
    GameObject* swap = FindObject(*Screen(UIScreenType::QuestsCanvas), "cancelQuestButton");
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(FindPart<ui::Label>(*swap, "Word")->text, "Swap");
    const int cost = std::stoi(LookOf(swap).amount);
    bed->player.gems = cost - 1;
    bed->Frames(1);
    EXPECT_TRUE(LookOf(swap).shownShort);
    Tap("cancelQuestButton");
    EXPECT_EQ(bed->manager->warnings, std::vector<std::string>{"Not enough Gems!"});
    EXPECT_FALSE(bed->manager->dialogShown);
    bed->player.gems = cost;
    bed->Frames(1);
    EXPECT_TRUE(LookOf(swap).shownPayable);
    bed->manager->CloseALlPanels();

    bed->manager->selected = FindSampleBuilding(*bed, "mine-1");
    bed->manager->OpenPanel(UIScreenType::SpecsCanvas);
    bed->Frames(3);
    GameObject* finish =
        FindObject(*Screen(UIScreenType::SpecsCanvas), "FinishUpgradeWithGemsButton");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(FindPart<ui::Label>(*finish, "Word")->text, "Finish");
    const int price = std::stoi(LookOf(finish).amount);
    ASSERT_GT(price, 1);
    bed->player.gems = price - 1;
    bed->Frames(1);
    EXPECT_TRUE(LookOf(finish).shownShort);
    bed->player.gems = price;
    bed->Frames(1);
    EXPECT_TRUE(LookOf(finish).shownPayable);
    // As the countdown runs the price falls below what the player held short of.
    bed->player.gems = price - 1;
    bed->player.upgrading["mine-1"].first -= 3600;
    bed->Seconds(1.5);
    EXPECT_LT(std::stoi(LookOf(finish).amount), price);
    EXPECT_TRUE(LookOf(finish).shownPayable);
}

// The upgrade's price and the price of an attack show in the short red
// while the player holds less, and return to their colour once the player can pay.
TEST_F(Prices, UpgradeAndAttackPricesFollowWhatThePlayerHolds) {
    Start(false);  // the rival's city lies below the player's level, so an attack has a price
    struct Row {
        const char* building;
        const char* price;
    };
    for (const Row& row :
         {Row{"hall-1", "upgradeCostText"}, Row{"enemy-hall", "attackingCostText"}}) {
        SCOPED_TRACE(row.building);
        bed->manager->selected = FindSampleBuilding(*bed, row.building);
        bed->manager->OpenPanel(UIScreenType::SpecsCanvas);
        bed->Frames(3);
        std::vector<ui::Label*> shown;
        for (ui::Label* l :
             Screen(UIScreenType::SpecsCanvas)->GetComponentsInChildren<ui::Label>(false)) {
            if (l->gameObject()->name == row.price && l->gameObject()->activeInHierarchy()) {
                shown.push_back(l);
            }
        }
        ASSERT_EQ(shown.size(), 1U);
        ASSERT_GT(std::stoi(shown[0]->text), 0);
        bed->player.cash = bed->player.oil = 0;
        bed->player.gems = 0;
        bed->Frames(1);
        EXPECT_EQ(shown[0]->color, theme::kShortText);
        bed->player.cash = bed->player.oil = 10000000;
        bed->player.gems = 1000000;
        bed->Frames(1);
        EXPECT_NE(shown[0]->color, theme::kShortText);
        bed->manager->CloseALlPanels();
        bed->Frames(1);
    }
}

// The daily spin, once claimable, shows that it waits: the ready mark on its button and its wheel
// turning, while it can be seen. Claimed, both stop with the countdown.
TEST_F(Prices, TheDailySpinShowsWhileItWaitsToBeClaimed) {
    Start(false);
    bed->player.dailyPrize = 0;
    bed->manager->OpenPanel(UIScreenType::PrizesCanvas);
    bed->Frames(2);
    GameObject* screen = Screen(UIScreenType::PrizesCanvas);
    GameObject* mark = FindObject(*screen, "dailyReadyMark");
    GameObject* wheel = FindObject(*screen, "WheelPicture");
    ASSERT_NE(mark, nullptr);
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(mark->activeInHierarchy());
    const double angle = wheel->transform().localRotation;
    bed->Frames(30);
    EXPECT_NE(wheel->transform().localRotation, angle) << "the waiting wheel stands still";
    // Under the prize wheel's screen (a video's spin) it waits unseen, still; it turns again
    // once that screen closes.
    bed->manager->OpenCLosePrizeWheel(true);
    bed->Frames(2);
    const double covered = wheel->transform().localRotation;
    bed->Frames(30);
    EXPECT_EQ(wheel->transform().localRotation, covered);
    bed->manager->OpenCLosePrizeWheel(false);
    bed->Frames(30);
    EXPECT_NE(wheel->transform().localRotation, covered);

    Tap("dailyPRizeButton");
    EXPECT_TRUE(bed->player.Called("ClaimDailyPrizeReward"));
    bed->Frames(2);
    EXPECT_FALSE(mark->activeInHierarchy());
    const double claimed = wheel->transform().localRotation;
    bed->Frames(30);
    EXPECT_EQ(wheel->transform().localRotation, claimed);
}

// The screens with prices and prizes, at both window sizes, with nothing cut.
class PriceShots : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PriceShots, PricesAndPrizesAreDrawnWhole) {
    const char* env = std::getenv("LUMERA_SHOTS");
    const auto [w, h] = GetParam();
    struct Case {
        const char* name;
        std::function<void(ScreenBed&)> open;
    };
    const Case cases[] = {
        {"wheel",
         [](ScreenBed& bed) {
             bed.manager->OpenCLosePrizeWheel(true);
             bed.Frames(20);
         }},
        {"daily_spin_waiting",
         [](ScreenBed& bed) {
             bed.player.dailyPrize = 0;
             bed.manager->OpenPanel(UIScreenType::PrizesCanvas);
             bed.Frames(30);
         }},
        {"gem_packs",
         [](ScreenBed& bed) {
             bed.player.gems = 50;
             bed.manager->OpenPanel(UIScreenType::ShopCanvas);
             bed.Frames(1);
             bed.Tap("ResourcesTab");
         }},
        {"shop_buildings",
         [](ScreenBed& bed) {
             bed.player.cash = 160;
             bed.manager->OpenPanel(UIScreenType::ShopCanvas);
         }},
        {"quest_rows",
         [](ScreenBed& bed) {
             bed.player.gems = 0;
             bed.manager->OpenPanel(UIScreenType::QuestsCanvas);
         }},
        {"finish_with_gems",
         [](ScreenBed& bed) {
             bed.player.gems = 100;
             bed.manager->selected = FindSampleBuilding(bed, "mine-1");
             bed.manager->OpenPanel(UIScreenType::SpecsCanvas);
         }},
        {"finish_production",
         [](ScreenBed& bed) {
             bed.manager->selected = FindSampleBuilding(bed, "hall-1");
             bed.manager->OpenPanel(UIScreenType::SpecsCanvas);
         }},
    };
    for (const Case& c : cases) {
        ScreenBed bed(w, h);
        FillSamples(bed, true);
        bed.player.cash = 100000;
        bed.player.oil = 100000;
        bed.player.gems = 500;
        bed.BuildAllScreens();
        c.open(bed);
        bed.Frames(3);
        const std::string file = std::string(c.name) + "_" + std::to_string(w) + ".png";
        if (env != nullptr) {
            fs::create_directories(env);
            bed.Shot((fs::path(env) / file).string());
        }
        EXPECT_EQ(ui::LayoutFaults(bed.engine->ui()), std::vector<std::string>{}) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PriceShots,
                         ::testing::Values(std::pair{1280, 640}, std::pair{1920, 1080}));

}  // namespace
}  // namespace lumera::testing
