/*
 * Runs the rewards screen, with its battery of video charges and its daily spin, and the prize
 * wheel that both kinds of spin open. RewardsScreen and PrizeWheel build the object trees and hand
 * the collected control pointers to the two behaviours. Enabling the rewards behaviour starts
 * named routines that refresh its labels each second; OpenSpin stores the kind of spin in the
 * wheel before opening it. Enabling the wheel starts makeSpin, which decides the prizes, waits for
 * a touch, turns the wheel and pays the sector it stops on. endSpin reports the win and leads back
 * to the rewards screen.
 */
#include "screens/rewards/rewards.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/ui/animation.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"
#include "rules/catalogs/units_catalog.h"
#include "rules/support_functions.h"

namespace lumera {

using namespace ui::tree;
using screens::Num;
using screens::SetFill;
using screens::SetText;
using screens::Show;
namespace theme = ui::theme;

namespace {

TextStyle Bold(double size, TextAlign align = TextAlign::Center) {
    TextStyle s = theme::Body();
    s.font = theme::kFontBold;
    s.size = size;
    s.align = align;
    return s;
}

// Falls back to the type key itself when the catalog has no such unit, so the winning text always
// has something to print.
std::string UnitName(const std::string& type) {
    const auto* row = UnitsCatalog::Find(type);
    return row ? row->UnitName : type;
}

}  // namespace

// --- Rewards ---

void RewardsCanvasBehaviour::OnEnable() {
    // Before the game has started no routine runs, and the controls keep what they last showed
    // until the next enable.
    if (!ctx.manager.gameStarted()) {
        return;
    }
    ctx.player.CheckForAvailableVideoAds();
    // Routines are stopped by name before they start, so enabling the screen again does not leave
    // two loops writing the same labels.
    StopRoutine("ActualizeBatteryTimer");
    StartRoutine(ActualizeBatteryTimer(), "ActualizeBatteryTimer");
    StopRoutine("DailyPrizeTImerRoutine");
    // A spin that is already due needs no countdown; otherwise the routine counts down and makes
    // the same call itself when it reaches zero.
    if (ctx.player.DailyPrizeSeconds() <= 0) {
        enableDailyPrizeClaim();
    } else {
        StartRoutine(DailyPrizeTImerRoutine(), "DailyPrizeTImerRoutine");
    }
}

// Polls the player once a second for as long as the routine lives; it has no exit of its own, so
// it ends only by being stopped from outside.
Routine RewardsCanvasBehaviour::ActualizeBatteryTimer() {
    for (;;) {
        const int lives = ctx.player.BatteryCharges();
        SetText(remainingBatteryText, Num(lives) + "/10");
        // Dividing by 10.0 keeps the fraction: 7 charges show as "7/10" and fill 0.7 of the
        // battery, where integer division would give 0.
        SetFill(batteryImageFill, lives / 10.0);
        SetText(batteryTimerText, "Next baterry refill in: \n " +
                                      ctx.support.GetDayHourMinuteSecondFromSeconds(
                                          static_cast<float>(ctx.player.BatteryRefillSeconds())));
        // The video button is offered only while at least one charge is left.
        Show(videoForAdsButton, lives > 0);
        co_await Seconds(1);
    }
}

// Puts the daily panel into its claimable state. DailyPrizeTImerRoutine sets up the opposite
// state, so a control changed here has to be changed back there.
void RewardsCanvasBehaviour::enableDailyPrizeClaim() {
    if (dailyPRizeButton != nullptr) {
        dailyPRizeButton->interactable = true;
    }
    Show(dailyReadyMark, true);
    // Update reads the ready mark shown just above, so calling it now starts the small wheel
    // turning without waiting for the next frame.
    Update();
    SetText(dailyPrizeTimerText, "Claim daily spin");
    if (dailyPrizeTimerText != nullptr) {
        dailyPrizeTimerText->color = theme::kGold;
    }
}

// Locks the daily button and counts down to the next spin. The locked state is set once, before
// the loop; each pass then rewrites only the remaining time.
Routine RewardsCanvasBehaviour::DailyPrizeTImerRoutine() {
    if (dailyPRizeButton != nullptr) {
        dailyPRizeButton->interactable = false;
    }
    // Hiding the mark also keeps the small wheel still: Update turns it only while the mark is
    // active, and would otherwise switch it on again after the lines below.
    Show(dailyReadyMark, false);
    if (dailyPrizeTimerText != nullptr) {
        dailyPrizeTimerText->color = theme::kText;
    }
    if (dailyWheelTurn != nullptr) {
        dailyWheelTurn->SetEnabled(false);
        dailyWheelTurn->Restart();
    }
    for (;;) {
        const int left = ctx.player.DailyPrizeSeconds();
        // The time left is read afresh from the player on each pass rather than counted locally,
        // so a late tick cannot make the countdown drift.
        if (left <= 0) {
            enableDailyPrizeClaim();
            co_return;
        }
        SetText(
            dailyPrizeTimerText,
            ctx.support.GetDayHourMinuteSecondFromSeconds(static_cast<float>(left)) + " remaining");
        co_await Seconds(1);
    }
}

void RewardsCanvasBehaviour::Update() {
    if (dailyWheelTurn != nullptr) {
        // The ready mark shows while the spin can be claimed.
        const bool waits = dailyReadyMark != nullptr && dailyReadyMark->activeSelf();
        // Uses the state in the hierarchy, so a wheel whose parent is hidden does not count as
        // covering the screen. With no wheel linked, nothing covers it.
        const bool covered = wheel && wheel->gameObject()->activeInHierarchy();
        dailyWheelTurn->SetEnabled(waits && !covered);
    }
}

// Opens the wheel for a daily spin when dailyReward is true, as the daily button does, or for a
// video spin when it is false. Either way the spin counts towards SpinRoulette10 as well as the
// quest of its own kind.
void RewardsCanvasBehaviour::OpenSpin(bool dailyReward) {
    std::string quest = "WatchVideoAds10";
    std::string type = "Video";
    if (dailyReward) {
        // The claim has to come before the routine restarts: the routine reads DailyPrizeSeconds
        // and would unlock the button again if that were still zero or less.
        ctx.player.ClaimDailyPrizeReward();
        quest = "CollectDailyRewards10";
        type = "Daily";
        // The countdown has started again: the button behind the wheel must not claim twice.
        StopRoutine("DailyPrizeTImerRoutine");
        StartRoutine(DailyPrizeTImerRoutine(), "DailyPrizeTImerRoutine");
    }
    // The type must be in place before the wheel opens, because makeSpin reads it as it begins and
    // keeps that answer for the whole spin.
    if (wheel) {
        wheel->prizeType = type;
    }
    ctx.support.CheckIfAddPointsToQuests({quest, "SpinRoulette10"}, 1);
    ctx.manager.TurnOffPrizeReward();
    ctx.manager.OpenCLosePrizeWheel(true);
}

// --- Wheel ---

void wheelPrizeBehaviour::OnEnable() {
    // Each enabling begins a new spin. One left over from an earlier opening is stopped first, or
    // both would turn the same wheel and pay out.
    StopRoutine("makeSpin");
    StartRoutine(makeSpin(), "makeSpin");
}

// Brings an angle into one turn. Subtracting the rounded-up number of turns leaves a value above
// -360 and at most 0, and a negative one is raised by 360: -1000 becomes -1000 + 720 = -280, then
// 80. An exact multiple of 360 gives 0.
float wheelPrizeBehaviour::Clamp0360(float eulerAngles) {
    float result = eulerAngles - std::ceil(eulerAngles / 360.0f) * 360.0f;
    if (result < 0) {
        result += 360.0f;
    }
    return result;
}

// Splits the turn into twelve slices of 30 degrees: 80 / 30 rounds down to sector 2. From 330 up
// it is sector 11, which also catches a tiny negative angle that Clamp0360 rounded to exactly 360.
int wheelPrizeBehaviour::GetWinningNumber(float angle) {
    if (angle >= 0 && angle < 330) {
        return static_cast<int>(std::floor(angle / 30.0f));
    }
    return 11;
}

// Draws a base amount and scales it by the spin's modifier, rounding up, so makeSpin must set
// modifier first. A draw of 5 gives 40 with the daily modifier of 8, and 8 with a modifier of 1.5.
int wheelPrizeBehaviour::Amount(int from, int to) {
    return static_cast<int>(
        std::ceil(modifier * static_cast<float>(engine().random().Range(from, to))));
}

// Pays units and appends them to winningText, so the opening words of that text must already be
// set when this runs.
void wheelPrizeBehaviour::Units(int sector, const std::string& type, int amount) {
    SetText(PrizesTexts[sector], "x" + Num(amount));
    ctx.player.AddReduceUnit(type, amount, ctx.support.WebcallResultCheck);
    winningText += Num(amount) + " " + UnitName(type) + "!";
}

Routine wheelPrizeBehaviour::makeSpin() {
    Random& random = engine().random();
    // Set-up.
    WheelImage->transform().localRotation = random.Range(0, 360);
    Show(innerWheel, false);
    GameObject* hint = Hint;
    Show(hint, true);
    // Kept in a local that survives the waits below, so the prizes, the extra gems and the winning
    // text all follow the same kind of spin.
    const bool daily = prizeType == "Daily";
    const ScreenValues& v = ctx.manager.screenValues();
    modifier = daily ? 8.0f : v.RouletteVideoPrizeModifier;
    // At least 1, so that the draw below never gets an upper bound of zero or less. Larger values
    // make a special prize rarer.
    const int odds = std::max(1, v.RouletteWheelVideoPrizeOdds);
    // A daily spin is always special and skips the draw. A video spin draws again for every sector
    // that asks, so one wheel can hold several special prizes or none.
    auto special = [&] { return daily || random.Range(0, odds) == 0; };
    // Chooses between a sector's special and regular prize, shows the matching picture and stores
    // the matching function in slot. Nothing is paid here; the stored function runs only if the
    // wheel stops on that sector.
    auto decide = [&](int sector, GameObject* specialPart, GameObject* regularPart,
                      std::function<void()> specialPrize, std::function<void()> regularPrize,
                      std::function<void()>& slot) {
        const bool s = special();
        Show(specialPart, s);
        Show(regularPart, !s);
        if (s) {
            SetText(PrizesTexts[sector], "x1");
        }
        slot = s ? std::move(specialPrize) : std::move(regularPrize);
    };
    // The prize functions capture just this, not locals of the routine, because they are kept in
    // members that can outlive the routine's frame.
    auto freeCity = [this] {
        auto city = std::make_shared<CityData>(
            NewUnplacedCity(ctx.support.GenerateUniqueID(), ctx.support.GetRandomCityName(),
                            ctx.player.PlayerId(), ctx.player.CityCount()));
        ctx.player.PurchaseCity(city, ctx.support.WebcallResultCheck);
        winningText += "1 City!";
    };
    auto dayShield = [this] {
        ctx.player.PurchaseShield("1DayShield", ctx.support.WebcallResultCheck);
        winningText += "1 One Day Shield!";
    };
    // The regular amounts of sectors 0, 2 and 10 are drawn inside these functions, so at the
    // moment of the award and not during set-up.
    decide(
        0, zeroPrizeSpecial, ZeroPrizeRegular, freeCity,
        [this] { Units(0, "FFemaleSoldier", Amount(5, 10)); }, PrizeZeroReward);
    decide(
        2, twoPriceSpecial, twoPrizeRegular, dayShield,
        [this] { Units(2, "BSwordman", Amount(4, 9)); }, PrizeTwoReward);
    decide(
        10, tenPrizeSpecial, tenPrizeRegular, dayShield,
        [this] { Units(10, "EPlane", Amount(3, 7)); }, PrizeTenReward);
    // Indexed by sector. Entries 0, 2 and 10 stay zero, since those sectors pay through their
    // stored functions. The others are drawn now, so that the label before the spin and the award
    // after it use the same number: a draw of 3000 for sector 4 on a daily spin is shown and paid
    // as 24000.
    int amounts[12] = {};
    const std::pair<int, std::pair<int, int>> fixed[] = {
        {1, {5, 10}},      {3, {2, 4}}, {4, {2500, 4375}}, {5, {3, 7}},      {6, {1, 4}},
        {7, {1250, 2500}}, {8, {1, 3}}, {9, {4, 9}},       {11, {625, 1250}}};
    for (const auto& [sector, range] : fixed) {
        amounts[sector] = Amount(range.first, range.second);
        SetText(PrizesTexts[sector], "x" + Num(amounts[sector]));
    }
    // The pictures are in memory once the screen is built; show the wheel.
    Show(innerWheel, true);
    // Wait for a finger.
    Engine* e = &engine();
    auto touched = [e] { return e->input().touchCount() > 0; };
    co_await Until(touched);
    Show(hint, false);
    ctx.support.PlaySingleAudio("RouletteSpin");
    // The random top speed, in degrees a second, together with the random starting angle decides
    // where the wheel stops; the sector is read from the final angle and not chosen beforehand.
    const float maxSpeed = random.Range(450.0f, 650.0f);
    float speed = 0;
    float timer = 0;
    int phase = 0;
    // Phase 0 speeds up by 600 a second, phase 1 holds for half a second and phase 2 slows by 300
    // a second. A top speed of 600 covers about 300 + 300 + 600 = 1200 degrees in 3.5 seconds.
    // Steps are scaled by the frame time, so the pace does not depend on the frame rate.
    while (phase < 3) {
        const float dt = static_cast<float>(engine().clock().deltaTime());
        // The angle only falls and is not wrapped here, so it usually ends far below zero;
        // Clamp0360 folds it back before the sector is read.
        WheelImage->transform().localRotation -= speed * dt;
        if (phase == 0) {
            speed += 600 * dt;
            if (speed > maxSpeed) {
                phase = 1;
            }
        } else if (phase == 1) {
            timer += dt;
            if (timer > 0.5f) {
                phase = 2;
            }
        } else {
            speed -= 300 * dt;
            // The turn is applied before the speed changes, so a speed that drops below zero ends
            // the loop without ever turning the wheel backwards.
            if (speed <= 0) {
                phase = 3;
            }
        }
        co_await NextFrame();
    }
    co_await Seconds(0.6);
    // Award.
    winningText = daily ? "You have Won 3 gems and " : "You have won ";
    // The three gems come on top of the sector's prize. They are the third argument, as in the
    // gems function below; gold is the first.
    if (daily) {
        ctx.player.ModifyUserResources(0, 0, 3, 0, ctx.support.WebcallResultCheck);
    }
    // A start at 200 degrees and a turn of 1200 end at -1000, which folds to 80 and pays sector 2.
    const int sector =
        GetWinningNumber(Clamp0360(static_cast<float>(WheelImage->transform().localRotation)));
    auto gold = [this](int amount) {
        ctx.player.ModifyUserResources(amount, 0, 0, 0, ctx.support.WebcallResultCheck);
        winningText += Num(amount) + " Gold!";
    };
    auto gems = [this](int amount) {
        ctx.player.ModifyUserResources(0, 0, amount, 0, ctx.support.WebcallResultCheck);
        winningText += Num(amount) + " Gems!";
    };
    // The grouping has to match the pictures that PrizeWheel places: gems on 3, 6 and 8, gold on
    // 4, 7 and 11, units on 1, 5 and 9. Each award appends to winningText, as in "You have Won 3
    // gems and 1 City!".
    switch (sector) {
        case 0:
            PrizeZeroReward();
            break;
        case 1:
            Units(1, "ASoldier", amounts[1]);
            break;
        case 2:
            PrizeTwoReward();
            break;
        case 3:
        case 6:
        case 8:
            gems(amounts[sector]);
            break;
        case 4:
        case 7:
        case 11:
            gold(amounts[sector]);
            break;
        case 5:
            Units(5, "DMech", amounts[5]);
            break;
        case 9:
            Units(9, "CTank", amounts[9]);
            break;
        // Sector 10 is the one value left, as GetWinningNumber returns 0 to 11 and the others have
        // their own cases.
        default:
            PrizeTenReward();
            break;
    }
    endSpin();
}

void wheelPrizeBehaviour::endSpin() {
    ctx.support.PlaySingleAudio("RouletteWin");
    // The callback runs later and closes the wheel itself, so it holds its own copy of the context
    // instead of reaching through this component.
    ScreenContext c = ctx;
    ctx.manager.SendConfirmationScreen(
        true, winningText,
        [c] {
            // Closing comes before opening, so that the rewards screen, named PrizesCanvas, is not
            // shut again by the call that closes the panels.
            c.manager.CloseALlPanels();
            c.manager.OpenCLosePrizeWheel(false);
            c.manager.OpenPanel(UIScreenType::PrizesCanvas);
            c.manager.SendConfirmationScreen(false, "", nullptr, true);
        },
        false);
}

namespace screens {

Node RewardsScreen(ScreenContext ctx) {
    // Captures the context by reference because it is used only while this function runs; the
    // click handlers below are kept longer and copy it.
    auto icon = [&ctx](const char* key) { return ctx.manager.Picture("icons", key); };
    // The Get calls fill this struct, and the Do at the end copies it into the behaviour. Sharing
    // the pointer with that callback keeps the struct alive until then, and a control without its
    // Get leaves its field unset.
    auto parts = std::make_shared<RewardsParts>();
    return ScreenWindow(
               "PrizesCanvas", "Rewards", icon("rewards"), [ctx] { ctx.manager.CloseALlPanels(); },
               {
                   Panel("BatteryPanel", theme::kPanelRaised)
                       .Anchors({0, 0}, {0.5, 1})
                       .Inset(0, 0, 8, 0)
                       .Children({
                           Text("BatteryTitle", "Video rewards", Bold(24))
                               .Do(Strip(16, 36, 12, 12)),
                           // The battery fills from the bottom, a tenth a life.
                           Picture("BatteryFrame", ctx.manager.Picture("ui", "BatteryFrame"))
                               .Corner({0.5, 1}, {0, -64}, {96, 168})
                               .Children({
                                   Box("batteryImageFill")
                                       .Anchors({12.0 / 64, 10.0 / 112}, {52.0 / 64, 94.0 / 112})
                                       .Inset(3, 3, 3, 3)
                                       .Children({
                                           Box("Fill")
                                               .Fill()
                                               .With<ui::Image>([](ui::Image& i) {
                                                   i.color = theme::kGems;
                                                   i.cornerRadius = 4;
                                                   i.type = ui::ImageType::Filled;
                                                   i.fillMethod = ui::FillMethod::Vertical;
                                                   // Starts empty; ActualizeBatteryTimer sets the real
                                                   // level once the screen is enabled.
                                                   i.SetFillAmount(0);
                                               })
                                               .Get(parts->batteryImageFill),
                                       }),
                               }),
                           Text("remainingBatteryText", "0/10", Bold(26))
                               .Do(Strip(240, 36, 12, 12))
                               .Get(parts->remainingBatteryText),
                           Paragraph("batteryTimerText", "", 17)
                               .Do(Strip(280, 52, 40, 40))
                               .Do([](GameObject& go) {
                                   go.GetComponent<ui::Label>()->alignment = TextAlign::Center;
                               })
                               .Get(parts->batteryTimerText),
                           IconTextButton("videoForAdsButton", icon("videoad"), "Watch a video",
                                          theme::kGo)
                               .Do(BottomStrip(16, 60, 80, 80))
                               .Do(OnClick([ctx] { ctx.player.PlayVideoAd("BatteryVideo"); }))
                               .Get(parts->videoForAdsButton),
                       }),
                   Panel("DailyPanel", theme::kPanelRaised)
                       .Anchors({0.5, 0}, {1, 1})
                       .Inset(8, 0, 0, 0)
                       .Children({
                           Text("DailyTitle", "Daily spin", Bold(24)).Do(Strip(16, 36, 12, 12)),
                           Picture("WheelPicture", ctx.manager.Picture("wheel", "Wheel"))
                               .Corner({0.5, 1}, {0, -184}, {240, 240})
                               .Pivot({0.5, 0.5})
                               // A slow turn in steps of 2 degrees, a dozen pictures a
                               // second: the wheel only says that it waits.
                               .Do([](GameObject& go) {
                                   // 24 degrees a second over 12 pictures makes the step of 2
                                   // degrees. It starts switched off, and Update turns it on while
                                   // a spin can be claimed.
                                   go.AddComponent<ui::Turning>(-24.0, 12.0)->SetEnabled(false);
                               })
                               .Get(parts->dailyWheelTurn),
                           Text("dailyPrizeTimerText", "", Bold(22))
                               .Do(Strip(316, 40, 12, 12))
                               .Get(parts->dailyPrizeTimerText),
                           IconTextButton("dailyPRizeButton", icon("rewards"), "Spin", theme::kGo)
                               .Do(BottomStrip(16, 60, 80, 80))
                               .Do(Calls<RewardsCanvasBehaviour>(
                                   [](RewardsCanvasBehaviour& r) { r.OpenSpin(true); }))
                               .Get(parts->dailyPRizeButton)
                               .Children({Picture("dailyReadyMark", icon("prize"))
                                              .Corner({1, 1}, {8, 8}, {32, 32})
                                              .Get(parts->dailyReadyMark)}),
                       }),
               })
        .Do([ctx, parts](GameObject& go) { go.AddComponent<RewardsCanvasBehaviour>(ctx, *parts); })
        .Do(FitsBody({0, DesignBodyHeight()}));
}

Node PrizeWheel(ScreenContext ctx) {
    const double kRadius = 230;
    auto parts = std::make_shared<WheelParts>();
    std::vector<Node> wheel{Picture("WheelArt", ctx.manager.Picture("wheel", "Wheel")).Fill()};
    struct Decoration {
        const char* key;
        int sector;
        GameObject** part;
    };
    // Sectors 0, 2 and 10 get two pictures in the same place, of which decide later shows one. The
    // entries point at the fields inside parts, so Get fills the struct itself and not a copy.
    const Decoration decorations[] = {{"zeroPrizeSpecial", 0, &parts->zeroPrizeSpecial},
                                      {"ZeroPrizeRegular", 0, &parts->ZeroPrizeRegular},
                                      {"twoPriceSpecial", 2, &parts->twoPriceSpecial},
                                      {"twoPrizeRegular", 2, &parts->twoPrizeRegular},
                                      {"tenPrizeSpecial", 10, &parts->tenPrizeSpecial},
                                      {"tenPrizeRegular", 10, &parts->tenPrizeRegular}};
    for (const auto& [key, sector, part] : decorations) {
        // The middle of the sector, measured from the top: sector 2 lies at 75 degrees, the middle
        // of the 60 to 90 range that GetWinningNumber maps to 2. Sine gives x and cosine y, so its
        // picture sits about 124 right of the centre and 33 above it. This formula and
        // GetWinningNumber must change together.
        const double a = (30.0 * sector + 15) * 3.14159265358979 / 180;
        wheel.push_back(Picture(key, ctx.manager.Picture("wheel", key))
                            .Corner({0.5, 0.5},
                                    {0.56 * kRadius * std::sin(a), 0.56 * kRadius * std::cos(a)},
                                    {64, 64})
                            .Pivot({0.5, 0.5})
                            .Do([a](GameObject& go) {
                                // Turned by the sector's own angle, converted back to degrees, so
                                // that the picture lines up with the radius it stands on.
                                go.transform().localRotation = -a * 180 / 3.14159265358979;
                            })
                            .Get(*part));
    }
    // What each other sector pays, as its picture: gold, gems or the unit.
    const std::pair<int, SpritePtr> prizePictures[] = {
        {1, ctx.manager.Picture("allUnitsImages", "ASoldier")},
        {3, ctx.manager.Picture("currency", "GemSprite")},
        {4, ctx.manager.Picture("currency", "CoinSprite")},
        {5, ctx.manager.Picture("allUnitsImages", "DMech")},
        {6, ctx.manager.Picture("currency", "GemSprite")},
        {7, ctx.manager.Picture("currency", "CoinSprite")},
        {8, ctx.manager.Picture("currency", "GemSprite")},
        {9, ctx.manager.Picture("allUnitsImages", "CTank")},
        {11, ctx.manager.Picture("currency", "CoinSprite")}};
    for (const auto& [sector, picture] : prizePictures) {
        const double a = (30.0 * sector + 15) * 3.14159265358979 / 180;
        const bool unit = sector == 1 || sector == 5 || sector == 9;
        const double size = unit ? 64 : 50;
        wheel.push_back(Picture("PrizePicture" + std::to_string(sector), picture)
                            .Corner({0.5, 0.5},
                                    {0.56 * kRadius * std::sin(a), 0.56 * kRadius * std::cos(a)},
                                    {size, size})
                            .Pivot({0.5, 0.5})
                            .Do([a](GameObject& go) {
                                go.transform().localRotation = -a * 180 / 3.14159265358979;
                            }));
    }
    // Each amount stands beyond its picture, near the rim.
    for (int i = 0; i < 12; ++i) {
        const double a = (30.0 * i + 15) * 3.14159265358979 / 180;
        // A share of the radius: labels sit 184 from the centre, outside the pictures at about
        // 129.
        const double r = 0.8;
        // Square, so that a label turned with its sector keeps its whole width.
        wheel.push_back(Text("Prize" + std::to_string(i), "", Bold(20))
                            .Corner({0.5, 0.5},
                                    {r * kRadius * std::sin(a), r * kRadius * std::cos(a)},
                                    {96, 96})
                            .Pivot({0.5, 0.5})
                            .Do([a](GameObject& go) {
                                go.transform().localRotation = -a * 180 / 3.14159265358979;
                                go.GetComponent<ui::Label>()->outline = true;
                            })
                            .Get(parts->PrizesTexts[i]));
    }
    // Only WheelImage turns, carrying the art, pictures and amounts as its children. The pointer
    // is its sibling, so it stays still but hides with innerWheel during set-up; the hint stands
    // outside both and is shown and hidden separately.
    return CanvasLayer("WheelPrizeScreen", kCardLayer, true)
        .Children({
            Panel("Shade", theme::kShade, 0).Fill(),
            Text("Hint", "Touch the screen to spin!", theme::Title())
                .Do(Strip(12, 40, 0, 0))
                // It pulses while the wheel waits for a touch, a dozen pictures a second.
                .Do([](GameObject& go) {
                    go.AddComponent<ui::Pulsing>(0.4f, 1.0f, std::numbers::pi / 2, 12.0);
                })
                .Get(parts->Hint),
            Box("innerWheel")
                .Center(2 * kRadius, 2 * kRadius)
                .Pos(0, -20)
                .Get(parts->innerWheel)
                .Children({
                    Box("WheelImage").Fill().Get(parts->WheelImage).Children(std::move(wheel)),
                    Picture("HandImage", ctx.manager.Picture("wheel", "WheelPointer"))
                        .Corner({0.5, 1}, {0, 30}, {64, 80}),
                }),
        })
        .Do([ctx, parts](GameObject& go) { go.AddComponent<wheelPrizeBehaviour>(ctx, *parts); });
}

}  // namespace screens

}  // namespace lumera
