/*
 * Turns calls on a component into work for its world: enabling, timed calls and routines are
 * forwarded there through the owning object, so a component must be attached before they are used.
 * Named methods stay in the component's own table, where CallMethod looks them up and Invoke
 * checks them before scheduling.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

Transform* Component::transform() const { return gameObject_->transform(); }

bool Component::handlesContacts() const { return (phases_ & kContactEntries) != 0; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake, or under an inactive object, only the flag changes.
  // GameObject::ApplyActivationToSelf reads it when an awoken component's object becomes active
  // again.
  if (!awoken_ || !gameObject_->activeInHierarchy()) return;
  if (enabled) {
    gameObject_->world()->EnableEntry(this);
  } else {
    gameObject_->world()->DisableEntry(this);
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::RegisterMethod(const std::string& name, std::function<void()> fn) {
  // Registering a name again replaces its function; a call already running keeps the old one alive
  // until it returns.
  methods_[name] = std::make_shared<const std::function<void()>>(std::move(fn));
}

bool Component::CallMethod(const std::string& method) {
  auto it = methods_.find(method);
  if (it == methods_.end()) return false;
  std::shared_ptr<const std::function<void()>> fn = it->second;  // it may re-register names
  (*fn)();
  return true;
}

namespace {
bool CheckMethod(const Component* c, const std::string& method) {
  if (c->HasMethod(method)) return true;
  // A programmer's mistake: the name was never registered on this component.
  Log::Line("Scheduled call \"" + method + "\" on object \"" + c->gameObject()->name() +
            "\" names no method of the component; it was not scheduled.");
  // Builds with asserts stop here; under NDEBUG the false return makes Invoke and InvokeRepeating
  // drop the call.
  assert(false && "scheduled call names no registered method");
  return false;
}
}  // namespace

void Component::Invoke(const std::string& method, float delay) {
  // A one-time call passes -1 where InvokeRepeating passes its rate.
  if (CheckMethod(this, method)) gameObject_->world()->ScheduleCall(this, method, delay, -1.0f);
}

void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
  if (CheckMethod(this, method)) gameObject_->world()->ScheduleCall(this, method, delay, rate);
}

void Component::CancelInvoke(const std::string& method) {
  // The name narrows the cancelling to one method; the overload below passes null instead.
  gameObject_->world()->CancelCalls(this, &method);
}

void Component::CancelInvoke() { gameObject_->world()->CancelCalls(this, nullptr); }

bool Component::IsInvoking(const std::string& method) const {
  return gameObject_->world()->HasCall(this, method);
}

void Component::StartCoroutine(Routine routine) {
  gameObject_->world()->StartRoutine(this, std::string(), std::move(routine));
}

void Component::StartCoroutine(const std::string& name, Routine routine) {
  gameObject_->world()->StartRoutine(this, name, std::move(routine));
}

void Component::StopCoroutine(const std::string& name) {
  gameObject_->world()->StopRoutines(this, &name);
}

void Component::StopAllCoroutines() { gameObject_->world()->StopRoutines(this, nullptr); }

bool Component::IsRunningCoroutine(const std::string& name) const {
  return gameObject_->world()->HasRoutine(this, name);
}

}  // namespace platform
