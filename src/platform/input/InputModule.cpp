/*
 * Forwards the world's frame start to Input, which publishes the queued events.
 */
#include "platform/input/InputModule.h"

#include "platform/input/Input.h"

namespace platform {
void InputModule::BeginFrame() { Input::BeginFrame(); }
}  // namespace platform
