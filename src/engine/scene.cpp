/*
 * Owns the objects of a scene, runs the hooks of their components and frees what was destroyed. An
 * object enters through CreateObject and a component through Register, which wakes it if its
 * object is shown; RunStarts, RunUpdates and RunLateUpdates then call the hooks of those that are
 * active and enabled. Destroy only marks and queues, so raw pointers in the lists stay usable
 * until RunDestruction runs the leaving hooks and frees the memory. Flags on each component record
 * which hooks ran and change before the call, so a hook that re-enters the scene does not run
 * twice.
 */
#include "engine/scene.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/routine_scheduler.h"
#include "engine/sprite.h"

namespace lumera {
namespace {

// A hook that throws is logged and the frame goes on, as a game engine does.
template <class F>
void Call(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        log::Error(std::string(hook) + " of a component on '" + c->gameObject()->name +
                   "' threw: " + e.what());
    }
}

// Parents come before their children. Nodes are appended to out, so one vector can gather several
// trees.
void PreOrder(Transform* t, std::vector<GameObject*>& out) {
    out.push_back(t->gameObject());
    for (Transform* child : t->children()) {
        PreOrder(child, out);
    }
}

}  // namespace

struct Scene::Impl {
    // Owns the objects, keyed by their own address so that a raw pointer finds its owner.
    // Components are owned by their object, and the lists below hold plain pointers that must be
    // cleaned before the memory goes.
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects;
    std::vector<Transform*> roots;
    std::vector<Component*> components;  // in the order they were added
    std::vector<Component*> pendingStart;
    std::vector<GameObject*> destroyObjects;
    std::vector<Component*> destroyComponents;
    std::vector<Renderer*> renderers;
    bool tearingDown = false;

    // Hooks of a component leaving: disable, stop its routines, OnDestroy.
    static void Retire(Engine& engine, Component* c);
    void Forget(Component* c);
};

// Component privates are reached through these friends of Component.
void Scene::Impl::Retire(Engine& engine, Component* c) {
    // Clearing the flag first keeps a hook that disables its own component from getting OnDisable
    // again through NotifyEnabledChanged.
    if (c->enabledHookRan_) {
        c->enabledHookRan_ = false;
        Call(c, "OnDisable", [c] { c->OnDisable(); });
    }
    engine.routines().StopAll(c);
    if (c->awoken_) {
        c->awoken_ = false;
        Call(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    // OnDestroy may have started routines, so they are stopped once more.
    engine.routines().StopAll(c);
}

void Scene::Impl::Forget(Component* c) {
    std::erase(components, c);
    std::erase(pendingStart, c);
    std::erase(destroyComponents, c);
}

Scene::Scene(Engine& engine, int index)
    : engine_(&engine), index_(index), impl_(std::make_unique<Impl>()) {}

Scene::~Scene() {
    // Every component leaves with its hooks, then everything is freed at once. Objects made by
    // those hooks are swept up in the next round.
    impl_->tearingDown = true;
    // The tree is walked again in each round, and this set leaves only the objects that earlier
    // hooks added. The round limit bounds hooks that keep creating objects.
    std::unordered_set<GameObject*> retired;
    for (int round = 0; round < 16; ++round) {
        std::vector<GameObject*> all;
        for (Transform* root : std::vector<Transform*>(impl_->roots)) {
            PreOrder(root, all);
        }
        bool any = false;
        for (GameObject* o : all) {
            if (!retired.insert(o).second) {
                continue;
            }
            any = true;
            o->destroyRequested_ = true;
            // An index loop that reads the size anew, because a hook may add a component and make
            // the vector reallocate.
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                c->destroyRequested_ = true;
                Impl::Retire(*engine_, c);
            }
        }
        if (!any) {
            break;
        }
    }
    // Routine frames go while the objects their locals may refer to still exist.
    engine_->routines().Clear();
    impl_->components.clear();
    impl_->pendingStart.clear();
    impl_->renderers.clear();
    impl_->roots.clear();
    // The links are cut first, so that no transform points at one that the map has already freed.
    for (auto& [raw, owned] : impl_->objects) {
        raw->transform_.children_.clear();
        raw->transform_.parent_ = nullptr;
    }
    impl_->objects.clear();
}

std::vector<Transform*>& Scene::rootList() {
    return impl_->roots;
}

const std::vector<Renderer*>& Scene::renderers() const {
    return impl_->renderers;
}
void Scene::AddRenderer(Renderer* renderer) {
    impl_->renderers.push_back(renderer);
}
void Scene::RemoveRenderer(Renderer* renderer) {
    std::erase(impl_->renderers, renderer);
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = owned.get();
    impl_->objects.emplace(raw, std::move(owned));
    // An object is linked either from its parent's children or from the roots; RunDestruction
    // picks the list to clean by the same rule.
    if (parent != nullptr) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
        raw->RefreshActiveInHierarchy();
    } else {
        impl_->roots.push_back(&raw->transform_);
    }
    Register(raw);
    return raw;
}

