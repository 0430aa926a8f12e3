#pragma once
// Interface animations that only say that something waits or works (a slowly turning wheel, a
// spinner) need no new picture every frame. Each moves in whole steps at its own rate of pictures
// a second: between two steps nothing it shows changes, so the interface is not drawn again, and
// at a step only the region it covers is (UiSystem::ChangedRegion). A lower rate costs the
// processor less; the rate a player still reads as smooth depends on how far a step moves.

#include "engine/object.h"

namespace lumera::ui {

class SteppedAnimation : public Component {
  public:
    explicit SteppedAnimation(double picturesPerSecond);

    double picturesPerSecond() const { return rate_; }
    // Back to the animation's first picture, shown at once.
    void Restart();

    void Update() override;

  protected:
    // Shows the animation as it stands this many seconds after its start, always a whole
    // number of steps.
    virtual void Show(double seconds) = 0;

  private:
    void ShowStep(long step);
    double rate_;
    double elapsed_ = 0;
    long shown_ = -1;  // the step shown, none yet
};

// Turns its object about its pivot at a steady speed (positive: anticlockwise), from `from`.
class Turning final : public SteppedAnimation {
  public:
    Turning(double degreesPerSecond, double picturesPerSecond)
        : SteppedAnimation(picturesPerSecond), degreesPerSecond(degreesPerSecond) {}

    double degreesPerSecond;
    double from = 0;

  protected:
    void Show(double seconds) override;
};

// Pulses the texts of its object and its children between two opacities, `low` to `high` and
// back once every `period` seconds, from `high`.
class Pulsing final : public SteppedAnimation {
  public:
    Pulsing(float low, float high, double period, double picturesPerSecond)
        : SteppedAnimation(picturesPerSecond), low(low), high(high), period(period) {}

    float low, high;
    double period;

  protected:
    void Show(double seconds) override;
};

}  // namespace lumera::ui
