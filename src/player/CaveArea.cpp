/*
 * Switches only fog objects whose state differs, skipping empty handles; the inside test reads
 * local z, so a point exactly on the plane is outside.
 */
#include "player/CaveArea.h"

#include "platform/core/GameObject.h"

void CaveArea::Start() { EnableFogEffect(false); }

void CaveArea::EnableFogEffect(bool enable) {
  for (const auto& fog : innerFogEffects) {
    if (fog && fog->activeSelf() != enable) fog->SetActive(enable);
  }
}

bool CaveArea::IsInside(const platform::Vector3& worldPoint) const {
  return transform()->InverseTransformPoint(worldPoint).z < 0.0f;
}
