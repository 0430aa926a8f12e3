/*
 * Moves the map camera by touch and turns short taps into building selection. FrameStep counts the
 * fingers and starts the routines: the primary one wraps moveCam, the secondary one pinchCam, and
 * each waits on currentTouchCount before its release step, so FrameStep must keep running for them
 * to end. The functions in camera_math work out new positions without changing any state. The
 * camera sits at negative z over a map at z = 0, so a lower z is farther away, and movement is
 * multiplied by z to suit the height.
 */
#include "map/camera_control.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/physics.h"
#include "map/map_objects.h"
#include "map/tarvo_game_manager.h"
#include "rules/support_functions.h"

namespace lumera {

namespace camera_math {

// How far the camera may stray from the middle, shrinking as it backs away. On a 2:1 screen at z =
// -4800 it is 999.08 - 929.37, about 69.7.
double PanLimitX(double z, double aspect) {
    return 999.07745 + 0.19361965 * z * aspect / 2;
}
// The z at which PanLimitX reaches 0: about -5160 for an aspect of 2 and -10320 for 1. The floor
// on the aspect avoids a division by zero.
double FarthestZ(double aspect) {
    return -999.07745 * 2 / (0.19361965 * std::max(aspect, 1e-6));
}
double PanLimitY(double z) {
    return 499.0387 + 0.096712925 * z;
}

namespace {
// The factor of one axis; infinite when a zero component meets a camera beyond its limit.
double AxisFactor(double k, double m, double step, double lo, double hi) {
    // Shortens the step so that it ends on the limit. With k = 60, m = 20, step = 1 and hi = 70,
    // the full step would reach 80, so f becomes 10 / 20 = 0.5.
    double f = step;
    if (k + m * f > hi) {
        f = (hi - k) / m;
    }
    if (k + f * m < lo) {
        f = (lo - k) / m;
    }
    return f;
}
}  // namespace

std::optional<Vec3> Pan(Vec3 K, Vec3 m, double step, Vec2 xRange, Vec2 yRange) {
    // Each axis has its own factor, so a camera stopped at one edge still slides along the other.
    const double fx = AxisFactor(K.x, m.x, step, xRange.x, xRange.y);
    const double fy = AxisFactor(K.y, m.y, step, yRange.x, yRange.y);
    // An axis without a finite factor cancels the whole step, which keeps infinity and NaN out of
    // the camera's position.
    if (!std::isfinite(fx) || !std::isfinite(fy)) {
        return std::nullopt;
    }
    return Vec3{K.x + fx * m.x, K.y + fy * m.y, K.z};
}

std::optional<Vec3> Pinch(Vec3 K, Vec3 point, double distanceChange, double dt, double zoomSpeed,
                          double lowZ, double highZ) {
    // The camera travels on the line from K through point. K.z is negative, so fingers moving
    // apart give a positive r and bring it nearer: a change of 10, dt 0.02, zoomSpeed 0.5 and K.z
    // = -1000 give r = 100.
    Vec3 d = point - K;
    const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (len <= 0) {
        return std::nullopt;
    }
    const Vec3 dir = d / len;
    double r = -(distanceChange * dt * zoomSpeed * K.z);
    // Shortening r, instead of clamping z, keeps the camera on that line. With K.z = -500, dir.z =
    // 1, r = 250 and highZ = -300, r becomes 200.
    if (K.z + dir.z * r > highZ) {
        r = (highZ - K.z) / dir.z;
    }
    if (K.z + r * dir.z < lowZ) {
        r = (lowZ - K.z) / dir.z;
    }
    if (!std::isfinite(r)) {
        return std::nullopt;
    }
    return K + dir * r;
}

}  // namespace camera_math

Camera* MapCamera::cam() const {
    return gm_.mainCam.get();
}

Vec3 MapCamera::CamPos() const {
    Camera* c = cam();
    return c ? c->transform()->position() : Vec3{0, 0, -4800};
}

void MapCamera::Setup(double screenWidth) {
    const MapSceneValues& v = gm_.values();
    // The click limit is a share of the screen's width: 0.01 at a width of 1280 gives 12.8. The
    // speeds are divided by the width instead, and FrameStep replaces MoveSpeed once there is a
    // camera.
    DeltaForClickLimit = static_cast<float>(v.DeltaForClickLimit * screenWidth);
    ZoomSpeed = static_cast<float>(v.ZoomSpeed / screenWidth);
    MoveSpeed = static_cast<float>(v.MoveSpeed / screenWidth);
}

void MapCamera::FrameStep() {
    if (Camera* c = cam()) {
        // A drag keeps the map under the finger on a screen of any shape, also after a resize:
        // the pan speed follows the screen's height, through the width a 2:1 screen of that
        // height has.
        MoveSpeed = static_cast<float>(gm_.values().MoveSpeed / (2 * c->screenHeight()));
        const Vec3 K = c->transform()->position();
        const double farthest = camera_math::FarthestZ(c->aspect());
        // A resize can leave the camera farther out than the new shape allows, so it is brought in
        // to the farthest depth permitted.
        if (K.z < farthest) {
            // std::clamp needs a low bound no higher than the high one. At an aspect of 1
            // PanLimitY(-10320) is about -499, and the 0 used in its place centres the camera.
            const double lx = std::max(0.0, camera_math::PanLimitX(farthest, c->aspect()));
            const double ly = std::max(0.0, camera_math::PanLimitY(farthest));
            c->transform()->SetPosition(
                {std::clamp(K.x, -lx, lx), std::clamp(K.y, -ly, ly), farthest});
        }
    }
    const Input& input = gm_.engine().input();
    currentTouchCount = 0;
    for (const Touch& t : input.touches()) {
        // A finger that lifts is still listed with its last phase; leaving it out lets the waiting
        // routines see the release.
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            ++currentTouchCount;
        }
    }
    if (currentTouchCount == 0) {
        return;
    }
    // The flag allows one routine per contact; without it each frame with a finger down would
    // start another.
    if (!SetPrimaryTouch) {
        gm_.StartRoutine(MaintainingPrimaryTouch());
    }
    if (currentTouchCount >= 2 && !SetSecondaryTouch) {
        gm_.StartRoutine(MaintainingSecondaryTouch());
    }
    const Vec3 at = CamPos();
    // Notes that the view moved while a finger was down. MaintainingPrimaryTouch then recalculates
    // the tiles once, on release.
    if (at != lastCamPos) {
        reloadCacheLock = true;
        noTouchTimer = 0;
    }
    lastCamPos = at;
}

