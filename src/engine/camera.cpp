/*
 * Converts between logical screen points and world points, and keeps the engine's main camera
 * pointer in step with the life of the cameras. Both directions go through a -1..1 range with y
 * up, while screen y grows downwards, hence the flipped signs.
 */
#include "engine/camera.h"

#include <cmath>

#include "engine/engine.h"

namespace lumera {

double Camera::screenWidth() const {
    return engine().logicalWidth();
}
double Camera::screenHeight() const {
    return engine().logicalHeight();
}

double Camera::HalfViewHeightAt(double depth) const {
    // Dividing by 360 halves the full angle and turns it into radians in one step. The default
    // 11.048 degrees gives about 0.967 units at depth 10.
    return depth * std::tan(fieldOfView * (3.14159265358979323846 / 360.0));
}

double Camera::UnitsPerPixel(double depth) const {
    return 2 * HalfViewHeightAt(depth) / screenHeight();
}

Vec3 Camera::ScreenToWorldPoint(ScreenPoint screen, double depth) const {
    Vec3 eye = transform()->position();
    double half = HalfViewHeightAt(depth);
    double nx = screen.x / screenWidth() * 2 - 1;   // -1 left .. 1 right
    double ny = 1 - screen.y / screenHeight() * 2;  // -1 bottom .. 1 top
    return {eye.x + nx * half * aspect(), eye.y + ny * half, eye.z + depth};
}

Vec3 Camera::ScreenToPlane(ScreenPoint screen, double planeZ) const {
    return ScreenToWorldPoint(screen, planeZ - transform()->position().z);
}

ScreenPoint Camera::WorldToScreenPoint(const Vec3& world, double* depth) const {
    return projection()(world, depth);
}

Camera::Projection Camera::projection() const {
    return {transform()->position(), HalfViewHeightAt(1), aspect(), screenWidth(), screenHeight()};
}

ScreenPoint Camera::Projection::operator()(const Vec3& world, double* depth) const {
    double d = world.z - eye.z;
    if (depth != nullptr) {
        *depth = d;
    }
    // Dividing by a zero or negative depth would fail or mirror the point. Depth is already
    // stored, so callers can recognise this case.
    if (d <= 0) {
        return {};
    }
    double half = d * halfPerDepth;
    double nx = (world.x - eye.x) / (half * aspect);
    double ny = (world.y - eye.y) / half;
    return {(nx + 1) / 2 * width, (1 - ny) / 2 * height};
}

void Camera::Awake() {
    if (engine().mainCamera() == nullptr) {
        engine().SetMainCamera(this);
    }
}

void Camera::OnDestroy() {
    // Only the current main camera clears the pointer; another one going away leaves it alone.
    if (engine().mainCamera() == this) {
        engine().SetMainCamera(nullptr);
    }
}

}  // namespace lumera