void Scene::Register(GameObject* object) {
    // An object made under one that is going goes with it.
    Transform* parent = object->transform_.parent_;
    if (parent != nullptr && parent->gameObject()->destroyRequested_) {
        Destroy(object);
    }
}

GameObject* Scene::Instantiate(const Template& from, Transform* parent) {
    return from.Instantiate(*this, parent);
}

void Scene::Destroy(GameObject* object) {
    if (object == nullptr || object->destroyRequested_ || &object->scene() != this) {
        return;
    }
    // The whole tree is marked at once, so Find and the update passes skip it from now on, though
    // it is freed later.
    std::vector<GameObject*> tree;
    PreOrder(&object->transform_, tree);
    for (GameObject* o : tree) {
        o->destroyRequested_ = true;
        for (auto& c : o->components_) {
            c->destroyRequested_ = true;
        }
    }
    impl_->destroyObjects.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (component == nullptr || component->destroyRequested_) {
        return;
    }
    component->destroyRequested_ = true;
    impl_->destroyComponents.push_back(component);
}

GameObject* Scene::Find(const std::string& name) const {
    std::vector<GameObject*> all;
    for (Transform* root : impl_->roots) {
        PreOrder(root, all);
    }
    // With equal names the first in tree order wins; hidden and dying objects do not count.
    for (GameObject* o : all) {
        if (o->name == name && !o->destroyRequested_ && o->activeInHierarchy()) {
            return o;
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (Transform* t : impl_->roots) {
        out.push_back(t->gameObject());
    }
    return out;
}

std::size_t Scene::objectCount() const {
    return impl_->objects.size();
}

void Scene::Register(Component* c) {
    impl_->components.push_back(c);
    impl_->pendingStart.push_back(c);
    GameObject* o = c->owner_;
    if (!o->activeInHierarchy() || c->destroyRequested_) {
        return;  // it wakes when its object is first shown; one added to a dying object never
    }
    c->awoken_ = true;
    Call(c, "Awake", [c] { c->Awake(); });
    // Awake may hide the object, disable or destroy the component, or already bring about OnEnable
    // through a notification, so the conditions are tested again after it.
    if (c->enabled_ && !c->enabledHookRan_ && !c->destroyRequested_ && o->activeInHierarchy()) {
        c->enabledHookRan_ = true;
        Call(c, "OnEnable", [c] { c->OnEnable(); });
    }
}

void Scene::NotifyActiveChanged(GameObject* object) {
    // The object must already read its new state here, since the loop compares the nodes it visits
    // with this value.
    bool active = object->activeInHierarchy();
    // Walk the part of the tree whose state follows this object's.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->activeInHierarchy() != active) {
            continue;  // a hook changed it meanwhile; that change ran its own hooks
        }
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (active) {
                // A disabled component wakes too once its object is shown; only OnEnable waits for
                // enabled_.
                if (!c->awoken_ && o->activeInHierarchy()) {
                    c->awoken_ = true;
                    Call(c, "Awake", [c] { c->Awake(); });
                }
                if (c->enabled_ && !c->enabledHookRan_ && !c->destroyRequested_ &&
                    o->activeInHierarchy()) {
                    c->enabledHookRan_ = true;
                    Call(c, "OnEnable", [c] { c->OnEnable(); });
                }
            } else if (c->enabledHookRan_ && !o->activeInHierarchy()) {
                c->enabledHookRan_ = false;
                Call(c, "OnDisable", [c] { c->OnDisable(); });
                engine_->routines().StopAll(c);
            }
        }
        const auto& children = o->transform_.children();
        // Pushed in reverse so that they pop in order: of two children, the second is pushed first
        // and the first is handled first. A child that is switched off itself stays hidden either
        // way and is skipped with its subtree.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((*it)->gameObject()->active_) {
                stack.push_back((*it)->gameObject());
            }
        }
    }
}

