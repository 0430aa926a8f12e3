#pragma once
// The perspective camera. It looks along +z from negative z, x right and y up on the screen, so
// the map plane z = 0 is seen from above.

#include "engine/object.h"

namespace lumera {

class Camera : public Component {
  public:
    double fieldOfView = 11.048;  // vertical, degrees: a taller screen sees the same height
    Color background = Color::Hex(0x1d5b8c);

    // The window's logical screen, in logical pixels.
    double screenWidth() const;
    double screenHeight() const;
    double aspect() const { return screenWidth() / screenHeight(); }

    // The world point under a screen point at the given depth (distance along +z from the
    // camera). For the map plane the depth is -camera z.
    Vec3 ScreenToWorldPoint(ScreenPoint screen, double depth) const;
    // The world point under the screen point on the plane z = planeZ.
    Vec3 ScreenToPlane(ScreenPoint screen, double planeZ = 0) const;
    // Screen position and depth of a world point; depth <= 0 is behind the camera.
    ScreenPoint WorldToScreenPoint(const Vec3& world, double* depth = nullptr) const;
    // WorldToScreenPoint for many points while the camera and the screen stay as they are: the
    // eye, the lens and the screen are looked up once.
    struct Projection {
        Vec3 eye;
        double halfPerDepth = 0, aspect = 1, width = 0, height = 0;
        ScreenPoint operator()(const Vec3& world, double* depth = nullptr) const;
    };
    Projection projection() const;
    // Half the visible height of the map plane, in world units.
    double HalfViewHeightAt(double depth) const;
    // World units per logical pixel at a depth.
    double UnitsPerPixel(double depth) const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace lumera
