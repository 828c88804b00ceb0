#pragma once

#include <string>

namespace platform {
class Animator;
}

// Questions about an animator that the animator itself leaves to its users.
class AnimatorExtensions {
 public:
  // Whether the animator has a parameter of exactly this name, of any type. No animator, or one
  // without a graph, has none.
  static bool ContainsParam(const platform::Animator* animator, const std::string& name);
};
