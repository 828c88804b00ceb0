/*
 * Holds the process-wide platform, quit and focus flags; a quit request is only recorded until it
 * is read or cleared, while a focus change also goes to the current world.
 */
#include "platform/core/Application.h"

#include "platform/core/World.h"

namespace platform {
namespace {
PlatformKind gKind = PlatformKind::kDesktop;
bool gQuit = false;
bool gFocused = true;
}  // namespace

PlatformKind Application::platform() { return gKind; }
void Application::SetPlatform(PlatformKind kind) { gKind = kind; }
void Application::Quit() { gQuit = true; }
bool Application::quitRequested() { return gQuit; }
void Application::ClearQuit() { gQuit = false; }
bool Application::isFocused() { return gFocused; }

void Application::SetFocus(bool focused) {
  if (gFocused == focused) return;
  gFocused = focused;
  // Without a world the new state is still kept for isFocused.
  if (World* w = World::CurrentOrNull()) w->RaiseApplicationFocus(focused);
}

}  // namespace platform
