/*
 * Shows or hides a lab's research display and updates its bar and countdown.
 */
#include "rules/science_lab_specs.h"

#include <algorithm>

#include "rules/texts.h"

namespace lumera {

void ScienceLabSpecs::ShowResearchDisplay(bool shown) {
    if (CityUpgradingUI) {
        CityUpgradingUI->SetActive(shown);
    }
}

void ScienceLabSpecs::ShowResearchProgress(float remaining, float total) {
    // With 50 of 200 seconds left the share is 0.75. A total of 0 counts as finished, which also
    // avoids dividing by zero.
    fill_ = total > 0 ? std::clamp((total - remaining) / total, 0.0f, 1.0f) : 1.0f;
    if (UpgradingImageFill) {
        UpgradingImageFill->gameObject()->transform().localScale.x = fill_;
    }
    if (UpgradingText) {
        UpgradingText->text = rules::GetDayHourMinuteSecondFromSeconds(remaining);
    }
}

}  // namespace lumera
