#pragma once
// Weak references to engine objects. A Ref reads as gone once its target has been destroyed (at
// the end of the frame in which Destroy was called) or its scene has been unloaded.

#include <memory>

namespace lumera {

// Every object the engine owns carries a life token; references watch it.
class Lifetime {
  public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    std::weak_ptr<char> Watch() const { return token_; }
    // Called by the engine when the object dies; every reference then reads as gone.
    void End() { token_.reset(); }

  private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target != nullptr) {
            life_ = target->lifetime().Watch();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.life_) {}

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    // Two references are equal when they name the same target, alive or not.
    bool operator==(const Ref& other) const { return ptr_ == other.ptr_; }

    template <class U>
    friend class Ref;

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace lumera
