#pragma once
// Touch input and the map camera: one-finger pan, two-finger pinch, taps on buildings, long
// presses on own buildings, and the hand-over to placing and deploying.

#include <optional>
#include <string>

#include "engine/math.h"

namespace lumera {

class TarvoGameManager;
class Camera;
class GameObject;
class Routine;

namespace camera_math {
// The largest |x| and |y| at which the view still lies on the map, at a height, for a screen of
// that width to height.
double PanLimitX(double z, double aspect = 2);
double PanLimitY(double z);
// The highest the camera may go on a screen of that shape: above it a screen wider than 2:1
// would see past the map's sides.
double FarthestZ(double aspect);
// Where a pan step by m (pixels, z ignored) takes the camera K within [lo, hi] on each axis;
// none when a zero component meets a camera beyond its limit.
std::optional<Vec3> Pan(Vec3 K, Vec3 m, double step, Vec2 xRange, Vec2 yRange);
// The pinch step towards `point` for a change of finger distance; none when not finite.
std::optional<Vec3> Pinch(Vec3 K, Vec3 point, double distanceChange, double dt, double zoomSpeed,
                          double lowZ, double highZ);
}  // namespace camera_math

class MapCamera {
  public:
    explicit MapCamera(TarvoGameManager& manager) : gm_(manager) {}

    // Scaled by the screen width at set-up.
    float MoveSpeed = 0, ZoomSpeed = 0, DeltaForClickLimit = 0;
    Vec4 SelectedCamLimits{0, 0, 0, 0};

    int currentTouchCount = 0;
    bool SetPrimaryTouch = false;
    bool SetSecondaryTouch = false;
    float PrimaryTouchDuration = 0;
    Vec2 PrimaryTouchDelta{0, 0};
    ScreenPoint lastTouchPos;
    Vec3 lastCamPos{0, 0, 0};
    bool reloadCacheLock = false;
    float noTouchTimer = 0;
    // The gesture began over the interface: it is never a tap on the map.
    bool touchBeganOverUI = false;
    // A second finger came down during this touch: it was a pinch, never a tap.
    bool pinchedDuringTouch = false;

    void Setup(double screenWidth);
    // The per-frame step: keeps the view on the map (a window made wider may have left it), and
    // nothing more happens while no finger is down.
    void FrameStep();
    void PrimaryTouchPress();
    void PrimaryTouchRelease();
    void SecondaryTouchPress();
    void SecondaryTouchRelease();
    void MoveCamRegualar(Vec3 moveDistance);
    void MoveCamAttack(Vec3 moveDistance);
    void ZoomOutCamera();
    // The building under a screen point, by the tap ray (layer 6).
    GameObject* TapRay(ScreenPoint at) const;

    Camera* cam() const;
    Vec3 CamPos() const;

  private:
    friend class TarvoGameManager;
    Routine MaintainingPrimaryTouch();
    Routine MaintainingSecondaryTouch();
    Routine moveCam();
    Routine pinchCam();
    TarvoGameManager& gm_;
};

}  // namespace lumera
