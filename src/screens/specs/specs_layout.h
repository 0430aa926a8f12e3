#pragma once
// The specifications screen's layout: a window holding the three panels, each with the
// building's card on the left, its own part on the right and the upgrade section below.

#include "screens/screen_ports.h"
#include "screens/widgets/screen_kit.h"

namespace lumera::screens {

Node SpecsScreen(ScreenContext ctx);

}  // namespace lumera::screens
