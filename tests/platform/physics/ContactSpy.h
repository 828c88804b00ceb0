#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace physics_test {

// Records every contact and trigger notice its object receives, naming the other object's tag.
// `react` runs inside the notice, for tests that change the scene from a handler.
class ContactSpy : public platform::Component {
 public:
  struct Notice {
    std::string what;  // "CollisionEnter", "TriggerExit", ...
    std::string otherTag;
    platform::Collision collision;  // solid notices only; pointers valid during the notice
  };

  int Count(const std::string& what) const {
    int n = 0;
    for (const Notice& e : log)
      if (e.what == what) ++n;
    return n;
  }
  int Count(const std::string& what, const std::string& otherTag) const {
    int n = 0;
    for (const Notice& e : log)
      if (e.what == what && e.otherTag == otherTag) ++n;
    return n;
  }
  // The notices without the stays, in order: enough to check balance and order.
  std::vector<std::string> Changes() const {
    std::vector<std::string> out;
    for (const Notice& e : log)
      if (e.what.find("Stay") == std::string::npos) out.push_back(e.what + ":" + e.otherTag);
    return out;
  }

  void OnCollisionEnter(const platform::Collision& c) override { Solid("CollisionEnter", c); }
  void OnCollisionStay(const platform::Collision& c) override { Solid("CollisionStay", c); }
  void OnCollisionExit(const platform::Collision& c) override { Solid("CollisionExit", c); }
  void OnTriggerEnter(platform::Collider* other) override { Trigger("TriggerEnter", other); }
  void OnTriggerStay(platform::Collider* other) override { Trigger("TriggerStay", other); }
  void OnTriggerExit(platform::Collider* other) override { Trigger("TriggerExit", other); }

  std::vector<Notice> log;
  std::function<void(const std::string& what, platform::GameObject* other)> react;

 private:
  void Solid(const std::string& what, const platform::Collision& c) {
    log.push_back({what, c.gameObject->tag(), c});
    if (react) react(what, c.gameObject);
  }
  void Trigger(const std::string& what, platform::Collider* other) {
    log.push_back({what, other->gameObject()->tag(), {}});
    if (react) react(what, other->gameObject());
  }
};

}  // namespace physics_test
