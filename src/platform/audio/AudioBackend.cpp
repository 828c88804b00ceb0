#include "platform/audio/AudioBackend.h"

namespace platform {

// Out of line so the vtable has one home.
AudioBackend::~AudioBackend() = default;

}  // namespace platform
