#pragma once
// The component on the map object of one of the player's science labs: its research display.

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sprite.h"
#include "rules/records.h"

namespace lumera {

class ScienceLabSpecs : public Component {
  public:
    Ref<GameObject> CityUpgradingUI;  // shown while the lab's city researches
    // The bar: its object's width scale is the research's elapsed share, so the template puts
    // the bar's pivot at its left end.
    Ref<SpriteRenderer> UpgradingImageFill;
    Ref<WorldText> UpgradingText;  // the countdown
    BuildingPtr containedSciencelab;

    void ShowResearchDisplay(bool shown);
    // Writes the countdown and the bar of a research with that many seconds left of its total.
    void ShowResearchProgress(float remaining, float total);
    float fillAmount() const { return fill_; }

  private:
    float fill_ = 0;
};

}  // namespace lumera
