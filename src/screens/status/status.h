#pragma once
// The status screens over everything: waiting for the server, the connection lost and another
// sign-in on the same account (the last two with a button that reloads the game), and the
// revive-cities screen, which nothing in the game opens.

#include "screens/screen_ports.h"
#include "screens/widgets/screen_kit.h"

namespace lumera::screens {

Node WaitingForServerScreen(ScreenContext ctx);
Node ConnectionLostScreen(ScreenContext ctx);
Node AnotherLoginScreen(ScreenContext ctx);
Node ReviveCitiesScreen(ScreenContext ctx);

}  // namespace lumera::screens
