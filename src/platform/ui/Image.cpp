/*
 * Stores the fill amount clamped to [0, 1]; NaN leaves the old amount.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/math/Math.h"

namespace platform {

void Image::SetFillAmount(float amount) {
  if (!std::isnan(amount)) fillAmount_ = math::Clamp01(amount);
}

}  // namespace platform
