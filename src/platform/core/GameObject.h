#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace platform {

class Collider;
class Component;
class World;
struct Collision;

// The frame phases whose entries a component may override; a component sits only in the lists
// of the phases it overrides, so the others cost it nothing.
enum ComponentPhase : unsigned {
  kPhaseUpdate = 1u << 0,
  kPhaseFixedUpdate = 1u << 1,
  kPhaseLateUpdate = 1u << 2,
  kAllPhases = kPhaseUpdate | kPhaseFixedUpdate | kPhaseLateUpdate,
  // Not a list of its own: whether any contact or trigger entry is overridden, so physics can
  // skip the notices of objects that have no one to hear them.
  kContactEntries = 1u << 3,
};

// Which phase entries T overrides, known when the component is added. An entry T declares
// where it cannot be named here (private or protected) is an override too.
template <class T>
constexpr unsigned PhasesOverriddenBy() {
  unsigned phases = 0;
  if constexpr (requires { &T::Update; }) {
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) phases |= kPhaseUpdate;
  } else {
    phases |= kPhaseUpdate;
  }
  if constexpr (requires { &T::FixedUpdate; }) {
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
      phases |= kPhaseFixedUpdate;
  } else {
    phases |= kPhaseFixedUpdate;
  }
  if constexpr (requires { &T::LateUpdate; }) {
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
      phases |= kPhaseLateUpdate;
  } else {
    phases |= kPhaseLateUpdate;
  }
  if constexpr (requires {
                  &T::OnCollisionEnter;
                  &T::OnCollisionStay;
                  &T::OnCollisionExit;
                  &T::OnTriggerEnter;
                  &T::OnTriggerStay;
                  &T::OnTriggerExit;
                }) {
    using Solid = void (Component::*)(const Collision&);
    using Trigger = void (Component::*)(Collider*);
    if (!std::is_same_v<decltype(&T::OnCollisionEnter), Solid> ||
        !std::is_same_v<decltype(&T::OnCollisionStay), Solid> ||
        !std::is_same_v<decltype(&T::OnCollisionExit), Solid> ||
        !std::is_same_v<decltype(&T::OnTriggerEnter), Trigger> ||
        !std::is_same_v<decltype(&T::OnTriggerStay), Trigger> ||
        !std::is_same_v<decltype(&T::OnTriggerExit), Trigger>)
      phases |= kContactEntries;
  } else {
    phases |= kContactEntries;
  }
  return phases;
}

// An object of a scene: a name, a tag, a layer, an active flag, a transform and components.
class GameObject : public Object {
 public:
  // Creates an object in the current world, under parent when one is given.
  static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
  static GameObject* Find(const std::string& name);  // active objects only
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

  // Destruction takes effect at the end of the frame (or after delay seconds of game time).
  static void Destroy(GameObject* object, float delay = 0.0f);
  static void Destroy(Component* component);
  static void DontDestroyOnLoad(GameObject* object);

  GameObject(World* world, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // Sets the layer of this object and every descendant.
  void SetLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  // Kept up to date as objects are switched and moved between parents, so asking is free.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Deactivation takes effect at once: OnDisable runs and the routines of the components stop.
  void SetActive(bool active);

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  World* world() const { return world_; }
  bool survivesSceneLoad() const { return survivesSceneLoad_; }
  bool isBeingDestroyed() const { return destroying_; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c), PhasesOverriddenBy<T>());
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the method registered under this name on every component of the object that has one.
  // Returns whether any component had it.
  bool SendMessage(const std::string& method);

 private:
  friend class World;
  friend class Transform;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component, unsigned phases);
  bool ComputeActiveInHierarchy() const;
  void OnHierarchyActiveMaybeChanged(bool wasActive);
  void ApplyActivation(bool nowActive);
  void ApplyActivationToSelf(bool nowActive);

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool survivesSceneLoad_ = false;
  int slot_ = -1;  // place in the world's list of objects
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform

#include "platform/core/Component.h"
