#pragma once

#include <algorithm>
#include <array>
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
//
// Handlers may add and remove subscribers while the event is raised: one added then waits for
// the next raise, one removed is not called any more, not even later in the same raise.
template <class... Args>
class Event {
 public:
  template <class T>
  void Add(T* target, void (T::*method)(Args...)) {
    Push(target, method, false);
  }

  // A one-shot subscription: removed as it fires. While one is pending for this (target,
  // method), adding it again does nothing, so a handler armed on every button press still fires
  // once, for the clip that is playing, and never on a later one.
  template <class T>
  void AddOnce(T* target, void (T::*method)(Args...)) {
    auto key = MethodKey(method);
    for (const Entry& e : entries_) {
      if (e.once && !e.removed && e.target == target && e.method == key) return;
    }
    Push(target, method, true);
  }

  template <class T>
  void Remove(T* target, void (T::*method)(Args...)) {
    auto key = MethodKey(method);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (!it->removed && it->target == target && it->method == key) {
        Drop(std::next(it).base());
        return;
      }
    }
  }

  // Whether this (target, method) is subscribed, one-shot or not.
  template <class T>
  bool Contains(const T* target, void (T::*method)(Args...)) const {
    auto key = MethodKey(method);
    for (const Entry& e : entries_) {
      if (!e.removed && e.target == target && e.method == key) return true;
    }
    return false;
  }

  // Subscribes a plain function with no target object; it cannot be removed one by one.
  void AddListener(std::function<void(Args...)> fn) {
    Entry e;
    e.listener = std::make_shared<std::function<void(Args...)>>(std::move(fn));
    e.free = true;
    entries_.push_back(std::move(e));
    ++live_;
  }

  void Clear() {
    if (raising_ > 0) {
      for (Entry& e : entries_) e.removed = true;
      dirty_ = true;
    } else {
      entries_.clear();
    }
    live_ = 0;
  }
  bool empty() const { return live_ == 0; }
  size_t size() const { return live_; }

  void Raise(Args... args) {
    // Index by position: entries added by a handler land past n and wait for the next raise.
    ++raising_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      Entry& e = entries_[i];
      if (e.removed) continue;
      if (!e.free && e.token.expired()) continue;
      if (e.once) {
        e.removed = true;
        --live_;
        dirty_ = true;
      }
      // A handler may subscribe more and so move the entries: call through copies.
      if (e.free) {
        std::shared_ptr<std::function<void(Args...)>> fn = e.listener;
        (*fn)(args...);
      } else {
        void* target = e.target;
        Key key = e.method;
        e.invoke(target, key, args...);
      }
    }
    if (--raising_ == 0 && dirty_) Compact();
  }
  void operator()(Args... args) { Raise(args...); }

 private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;

  template <class M>
  static Key MethodKey(M method) {
    static_assert(sizeof(M) <= sizeof(Key), "member function pointer larger than expected");
    Key key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  template <class T>
  static void Call(void* target, const Key& key, Args... args) {
    void (T::*method)(Args...);
    std::memcpy(&method, key.data(), sizeof(method));
    (static_cast<T*>(target)->*method)(std::forward<Args>(args)...);
  }

  struct Entry {
    void* target = nullptr;
    std::weak_ptr<char> token;
    Key method{};
    void (*invoke)(void*, const Key&, Args...) = nullptr;
    std::shared_ptr<std::function<void(Args...)>> listener;
    bool free = false;
    bool once = false;
    bool removed = false;
  };

  template <class T>
  void Push(T* target, void (T::*method)(Args...), bool once) {
    Entry e;
    e.target = target;
    e.token = target->AliveToken();
    e.method = MethodKey(method);
    e.invoke = &Call<T>;
    e.once = once;
    entries_.push_back(std::move(e));
    ++live_;
  }

  void Drop(typename std::vector<Entry>::iterator it) {
    --live_;
    if (raising_ > 0) {
      it->removed = true;
      dirty_ = true;
    } else {
      entries_.erase(it);
    }
  }

  void Compact() {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.removed; }),
        entries_.end());
    dirty_ = false;
  }

  std::vector<Entry> entries_;
  size_t live_ = 0;
  int raising_ = 0;
  bool dirty_ = false;
};

}  // namespace platform