namespace {
// The first finger still down, or null.
const Touch* FirstTouch(const Input& input) {
    for (const Touch& t : input.touches()) {
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            return &t;
        }
    }
    return nullptr;
}
}  // namespace

Routine MapCamera::MaintainingPrimaryTouch() {
    SetPrimaryTouch = true;
    PrimaryTouchPress();
    auto lifted = [this] { return currentTouchCount == 0; };
    co_await Until(lifted);
    if (reloadCacheLock) {
        gm_.tiles.recalculateTiles();
        reloadCacheLock = false;
    }
    PrimaryTouchRelease();
    // The flag falls last, so FrameStep cannot start a new contact before this one's release has
    // been handled.
    SetPrimaryTouch = false;
}

Routine MapCamera::MaintainingSecondaryTouch() {
    SetSecondaryTouch = true;
    SecondaryTouchPress();
    auto fewer = [this] { return currentTouchCount < 2; };
    co_await Until(fewer);
    SecondaryTouchRelease();
    SetSecondaryTouch = false;
}

void MapCamera::PrimaryTouchPress() {
    PrimaryTouchDuration = 0;
    pinchedDuringTouch = false;
    lastTouchPos = {0, 0};
    PrimaryTouchDelta = {0, 0};
    const Touch* first = FirstTouch(gm_.engine().input());
    // Decided once, at the press, and kept for the whole contact: a drag that begins on a panel
    // starts no moveCam and so never pans the map.
    touchBeganOverUI = first != nullptr && gm_.pm().IsTouchOverUI(first->position);
    if (first == nullptr || touchBeganOverUI) {
        return;
    }
    lastTouchPos = first->position;
    gm_.StartRoutine(moveCam(), "moveCam");
    Deployment& deploy = gm_.deployment;
    if (deploy.SpawnUnitOnTouch) {
        const UnitData* stock = gm_.player().FindUnit(deploy.SelectedUnitButtonForAttackUnitSpawn);
        // The chosen unit has run out, so the choice is dropped and the buttons are refreshed
        // instead of a preview being made.
        if (stock == nullptr || stock->UnitAmount < 1) {
            deploy.SpawnUnitOnTouch = false;
            deploy.SelectedUnitButtonForAttackUnitSpawn.clear();
            gm_.placement.ReloadUnitPlacementButtons();
        } else {
            deploy.PreSpawnUnit(deploy.SelectedUnitButtonForAttackUnitSpawn);
        }
    }
    Placement& place = gm_.placement;
    auto panel = gm_.screens.allInteractionPanels.find(UIInteractionButtons::PlaceButtons);
    const bool placeShown = panel != gm_.screens.allInteractionPanels.end() && panel->second &&
                            panel->second->activeSelf();
    if (place.SpawnBuildingOnTouch && !placeShown) {
        place.PreSpawnBuilding(place.SelectedButtonStringForBUildingSpawn);
        // Stops the pan started above, so the finger that places a building does not drag the map
        // as well.
        gm_.StopRoutine("moveCam");
    }
}

