/*
 * Enters the listener in its world's AudioModule when it is enabled and takes it out when it is
 * disabled.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

void AudioListener::OnEnable() { gameObject()->world()->Module<AudioModule>().AddListener(this); }

void AudioListener::OnDisable() {
  gameObject()->world()->Module<AudioModule>().RemoveListener(this);
}

}  // namespace platform
