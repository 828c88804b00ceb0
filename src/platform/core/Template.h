#pragma once

#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

// A reference to a template by name, as a component field holds it ("Fireball template"). It
// is resolved in the current world when copied, so content can set it before the template is
// registered. An empty reference copies nothing.
class TemplateRef {
 public:
  TemplateRef() = default;
  TemplateRef(std::string name) : name_(std::move(name)) {}
  TemplateRef(const char* name) : name_(name) {}

  const std::string& name() const { return name_; }
  bool empty() const { return name_.empty(); }
  explicit operator bool() const { return !name_.empty(); }
  bool operator==(const TemplateRef& other) const { return name_ == other.name_; }

  // Whether the current world has a template of this name.
  bool IsRegistered() const {
    World* w = World::CurrentOrNull();
    return w && !name_.empty() && w->HasTemplate(name_);
  }
  // A copy in the current world (see World::Instantiate); nullptr, with a message, when the
  // name is unknown.
  GameObject* Instantiate(GameObject* parent = nullptr) const {
    return World::Current().Instantiate(name_, parent);
  }
  GameObject* Instantiate(const Vector3& position, const Quaternion& rotation,
                          GameObject* parent = nullptr) const {
    return World::Current().Instantiate(name_, position, rotation, parent);
  }

 private:
  std::string name_;
};

// A template whose copies carry a T on their root: copying gives that component.
template <class T>
class Template : public TemplateRef {
 public:
  using TemplateRef::TemplateRef;
  Template() = default;
  Template(const TemplateRef& ref) : TemplateRef(ref) {}

  T* Instantiate(GameObject* parent = nullptr) const {
    return RootPart(TemplateRef::Instantiate(parent));
  }
  T* Instantiate(const Vector3& position, const Quaternion& rotation,
                 GameObject* parent = nullptr) const {
    return RootPart(TemplateRef::Instantiate(position, rotation, parent));
  }

  // The T on a copy's root; nullptr, with a message, when the template builds none.
  T* RootPart(GameObject* copy) const {
    if (!copy) return nullptr;
    T* part = copy->GetComponent<T>();
    if (!part) {
      Log::Line("Template \"" + name() +
                "\" made an object without the component its users expect on the root; fix "
                "the template's builder.");
    }
    return part;
  }
};

}  // namespace platform
