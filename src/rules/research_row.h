#pragma once
// One unit row of the science-lab panel: whether the row's unit type can be researched in the
// city now, and if not, why.

#include <string>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "rules/records.h"

namespace lumera {

class SupportFunctions;

class CheckIfAvailableToUpgrade : public Component {
  public:
    std::string UpgradeType;         // the row's unit type
    std::string NoBuildingLockText;  // the building type the no-building message names
    Ref<GameObject> LockUpgrade;
    Ref<GameObject> CostPart;
    Ref<ui::Image> CostImage;
    Ref<ui::Button> SubmitUpgradeButton;
    Ref<ui::Label> costText;
    Ref<ui::Label> lockUpgradeText;
    Ref<ui::Label> lvlText;
    Ref<SupportFunctions> support;  // found on the persistent object when not set

    void CheckIfAvaiableForUpgrade(const CityData& thisCity);
    void LockUpgradeVoid(const std::string& message);
};

}  // namespace lumera
