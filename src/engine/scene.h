#pragma once
// A scene holds every live object. Objects are created empty or from templates, and destroyed at
// the end of the frame in which Destroy is called. Loading another scene drops every object,
// routine, listener and pending reply of this one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"

namespace lumera {

class Engine;
class Scene;

// Something objects can be made from: a building model, a screen, a tile. Instantiate builds the
// object tree under the parent (or at the root) and returns its root.
class Template {
  public:
    virtual ~Template() = default;
    virtual GameObject* Instantiate(Scene& scene, Transform* parent) const = 0;
};
using TemplatePtr = std::shared_ptr<const Template>;

// A template made from a function.
class FunctionTemplate final : public Template {
  public:
    using Builder = std::function<GameObject*(Scene&, Transform*)>;
    explicit FunctionTemplate(Builder build) : build_(std::move(build)) {}
    GameObject* Instantiate(Scene& scene, Transform* parent) const override {
        return build_(scene, parent);
    }

  private:
    Builder build_;
};

class Scene {
  public:
    Scene(Engine& engine, int index);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return *engine_; }
    int index() const { return index_; }

    // Creates an empty, active object under the parent (or at the root).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    GameObject* Instantiate(const Template& from, Transform* parent = nullptr);
    GameObject* Instantiate(const TemplatePtr& from, Transform* parent = nullptr) {
        return from ? Instantiate(*from, parent) : nullptr;
    }

    // Marks the object and its descendants; they go at the end of this frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    GameObject* Find(const std::string& name) const;  // first active object of that name
    std::vector<GameObject*> roots() const;
    std::size_t objectCount() const;
    // Renderers of live objects, in the order they woke (the engine sorts them for drawing).
    const std::vector<class Renderer*>& renderers() const;

    // Frame steps, run by the engine in this order.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunDestruction();
    void BroadcastPause(bool paused);
    void BroadcastQuit();

    // Called by GameObject and Component; not for game code.
    void Register(GameObject* object);
    void Register(Component* component);
    void NotifyActiveChanged(GameObject* object);
    void NotifyEnabledChanged(Component* component);

  private:
    friend class Transform;
    friend class GameObject;
    friend class Renderer;
    std::vector<Transform*>& rootList();
    void AddRenderer(class Renderer* renderer);
    void RemoveRenderer(class Renderer* renderer);
    struct Impl;
    Engine* engine_;
    int index_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lumera
