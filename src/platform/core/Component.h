#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Base of every component. It holds no gameplay data: only its owner, its enabled flag, its
// named methods (for scheduled calls and messages) and its lifecycle bookkeeping.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Calls by method name; the name must have been registered with RegisterMethod.
  void Invoke(const std::string& method, float delay);
  void InvokeRepeating(const std::string& method, float delay, float rate);
  void CancelInvoke(const std::string& method);
  void CancelInvoke();
  bool IsInvoking(const std::string& method) const;
  bool HasMethod(const std::string& method) const { return methods_.count(method) != 0; }
  // Runs a registered method now; false when this component has no such method.
  bool CallMethod(const std::string& method);

  // Routines belong to this component: they end when it is destroyed or its object is
  // deactivated. A name lets StopCoroutine find them; unnamed routines stop only all together.
  void StartCoroutine(Routine routine);
  void StartCoroutine(const std::string& name, Routine routine);
  void StopCoroutine(const std::string& name);
  void StopAllCoroutines();
  bool IsRunningCoroutine(const std::string& name) const;

  // Engine entries.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
  virtual void OnApplicationFocus(bool) {}
  // A pooled copy comes back out of its pool (ObjectPool::Take): its object is active again,
  // placed where asked, OnEnable has run; Start does not run again. A component resets here
  // whatever state its last use left (health, timers, targets). Called on every component of the
  // copy's tree, in creation order; not on a copy made fresh for the take.
  virtual void OnTakenFromPool() {}

  // Whether the engine calls Update/FixedUpdate/LateUpdate at all. The engine already skips
  // the entries a component does not override; this is asked once, when the component is
  // added, and lets a component that overrides them opt out as a whole.
  virtual bool WantsUpdate() const { return true; }
  // Whether its class overrides any contact or trigger entry.
  bool handlesContacts() const;

 protected:
  void RegisterMethod(const std::string& name, std::function<void()> fn);
  template <class T>
  void RegisterMethod(const std::string& name, void (T::*method)()) {
    T* self = static_cast<T*>(this);
    RegisterMethod(name, [self, method] { (self->*method)(); });
  }

 private:
  friend class GameObject;
  friend class World;

  GameObject* gameObject_ = nullptr;
  unsigned phases_ = 0;  // which of Update, FixedUpdate, LateUpdate and the contacts it overrides
  int slot_ = -1;        // place in the world's list of every component
  int phaseSlot_[3] = {-1, -1, -1};
  int pendingCalls_ = 0;  // live scheduled calls; lets destruction skip the search
  int liveRoutines_ = 0;
  bool inStartQueue_ = false;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroying_ = false;
  long long order_ = 0;  // creation order, which is the order of every entry
  // Shared so a call holds its method while the method re-registers names.
  std::unordered_map<std::string, std::shared_ptr<const std::function<void()>>> methods_;
};

}  // namespace platform

#include "platform/core/GameObject.h"

namespace platform {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
}  // namespace platform
