#pragma once
// Builds every screen of the main game under the interface and registers each with the screen
// switch. Registered screens start hidden; the switch shows them.

#include "engine/scene.h"
#include "screens/screen_ports.h"

namespace lumera::screens {

void BuildGameScreens(Scene& scene, ScreenContext ctx);

}  // namespace lumera::screens