Routine MapCamera::moveCam() {
    bool moved = false;
    for (;;) {
        const Touch* first = FirstTouch(gm_.engine().input());
        if (first == nullptr) {
            co_return;
        }
        PrimaryTouchDuration += static_cast<float>(gm_.engine().clock().deltaTime());
        PrimaryTouchDelta = {first->deltaPosition.x, first->deltaPosition.y};
        lastTouchPos = first->position;
        if (!moved) {
            // The delta is one frame's movement, not the whole path. Once moved is set, later
            // frames no longer look for a long press.
            if (std::hypot(PrimaryTouchDelta.x, PrimaryTouchDelta.y) > DeltaForClickLimit) {
                moved = true;
            }
            if (PrimaryTouchDuration >= gm_.values().TimePressForMoveBuilding) {
                GameObject* hit = TapRay(lastTouchPos);
                BuildingSpecs* specs = hit ? hit->GetComponent<BuildingSpecs>() : nullptr;
                if (specs == nullptr || !specs->isMovable || !specs->containedBuilding ||
                    !gm_.player().PlayerCities().contains(
                        specs->containedBuilding->ParentCityUniqueID)) {
                    // Not a building the player can move. Setting moved keeps the ray from being
                    // cast again on every further frame of the hold.
                    moved = true;
                } else if (gm_.TutorialFinished()) {
                    gm_.placement.MoveBuildingLogic(hit);
                    gm_.StopRoutine("moveCam");
                    co_return;
                }
            }
        }
        // Screen y runs down and world y up: a finger moving down drags the map down, so the
        // camera goes north.
        const Vec3 moveDistance{-PrimaryTouchDelta.x, PrimaryTouchDelta.y, 0};
        if (moveDistance.x != 0 || moveDistance.y != 0) {
            if (gm_.battle.UserAttacking) {
                MoveCamAttack(moveDistance);
            } else {
                MoveCamRegualar(moveDistance);
            }
        }
        co_await NextFrame();
    }
}

GameObject* MapCamera::TapRay(ScreenPoint at) const {
    Camera* c = cam();
    if (c == nullptr) {
        return nullptr;
    }
    const Vec3 K = c->transform()->position();
    const Vec3 P = c->ScreenToWorldPoint(at, -K.z);
    Vec3 dir = P - K;
    const double len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    if (len <= 0) {
        return nullptr;
    }
    dir /= len;
    // The ray reaches a tenth beyond the camera's height, 5280 from z = -4800, so that slanted
    // rays towards the screen's edges have room to meet the map.
    auto hit = gm_.engine().physics().Raycast(K, dir, -1.1 * K.z,
                                              map_layers::Mask(map_layers::kBuildings));
    if (!hit || hit->collider == nullptr) {
        return nullptr;
    }
    GameObject* object = hit->collider->gameObject();
    // A wall segment's collider answers for its wall.
    while (object != nullptr && object->GetComponent<BuildingSpecs>() == nullptr) {
        Transform* parent = object->transform().parent();
        object = parent ? parent->gameObject() : nullptr;
    }
    return object;
}

void MapCamera::MoveCamRegualar(Vec3 m) {
    Camera* c = cam();
    if (c == nullptr) {
        return;
    }
    const Vec3 K = c->transform()->position();
    // K.z is negative, so the factor comes out positive. It grows with the height: the same swipe
    // moves the camera twice as far at -4000 as at -2000.
    const double s = -(gm_.engine().clock().deltaTime() * MoveSpeed * K.z);
    const double lx = std::max(0.0, camera_math::PanLimitX(K.z, c->aspect()));
    const double ly = camera_math::PanLimitY(K.z);
    if (auto to = camera_math::Pan(K, m, s, {-lx, lx}, {-ly, ly})) {
        c->transform()->SetPosition(*to);
    }
}

