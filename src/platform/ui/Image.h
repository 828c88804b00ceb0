#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

// A picture, or a plain coloured rectangle when it names no sprite. A filled image shows only
// fillAmount of itself, from the left (horizontal) or from the bottom (vertical).
class Image : public Graphic {
 public:
  enum class Type { kSimple, kFilled };
  enum class FillMethod { kHorizontal, kVertical };

  std::string sprite;  // name of the picture; empty draws the colour only
  Type type = Type::kSimple;
  FillMethod fillMethod = FillMethod::kHorizontal;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to [0, 1]

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace platform