void Scene::NotifyEnabledChanged(Component* c) {
    GameObject* o = c->owner_;
    // Nothing to do while hidden: NotifyActiveChanged reads enabled_ when the object is shown.
    if (!o->activeInHierarchy()) {
        return;
    }
    if (c->enabled_ && !c->enabledHookRan_ && !c->destroyRequested_) {
        c->enabledHookRan_ = true;
        Call(c, "OnEnable", [c] { c->OnEnable(); });
    } else if (!c->enabled_ && c->enabledHookRan_) {
        c->enabledHookRan_ = false;
        Call(c, "OnDisable", [c] { c->OnDisable(); });
        engine_->routines().StopAll(c);
    }
}

void Scene::RunStarts() {
    // Components added by a Start start in this same step.
    std::vector<Component*> waiting;
    // The size is read on each turn: if the Start of the only entry adds a component, the size
    // goes from 1 to 2 and the new one is handled next.
    for (std::size_t i = 0; i < impl_->pendingStart.size(); ++i) {
        Component* c = impl_->pendingStart[i];
        if (c->started_ || c->destroyRequested_) {
            continue;
        }
        if (!c->isActiveAndEnabled()) {
            waiting.push_back(c);
            continue;
        }
        c->started_ = true;
        Call(c, "Start", [c] { c->Start(); });
    }
    impl_->pendingStart = std::move(waiting);
}

void Scene::RunUpdates() {
    auto& list = impl_->components;
    // A component added by an Update lands at the end of this list and is reached, but started_ is
    // still false, so its first Update comes only after RunStarts.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c->started_ && !c->destroyRequested_ && c->isActiveAndEnabled()) {
            Call(c, "Update", [c] { c->Update(); });
        }
    }
}

void Scene::RunLateUpdates() {
    auto& list = impl_->components;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c->started_ && !c->destroyRequested_ && c->isActiveAndEnabled()) {
            Call(c, "LateUpdate", [c] { c->LateUpdate(); });
        }
    }
}

