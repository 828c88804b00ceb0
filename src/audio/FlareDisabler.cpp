/*
 * Finds the lens flare below its object once at the start, then switches the flare's own object
 * with this object's visibility.
 */
#include "audio/FlareDisabler.h"

#include "platform/core/GameObject.h"

void FlareDisabler::Start() { flareRef = GetComponentInChildren<platform::LensFlare>(true); }

void FlareDisabler::OnBecameVisible() {
  if (flareRef) flareRef->gameObject()->SetActive(true);
}

void FlareDisabler::OnBecameInvisible() {
  if (flareRef) flareRef->gameObject()->SetActive(false);
}
