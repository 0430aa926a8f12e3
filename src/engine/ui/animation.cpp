/*
 * Turns summed frame time into whole step numbers, and calls a subclass's Show only when that
 * number changes.
 */
#include "engine/ui/animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/ui/label.h"

namespace lumera::ui {

// The lower limit keeps the division by the rate in ShowStep finite.
SteppedAnimation::SteppedAnimation(double picturesPerSecond)
    : rate_(std::max(picturesPerSecond, 1e-3)) {}

void SteppedAnimation::Restart() {
    elapsed_ = 0;
    ShowStep(0);
}

void SteppedAnimation::Update() {
    elapsed_ += engine().clock().deltaTime();
    // Frames of 1/60 s summed may fall a hair short of a step's end.
    ShowStep(static_cast<long>(std::floor(elapsed_ * rate_ + 1e-6)));
}

void SteppedAnimation::ShowStep(long step) {
    if (step != shown_) {
        shown_ = step;
        Show(static_cast<double>(step) / rate_);
    }
}

void Turning::Show(double seconds) {
    // Computed from the start angle each time, so rounding errors do not add up.
    transform()->localRotation = from + degreesPerSecond * seconds;
}

void Pulsing::Show(double seconds) {
    // The cosine starts at 1: with a period of 2, second 0 shows `high` and second 1 `low`.
    const double wave = 0.5 + 0.5 * std::cos(2 * std::numbers::pi * seconds / period);
    const auto alpha = static_cast<float>(low + (high - low) * wave);
    for (Label* label : gameObject()->GetComponentsInChildren<Label>()) {
        label->color.a = alpha;
    }
}

}  // namespace lumera::ui