void Scene::RunDestruction() {
    if (impl_->destroyObjects.empty() && impl_->destroyComponents.empty()) {
        return;
    }
    // First every leaving component runs its hooks, while everything it may look at still
    // exists; hooks may destroy more, which joins this pass. Then all of it is freed.
    std::vector<GameObject*> rootsToFree;
    std::unordered_set<GameObject*> retiredObjects;
    std::vector<Component*> looseComponents;
    std::unordered_set<Component*> retiredComponents;
    for (int round = 0; round < 64; ++round) {
        bool any = false;
        // Emptied before the hooks run, so that whatever they destroy gathers in the queue for the
        // next round.
        auto objects = std::move(impl_->destroyObjects);
        impl_->destroyObjects.clear();
        for (GameObject* root : objects) {
            rootsToFree.push_back(root);
        }
        std::vector<GameObject*> all;
        // All trees are walked again, which also finds children that hooks added to objects
        // handled before.
        for (GameObject* root : rootsToFree) {
            PreOrder(&root->transform_, all);
        }
        for (GameObject* o : all) {
            if (!retiredObjects.insert(o).second) {
                continue;
            }
            any = true;
            o->destroyRequested_ = true;
            for (std::size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                c->destroyRequested_ = true;
                // A component destroyed by itself and also with its object must retire only once.
                if (retiredComponents.insert(c).second) {
                    Impl::Retire(*engine_, c);
                }
            }
        }
        auto comps = std::move(impl_->destroyComponents);
        impl_->destroyComponents.clear();
        for (Component* c : comps) {
            if (retiredComponents.insert(c).second) {
                any = true;
                Impl::Retire(*engine_, c);
                looseComponents.push_back(c);
            }
        }
        // A round that retired something is followed by another: for one plain object, the first
        // round runs its hooks and the second finds nothing and ends.
        if (!any && impl_->destroyObjects.empty() && impl_->destroyComponents.empty()) {
            break;
        }
    }

    // Free loose components whose objects stay.
    for (Component* c : looseComponents) {
        GameObject* o = c->owner_;
        if (retiredObjects.count(o) != 0) {
            continue;
        }
        engine_->routines().StopAll(c);
        // The lists hold plain pointers, so they are cleaned before components_ drops its owning
        // pointer.
        impl_->Forget(c);
        std::erase_if(o->components_, [c](const auto& p) { return p.get() == c; });
    }

    // Free the objects: unlink each tree from what stays, then drop them all.
    std::vector<GameObject*> all;
    for (GameObject* root : rootsToFree) {
        if (retiredObjects.count(root) != 0) {
            std::vector<GameObject*> tree;
            PreOrder(&root->transform_, tree);
            all.insert(all.end(), tree.begin(), tree.end());
        }
    }
    std::unordered_set<GameObject*> dying(all.begin(), all.end());
    for (GameObject* o : all) {
        // Links inside a dying tree are left for the last loop; here only the link from a
        // surviving parent or from the root list is cut.
        Transform* parent = o->transform_.parent_;
        if (parent == nullptr) {
            std::erase(impl_->roots, &o->transform_);
        } else if (dying.count(parent->gameObject()) == 0) {
            std::erase(parent->children_, &o->transform_);
        }
    }
    std::unordered_set<Component*> dyingComponents;
    for (GameObject* o : all) {
        for (auto& c : o->components_) {
            dyingComponents.insert(c.get());
            engine_->routines().StopAll(c.get());
        }
    }
    auto gone = [&](Component* c) { return dyingComponents.count(c) != 0; };
    std::erase_if(impl_->components, gone);
    std::erase_if(impl_->pendingStart, gone);
    std::erase_if(impl_->destroyComponents, gone);
    for (GameObject* o : all) {
        // An object can be listed twice: after Destroy(child) and then Destroy(parent), all holds
        // child, parent, child. The second lookup of child finds nothing, and the stale pointer is
        // not followed.
        auto it = impl_->objects.find(o);
        if (it != impl_->objects.end()) {
            auto owned = std::move(it->second);
            impl_->objects.erase(it);
            owned->transform_.children_.clear();
            owned->transform_.parent_ = nullptr;
        }
    }
}

void Scene::BroadcastPause(bool paused) {
    // A copy, so components added by a hook are not called in this pass. Hidden, disabled and
    // unstarted ones are called too.
    auto list = impl_->components;
    for (Component* c : list) {
        if (!c->destroyRequested_) {
            Call(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
        }
    }
}

void Scene::BroadcastQuit() {
    auto list = impl_->components;
    for (Component* c : list) {
        // Read just before the call, so a component destroyed by an earlier hook is left out.
        if (!c->destroyRequested_) {
            Call(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
        }
    }
}

}  // namespace lumera
