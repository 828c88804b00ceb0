#pragma once

#include <string>

namespace platform {

// What an animator reports about one of its states (see Animator::GetCurrentAnimatorStateInfo).
struct AnimatorStateInfo {
  std::string name;
  float length = 0.0f;          // seconds: clip length / state speed
  float normalizedTime = 0.0f;  // the whole part counts the passes completed
  float speed = 1.0f;           // the state's own speed
  bool loop = false;

  bool IsName(const std::string& state) const { return !name.empty() && name == state; }
};

}  // namespace platform
