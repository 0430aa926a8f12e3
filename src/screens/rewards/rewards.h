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
}  // namespace ui

class wheelPrizeBehaviour;

class RewardsCanvasBehaviour : public Component {
  public:
    explicit RewardsCanvasBehaviour(ScreenContext context) : ctx(context) {}
    void Awake() override;
    void OnEnable() override;

    void OpenSpin(bool dailyReward);
    Routine ActualizeBatteryTimer();
    Routine DailyPrizeTImerRoutine();
    void enableDailyPrizeClaim();

    ui::Label *dailyPrizeTimerText = nullptr, *batteryTimerText = nullptr,
              *remainingBatteryText = nullptr;
    ui::Button* dailyPRizeButton = nullptr;
    ui::Image* batteryImageFill = nullptr;
    GameObject* videoForAdsButton = nullptr;
    Ref<wheelPrizeBehaviour> wheel;  // the wheel screen's, told the kind of each spin
    ScreenContext ctx;
};

class wheelPrizeBehaviour : public Component {
  public:
    explicit wheelPrizeBehaviour(ScreenContext context) : ctx(context) {}
    void Awake() override;
    void OnEnable() override;

    Routine makeSpin();
    void endSpin();
    static float Clamp0360(float eulerAngles);
    static int GetWinningNumber(float angle);

    std::string prizeType = "Video";
    std::string winningText;
    GameObject* WheelImage = nullptr;
    GameObject* innerWheel = nullptr;
    ui::Label* PrizesTexts[12] = {};
    GameObject *zeroPrizeSpecial = nullptr, *ZeroPrizeRegular = nullptr, *twoPriceSpecial = nullptr,
               *twoPrizeRegular = nullptr, *tenPrizeSpecial = nullptr, *tenPrizeRegular = nullptr;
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
