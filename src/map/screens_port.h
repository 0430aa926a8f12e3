#pragma once
// What the main-scene manager needs of the screens built above it: the screens that redraw from
// the player's state (the attack log, the placement bar, the city price in the shop) and the
// prize wheel's spin paid for by an advert. The screens implement it and hand it to the screen
// switch once; each operation does nothing while its screen is not built.

namespace lumera {

class ScreensPort {
  public:
    virtual ~ScreensPort() = default;

    virtual void ReloadLogs() = 0;
    virtual void ClearPlacementBar() = 0;
    virtual void ReloadPlacementBar() = 0;
    virtual void RecolourPlacementBar() = 0;
    virtual void ActualizeCityCostText() = 0;
    virtual void OpenVideoSpin() = 0;
};

}  // namespace lumera
