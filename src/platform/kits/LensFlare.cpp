/*
 * Writes brightness to the shared sun glare on enabling; later changes wait.
 */
#include "platform/kits/LensFlare.h"

#include "platform/render/RenderSettings.h"

namespace platform {

void LensFlare::OnEnable() { RenderSettings::sunGlare = brightness; }
void LensFlare::OnDisable() { RenderSettings::sunGlare = 0.0f; }

}  // namespace platform
