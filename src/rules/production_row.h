#pragma once
// One production row of the town-hall panel: whether the city can produce the row's type, and
// what it would cost, yield and take at the multiplier chosen on the slider.

#include <string>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "rules/records.h"

namespace lumera {

class SupportFunctions;

class CheckIfAvailableToProduce : public Component {
  public:
    std::string ProductionType;
    Ref<GameObject> lockProduction;
    Ref<GameObject> CostPart;
    Ref<ui::Image> CostImage;
    Ref<ui::Button> SubmitProductionButton;
    Ref<ui::Label> costText;
    Ref<ui::Label> ProductionAmountText;
    Ref<ui::Label> timecostText;
    Ref<ui::Label> lockProductionText;
    Ref<SupportFunctions> support;  // found on the persistent object when not set

    void CheckIfAvaiableForProduction(const CityData& thisCity, float selectedUserAmount);
};

}  // namespace lumera