void MapCamera::MoveCamAttack(Vec3 m) {
    Camera* c = cam();
    if (c == nullptr) {
        return;
    }
    const Vec3 K = c->transform()->position();
    const double s = -(gm_.engine().clock().deltaTime() * MoveSpeed * K.z);
    // The limits are offsets around the attacked city: at.x = 100 with lim.x = 40 lets the camera
    // go from 60 to 140.
    const Vec3 at = gm_.battle.attackingLocation;
    const Vec4 lim = gm_.values().AttackCamLimits;
    if (auto to =
            camera_math::Pan(K, m, s, {at.x - lim.x, at.x + lim.x}, {at.y - lim.y, at.y + lim.y})) {
        c->transform()->SetPosition(*to);
    }
}

void MapCamera::SecondaryTouchPress() {
    pinchedDuringTouch = true;
    gm_.StartRoutine(pinchCam(), "pinchCam");
}

void MapCamera::SecondaryTouchRelease() {
    gm_.StopRoutine("pinchCam");
    gm_.zoomBands.LoadLevelViews(CamPos());
}

Routine MapCamera::pinchCam() {
    const Input& input = gm_.engine().input();
    if (input.touchCount() < 2 || cam() == nullptr) {
        co_return;
    }
    auto spread = [&input] {
        const Touch& a = input.GetTouch(0);
        const Touch& b = input.GetTouch(1);
        return std::hypot(a.position.x - b.position.x, a.position.y - b.position.y);
    };
    double d0 = spread();
    // The target is fixed when the pinch begins, as the map point under the middle of the two
    // fingers; shifting the hand later does not change it.
    const ScreenPoint mid{(input.GetTouch(0).position.x + input.GetTouch(1).position.x) / 2,
                          (input.GetTouch(0).position.y + input.GetTouch(1).position.y) / 2};
    const Vec3 point = cam()->ScreenToPlane(mid, 0);
    // Both values are negative, so the larger is the nearer one and the stricter limit wins: -6000
    // and -5160 give -5160.
    const double farthest =
        std::max<double>(SelectedCamLimits.z, camera_math::FarthestZ(cam()->aspect()));
    // spread reads touches 0 and 1, so the count must be tested again after each wait.
    while (input.touchCount() >= 2 && cam() != nullptr) {
        const double d = spread();
        if (d != 0) {
            const Vec3 K = cam()->transform()->position();
            if (auto to = camera_math::Pinch(K, point, d - d0, gm_.engine().clock().deltaTime(),
                                             ZoomSpeed, farthest, SelectedCamLimits.w)) {
                cam()->transform()->SetPosition(*to);
            }
        }
        // Keeps this frame's spread, so the next step answers only to the change since then.
        d0 = d;
        co_await NextFrame();
    }
}

void MapCamera::PrimaryTouchRelease() {
    gm_.StopRoutine("moveCam");
    if (gm_.screens.IsShown(UIScreenType::UnitsCanvas) && gm_.screens.built()) {
        gm_.screens.built()->RecolourPlacementBar();
    }
    gm_.zoomBands.LoadLevelViews(CamPos());
    // A touch that began over the interface is never a tap on the map, nor is a pinch.
    if (touchBeganOverUI || pinchedDuringTouch || gm_.pm().IsTouchOverUI(lastTouchPos)) {
        return;
    }
    if (std::hypot(PrimaryTouchDelta.x, PrimaryTouchDelta.y) > DeltaForClickLimit ||
        PrimaryTouchDuration > gm_.values().touchDurationForClick) {
        return;
    }
    GameObject* hit = TapRay(lastTouchPos);
    BuildingSpecs* specs = hit ? hit->GetComponent<BuildingSpecs>() : nullptr;
    // A tap selects nothing while a building or unit is being placed, or when the building hit is
    // not active.
    if (specs == nullptr || gm_.placement.SpawnBuildingOnTouch || !specs->containedBuilding ||
        !specs->containedBuilding->ElementActive || gm_.deployment.unitForPreSpawn) {
        return;
    }
    if (gm_.TutorialProgress() < gm_.values().TutorialToCLickBuildings ||
        gm_.battle.UserAttacking) {
        return;
    }
    // Set before the panel opens, so that the tapped building is already the selected one by then.
    gm_.placement.SelectedBuilding = specs->containedBuilding;
    gm_.screens.OpenPanel(UIScreenType::SpecsCanvas);
    gm_.pm().PlaySingleAudio("BuildingClick");
}

void MapCamera::ZoomOutCamera() {
    if (Camera* c = cam()) {
        // FrameStep may still correct this depth: on a 2.4:1 screen FarthestZ is about -4300, and
        // its next run brings the camera in to there.
        c->transform()->SetPosition({0, 0, -4800});
    }
}

}  // namespace lumera
