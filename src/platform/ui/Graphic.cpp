/*
 * Sets a graphic's alpha, keeping it within [0, 1].
 */
#include "platform/ui/Graphic.h"

#include "platform/math/Math.h"

namespace platform {

void Graphic::SetAlpha(float alpha) { color.a = math::Clamp01(alpha); }

}  // namespace platform
