#pragma once
// Colliders in the map plane, trigger contacts and ray casts.
//
// Colliders are circles and boxes lying in the plane of their object's world z. Each belongs to
// its object's layer; a table says which layers meet. Parts of one object (a collider and those
// of its ancestors or descendants) never touch each other. Contacts begin and end between
// frames, through a broad phase, and are reported in a repeatable order: OnTriggerEnter and
// OnTriggerExit reach every component of both objects. When one side is destroyed or hidden,
// the other side is told the contact ended.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/object.h"

namespace lumera {

class Collider : public Component {
  public:
    enum class Shape { Circle, Box };
    Shape shape = Shape::Circle;
    double radius = 0.5;  // circle, world units before the object's scale
    Vec2 size{1, 1};      // box, world units before the object's scale
    Vec2 offset{0, 0};
    bool isTrigger = true;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    double distance = 0;
};

class Physics {
  public:
    Physics();
    // Layers a and b meet (both ways). All pairs meet unless turned off.
    void SetLayerCollision(int a, int b, bool meet);
    bool LayersMeet(int a, int b) const;

    // Hits along the ray within maxDistance against layers in the mask, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                       double maxDistance, std::uint32_t layerMask) const;
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, double maxDistance,
                                      std::uint32_t layerMask) const;

    // Frame step: works out which contacts began and ended and reports them.
    void Step();
    // Used by Collider.
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Clear();

  private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace lumera
