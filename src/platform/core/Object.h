#pragma once

#include <cassert>
#include <memory>

namespace platform {

// Base of everything the engine owns and the game refers to. Its alive token is released
// when the engine destroys it, so handles to it read as none from then on.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  bool IsAlive() const { return alive_ != nullptr; }
  const std::shared_ptr<char>& AliveToken() const { return alive_; }

 protected:
  friend class World;
  void ReleaseAliveToken() { alive_.reset(); }

 private:
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

// A reference to an engine object that reads as none once its target is destroyed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : ptr_(target) {
    if (target) token_ = target->AliveToken();
  }
  template <class U>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

  T* Get() const { return token_.expired() ? nullptr : ptr_; }
  T* operator->() const {
    T* p = Get();
    assert(p && "dereferenced a handle whose target is gone");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }

  bool operator==(const Handle& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

  void Reset() {
    ptr_ = nullptr;
    token_.reset();
  }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> token_;
};

}  // namespace platform
