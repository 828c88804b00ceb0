/*
 * Asks the animator itself about a parameter, with null answered as false beforehand.
 */
#include "enemies/AnimatorExtensions.h"

#include "platform/anim/Animator.h"

bool AnimatorExtensions::ContainsParam(const platform::Animator* animator,
                                       const std::string& name) {
  return animator != nullptr && animator->HasParameter(name);
}
