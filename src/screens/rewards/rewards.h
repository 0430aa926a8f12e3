#pragma once
// The rewards screen (the advert battery with its video button, and the daily spin) and the
// prize wheel: each showing draws a fresh prize table for its 12 sectors, waits for a touch,
// spins, reads the sector under the pointer and pays it.

#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "screens/screen_ports.h"
#include "screens/widgets/screen_kit.h"

namespace lumera {
namespace ui {
class Button;
class Image;
class Label;
class Turning;
}  // namespace ui

class wheelPrizeBehaviour;

// The rewards screen's controls, handed over as the layout builds them.
struct RewardsParts {
    ui::Label *dailyPrizeTimerText = nullptr, *batteryTimerText = nullptr,
              *remainingBatteryText = nullptr;
    ui::Button* dailyPRizeButton = nullptr;
    ui::Image* batteryImageFill = nullptr;
    GameObject* videoForAdsButton = nullptr;
    // Shown while the daily spin waits to be claimed: the ready mark on its button, and the
    // slow turn of its wheel.
    GameObject* dailyReadyMark = nullptr;
    ui::Turning* dailyWheelTurn = nullptr;
};

class RewardsCanvasBehaviour : public Component, public RewardsParts {
  public:
    RewardsCanvasBehaviour(ScreenContext context, const RewardsParts& parts)
        : RewardsParts(parts), ctx(context) {}
    void OnEnable() override;
    // The daily wheel turns while its spin waits, unless the prize wheel's screen covers it.
    void Update() override;

    void OpenSpin(bool dailyReward);
    Routine ActualizeBatteryTimer();
    Routine DailyPrizeTImerRoutine();
    void enableDailyPrizeClaim();

    Ref<wheelPrizeBehaviour> wheel;  // the wheel screen's, told the kind of each spin
    ScreenContext ctx;
};

// The prize wheel's parts, handed over as the layout builds them.
struct WheelParts {
    GameObject* WheelImage = nullptr;
    GameObject* innerWheel = nullptr;
    GameObject* Hint = nullptr;
    ui::Label* PrizesTexts[12] = {};
    GameObject *zeroPrizeSpecial = nullptr, *ZeroPrizeRegular = nullptr, *twoPriceSpecial = nullptr,
               *twoPrizeRegular = nullptr, *tenPrizeSpecial = nullptr, *tenPrizeRegular = nullptr;
};

class wheelPrizeBehaviour : public Component, public WheelParts {
  public:
    wheelPrizeBehaviour(ScreenContext context, const WheelParts& parts)
        : WheelParts(parts), ctx(context) {}
    void OnEnable() override;

    Routine makeSpin();
    void endSpin();
    static float Clamp0360(float eulerAngles);
    static int GetWinningNumber(float angle);

    std::string prizeType = "Video";
    std::string winningText;
    std::function<void()> PrizeZeroReward, PrizeTwoReward, PrizeTenReward;
    float modifier = 1;
    ScreenContext ctx;

  private:
    int Amount(int from, int to);
    void Units(int sector, const std::string& type, int amount);
};

namespace screens {
Node RewardsScreen(ScreenContext ctx);
Node PrizeWheel(ScreenContext ctx);
}  // namespace screens

}  // namespace lumera
