#pragma once
// Scene objects and their components.
//
// A GameObject has a name, a tag, a layer, a transform with a parent, children and components.
// Components get these hooks, in this order over their life:
//   Awake (created)  -> OnEnable (shown) -> Start (before its first Update) -> Update / LateUpdate
//   each frame -> OnDisable (hidden) -> OnDestroy (destroyed, at the end of the frame).
// OnApplicationPause and OnApplicationQuit reach every live component.
// An object is active in the hierarchy when it and all its parents are active; only then do its
// components receive per-frame hooks, routines and contacts.

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace lumera {

class Engine;
class Scene;
class GameObject;
class Collider;

class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(index); }
    // Finds a descendant by a path of names separated by '/'.
    Transform* Find(const std::string& path) const;

    // Reparents; keepWorld keeps the world position, scale and rotation unchanged.
    void SetParent(Transform* parent, bool keepWorld = true);

    Vec3 localPosition{0, 0, 0};
    double localRotation = 0;  // degrees about the view axis, counter-clockwise
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;  // world
    void SetPosition(const Vec3& world);
    double rotation() const;  // world, degrees
    void SetRotation(double worldDegrees);
    Vec3 lossyScale() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

class Component {
  public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Routines. The first step runs before StartRoutine returns. A name lets StopRoutine find
    // it; several routines may share a name, and StopRoutine(name) stops them all.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutine(const std::string& name);
    void StopAllRoutines();
    bool IsRoutineRunning(const std::string& name) const;

    const Lifetime& lifetime() const { return life_; }

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    // Named events of the object's animator, such as the end of a clip.
    virtual void OnAnimationEvent(const std::string& /*name*/) {}

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledHookRan_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyRequested_ = false;
    Lifetime life_;
};

class GameObject {
  public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    std::string name;
    std::string tag;
    int layer = 0;  // 0..31

    bool activeSelf() const { return active_; }
    // Kept up to date as objects are shown, hidden and moved, so that asking costs nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    // True once Destroy has been asked for; the object still exists until the frame ends.
    bool destroyRequested() const { return destroyRequested_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Adds a component and sets it up before any of its hooks runs: a component that registers
    // itself when it wakes or is enabled registers with the values the set-up gave it.
    template <class T, class Setup>
    T* AddComponentWith(Setup&& setup) {
        auto component = std::make_unique<T>();
        T* raw = component.get();
        Attach(std::move(component), false);
        setup(*raw);
        Register(raw);
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyRequested_) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->destroyRequested_) {
                out.push_back(t);
            }
        }
        return out;
    }
    // Searches this object and then its descendants, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Searches this object and then its parents.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const Lifetime& lifetime() const { return life_; }

  private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    // Joins the component to this object; `registered` false leaves the scene's hooks to a
    // later Register.
    void Attach(std::unique_ptr<Component> component, bool registered = true);
    void Register(Component* component);
    // Works activeInHierarchy out again from its parent, and so for the part of the tree below
    // whose state follows it.
    void RefreshActiveInHierarchy();

    Scene* scene_;
    Transform transform_;
    bool active_ = true;
    bool activeInHierarchy_ = true;  // it and every parent active
    bool destroyRequested_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    Lifetime life_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (Transform* child : transform_.children()) {
        if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) {
        return out;
    }
    for (T* own : GetComponents<T>()) {
        out.push_back(own);
    }
    for (Transform* child : transform_.children()) {
        for (T* found : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) {
            out.push_back(found);
        }
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        if (T* found = t->gameObject()->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace lumera
