#pragma once

namespace platform {

enum class PlatformKind { kDesktop = 0, kAndroid = 1, kOtherMobile = 2 };

// The running application: its platform kind, quitting and focus.
class Application {
 public:
  static PlatformKind platform();
  // Tests play the game as if on a phone.
  static void SetPlatform(PlatformKind kind);

  // The frame loop ends after the current frame.
  static void Quit();
  static bool quitRequested();
  static void ClearQuit();

  static bool isFocused();
  // Raised by the backend when the window gains or loses focus; components hear OnApplicationFocus.
  static void SetFocus(bool focused);
};

}  // namespace platform
