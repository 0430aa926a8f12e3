/*
 * Implements the transform tree, the active state of objects, and the calls a component passes on
 * to its scene and the routine scheduler. World values are worked out on demand by walking up the
 * parents, while the active state is cached and pushed down the tree when an object is switched or
 * moved. The scene is told of a change only once the tree is in its new state.
 */
#include "engine/object.h"

#include <cmath>
#include <string_view>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/routine_scheduler.h"
#include "engine/scene.h"

namespace lumera {
namespace {

Vec3 Rotate(const Vec3& v, double degrees) {
    if (degrees == 0) {
        return v;
    }
    double r = degrees * (3.14159265358979323846 / 180.0);
    double c = std::cos(r);
    double s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A scale of zero has no inverse; 0 keeps infinities and NaN out of positions and scales.
double SafeDivide(double a, double b) {
    return b == 0 ? 0 : a / b;
}

}  // namespace

// ---- Transform ----

Vec3 Transform::TransformPoint(const Vec3& local) const {
    // Scale, then rotation, then offset, then the parent's own transform. With scale 2, rotation
    // 90 and position (5, 0, 0), the local point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and at
    // last (5, 2, 0).
    Vec3 p = localPosition + Rotate(local * localScale, localRotation);
    return parent_ != nullptr ? parent_->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    // Undoes TransformPoint in reverse, so the outermost parent comes first and this object's
    // scale last.
    Vec3 p = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    Vec3 q = Rotate(p - localPosition, -localRotation);
    return {SafeDivide(q.x, localScale.x), SafeDivide(q.y, localScale.y),
            SafeDivide(q.z, localScale.z)};
}

Vec3 Transform::position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vec3& world) {
    localPosition = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
}

double Transform::rotation() const {
    // Angles are plainly added and not wrapped, so the sum may lie outside 0 to 360.
    return localRotation + (parent_ != nullptr ? parent_->rotation() : 0.0);
}

void Transform::SetRotation(double worldDegrees) {
    localRotation = worldDegrees - (parent_ != nullptr ? parent_->rotation() : 0.0);
}

Vec3 Transform::lossyScale() const {
    // Multiplied axis by axis without regard to rotation, so it is only approximate below a turned
    // parent with unequal scales.
    return parent_ != nullptr ? parent_->lossyScale() * localScale : localScale;
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* at = this;
    std::size_t start = 0;
    // The start may equal the size, for an empty path or after a trailing slash; the part is then
    // empty and matches only a child whose name is empty.
    while (at != nullptr && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        // Animators look their pieces up every frame: the name is compared in place.
        const std::string_view part = std::string_view(path).substr(
            start, slash == std::string::npos ? slash : slash - start);
        const Transform* next = nullptr;
        for (Transform* child : at->children_) {
            if (child->owner_->name == part && !child->owner_->destroyRequested()) {
                // The first match is final: if two children are named "a", the path "a/b" looks
                // for "b" in the first one only.
                next = child;
                break;
            }
        }
        at = next;
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return const_cast<Transform*>(at);
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) {
        return;
    }
    // A loop in the tree would make every walk up the parents endless, so the new parent's
    // ancestors are checked before anything changes.
    for (Transform* p = parent; p != nullptr; p = p->parent_) {
        if (p == this) {
            log::Error("SetParent: '" + owner_->name + "' cannot go under its own descendant");
            return;
        }
    }
    Scene& scene = owner_->scene();
    // Read before the links change, because these values are computed through the old parent.
    Vec3 worldPos = position();
    double worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = owner_->activeInHierarchy();

    auto& oldList = parent_ != nullptr ? parent_->children_ : scene.rootList();
    std::erase(oldList, this);
    parent_ = parent;
    auto& newList = parent_ != nullptr ? parent_->children_ : scene.rootList();
    newList.push_back(this);
    owner_->RefreshActiveInHierarchy();

    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // The local scale is what the new parent's scale must be multiplied by: world scale 2
        // under a parent of scale 4 gives 0.5.
        Vec3 ps = parent_ != nullptr ? parent_->lossyScale() : Vec3(1, 1, 1);
        localScale = {SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y),
                      SafeDivide(worldScale.z, ps.z)};
    }
    // An object moved under one that is being destroyed shares its fate.
    if (parent_ != nullptr && parent_->owner_->destroyRequested()) {
        scene.Destroy(owner_);
    }
    if (owner_->activeInHierarchy() != wasActive) {
        scene.NotifyActiveChanged(owner_);
    }
}

// ---- Component ----

Transform* Component::transform() const {
    return &owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
Engine& Component::engine() const {
    return owner_->scene().engine();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) {
        return;
    }
    enabled_ = value;
    // Before Attach there is no owner, so a component that switches itself off in its constructor
    // only stores the flag.
    if (owner_ != nullptr) {
        owner_->scene().NotifyEnabledChanged(this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ != nullptr && owner_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    // A refused start returns an empty handle, and the routine is dropped without running a step.
    if (!isActiveAndEnabled()) {
        log::Warning("StartRoutine '" + name + "' refused: '" +
                     (owner_ != nullptr ? owner_->name : std::string("?")) + "' is inactive");
        return {};
    }
    return engine().routines().Start(this, std::move(routine), std::move(name));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    engine().routines().Stop(handle);
}

void Component::StopRoutine(const std::string& name) {
    engine().routines().StopNamed(this, name);
}

void Component::StopAllRoutines() {
    engine().routines().StopAll(this);
}

bool Component::IsRoutineRunning(const std::string& name) const {
    return engine().routines().IsRunning(this, name);
}

// ---- GameObject ----

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(this) {}

GameObject::~GameObject() {
    // Components go first, newest first, while the object is still whole.
    while (!components_.empty()) {
        components_.pop_back();
    }
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent_;
    const bool now = active_ && (parent == nullptr || parent->owner_->activeInHierarchy_);
    if (now == activeInHierarchy_) {
        return;  // what lies below follows this state already
    }
    activeInHierarchy_ = now;
    // A child that is switched off itself works out the same false as before and stops the walk
    // there, so its subtree stays hidden when the parent is shown.
    for (Transform* child : transform_.children_) {
        child->owner_->RefreshActiveInHierarchy();
    }
}

void GameObject::SetActive(bool value) {
    if (active_ == value) {
        return;
    }
    bool was = activeInHierarchy();
    active_ = value;
    RefreshActiveInHierarchy();
    if (activeInHierarchy() != was) {
        scene_->NotifyActiveChanged(this);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component, bool registered) {
    Component* raw = component.get();
    raw->owner_ = this;
    // A component added to an object already due for destruction is marked too, so GetComponent
    // does not find it.
    raw->destroyRequested_ = destroyRequested_;
    components_.push_back(std::move(component));
    if (registered) {
        scene_->Register(raw);
    }
}

void GameObject::Register(Component* component) {
    scene_->Register(component);
}

}  // namespace lumera
