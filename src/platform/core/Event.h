#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

// A multicast callback. Subscribers are identified by (target object, method): adding the same
// pair twice adds it twice, removing takes out the last one added. Raised in subscription order;
// a target that has been destroyed is skipped.
template <class... Args>
class Event {
 public:
  template <class T>
  void Add(T* target, void (T::*method)(Args...)) {
    Entry e;
    e.target = target;
    e.token = target->AliveToken();
    e.method = MethodKey(method);
    e.call = [target, method](Args... a) { (target->*method)(std::forward<Args>(a)...); };
    entries_.push_back(std::move(e));
  }

  template <class T>
  void Remove(T* target, void (T::*method)(Args...)) {
    auto key = MethodKey(method);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->target == target && it->method == key) {
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }

  // Subscribes a plain function with no target object; it cannot be removed one by one.
  void AddListener(std::function<void(Args...)> fn) {
    Entry e;
    e.call = std::move(fn);
    e.free = true;
    entries_.push_back(std::move(e));
  }

  void Clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }

  void Raise(Args... args) {
    // Work on a copy so handlers may subscribe or unsubscribe while the event is raised.
    auto copy = entries_;
    for (auto& e : copy) {
      if (!e.free && e.token.expired()) continue;
      e.call(args...);
    }
  }
  void operator()(Args... args) { Raise(args...); }

 private:
  template <class M>
  static std::vector<unsigned char> MethodKey(M method) {
    std::vector<unsigned char> key(sizeof(M));
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  struct Entry {
    const void* target = nullptr;
    std::weak_ptr<char> token;
    std::vector<unsigned char> method;
    std::function<void(Args...)> call;
    bool free = false;
  };
  std::vector<Entry> entries_;
};

}  // namespace platform
