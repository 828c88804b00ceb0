#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Object.h"

namespace platform {

// A routine is a C++20 coroutine that a component starts and the engine resumes:
//   Routine Blink() { co_await WaitForSeconds(0.25f); ... co_await NextFrame(); }
// Waits count game time, so they stand still while the time scale is 0.
class Routine {
 public:
  struct promise_type {
    double wakeTime = 0.0;     // game time at which the routine resumes
    long long wakeFrame = -1;  // or the frame index at which it resumes
    bool finished = false;
    // When the body is a member of an engine object (a component's own operation), the routine
    // must end with that object too, whoever started it: resuming would touch freed memory.
    std::weak_ptr<char> bodyToken;
    bool hasBody = false;

    promise_type() = default;
    // A member coroutine's promise is constructed from the object first, then the arguments.
    template <class Self, class... A>
    promise_type(Self& self, A&...) {
      if constexpr (std::is_base_of_v<Object, std::remove_cvref_t<Self>>) {
        bodyToken = self.AliveToken();
        hasBody = true;
      }
    }
    bool BodyGone() const { return hasBody && bodyToken.expired(); }

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    // The body runs at once, up to its first wait, when the routine is started.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      finished = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // The scheduler takes the coroutine over.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Awaitable: resume after this many seconds of game time.
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Awaitable: resume in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace platform
