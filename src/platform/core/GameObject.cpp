/*
 * Keeps an object's components and its active state, and leaves lifecycle work to the world.
 * SetActive changes the object's own flag, then compares the cached hierarchy state with a fresh
 * walk up the parents; only a real change goes down the subtree. There every cached flag is
 * updated first, and then each object's components are awoken, enabled or disabled.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace platform {

GameObject::GameObject(World* world, std::string name)
    : world_(world), name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
  return World::Current().CreateObject(name, parent);
}

GameObject* GameObject::Find(const std::string& name) {
  // A linear search that returns the first match in the world's list; destroyed and inactive
  // objects are passed over.
  for (auto& o : World::Current().objects()) {
    if (o->IsAlive() && o->name_ == name && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (auto& o : World::Current().objects()) {
    if (o->IsAlive() && o->tag_ == tag && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (auto& o : World::Current().objects()) {
    if (o->IsAlive() && o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
  }
  return out;
}

void GameObject::Destroy(GameObject* object, float delay) {
  if (object) object->world_->Destroy(object, delay);
}

void GameObject::Destroy(Component* component) {
  if (component) component->gameObject()->world_->Destroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (object) object->world_->MarkSurvivesSceneLoad(object);
}

void GameObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (Transform* c : transform_.children()) c->gameObject()->SetLayerRecursively(layer);
}

bool GameObject::ComputeActiveInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (!t->gameObject()->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Taken before the flag changes, to compare with the new result. Under an inactive parent,
  // SetActive(true) goes from false to false, so no entry runs until the parent is activated.
  bool wasActive = activeInHierarchy_;
  activeSelf_ = active;
  OnHierarchyActiveMaybeChanged(wasActive);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
  bool now = ComputeActiveInHierarchy();
  if (now != wasActive) ApplyActivation(now);
}

void GameObject::ApplyActivation(bool nowActive) {
  // Depth first, parents before children, on the world's scratch stack so no frame allocates.
  // Entries may (de)activate other objects: such a nested walk works above this one's base.
  auto& stack = world_->activationStack_;
  const size_t base = stack.size();
  // The whole subtree reads its new state before any entry runs, as if computed on asking.
  stack.push_back(this);
  while (stack.size() > base) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->activeInHierarchy_ = nowActive;
    for (Transform* kid : o->transform_.children()) {
      // A child switched off by its own flag stays inactive whatever its parents do, so its whole
      // branch is left out.
      if (kid->gameObject()->activeSelf_) stack.push_back(kid->gameObject());
    }
  }
  // The first walk has emptied the stack down to base, so the same root can start the second.
  stack.push_back(this);
  while (stack.size() > base) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->ApplyActivationToSelf(nowActive);
    const auto& kids = o->transform_.children();
    // Pushed last to first because the stack pops the newest: with children A and B, A and its
    // whole subtree are handled before B.
    for (size_t i = kids.size(); i-- > 0;) {
      GameObject* child = kids[i]->gameObject();
      if (child->activeSelf_) stack.push_back(child);
    }
  }
}

void GameObject::ApplyActivationToSelf(bool nowActive) {
  // Entries may add components (they wait for their own wake-up); destruction is deferred, so
  // the list does not shrink under us.
  const size_t n = components_.size();
  // The count is fixed up front and components are reached by index, since one added by an entry
  // may move the vector's storage.
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i].get();
    if (!c->IsAlive()) continue;
    if (nowActive) {
      // A component added while its object was inactive has not run Awake yet, so its first
      // activation goes through the wake-up instead of plain enabling.
      if (!c->awoken_) {
        // Inside a build it wakes when the build ends, with the rest.
        if (world_->building()) {
          world_->pendingAwake_.push_back(c);
        } else {
          world_->Awaken(c);
        }
      } else if (c->enabled_) {
        world_->EnableEntry(c);
      }
    } else {
      world_->DisableEntry(c);
      world_->StopRoutines(c, nullptr);
    }
  }
  world_->OnObjectActivation(this, nowActive);
}

void GameObject::Attach(std::unique_ptr<Component> component, unsigned phases) {
  Component* raw = component.get();
  // The owner is set before the world hears of the component, because Component's calls reach the
  // world through it.
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  world_->OnComponentAttached(raw, phases);
}

bool GameObject::SendMessage(const std::string& method) {
  bool any = false;
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i].get();
    // Every live component is tried, even after one has answered; the result tells whether at
    // least one had the method.
    if (c->IsAlive()) any |= c->CallMethod(method);
  }
  return any;
}

}  // namespace platform
