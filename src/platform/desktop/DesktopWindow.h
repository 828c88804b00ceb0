#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/input/Input.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

struct WindowOptions {
  std::string title = "Moonpixy";
  int width = 1280;
  int height = 720;
  bool fullScreen = false;  // borderless, at the desktop's resolution
  bool vsync = true;
  // The key that switches between window and full screen (Alt+Return does too).
  KeyCode fullScreenKey = KeyCode::kF11;
};

// The desktop window: an SDL2 window with an OpenGL 3.3 core context, and the devices that come
// with it. PollEvents hands keys (by scan code), mouse, touch and gamepads to Input, the
// window's size to Screen, focus changes and the close button to Application.
class DesktopWindow {
 public:
  DesktopWindow();
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // False when no window or no OpenGL 3.3 context can be had; error() then says why and what
  // to try. The caller decides what to do (the game exits with a non-zero status). Without a
  // display SDL's invisible off-screen window is refused unless SDL_VIDEODRIVER=offscreen asks
  // for it.
  bool Open(const WindowOptions& options);
  void Close();
  bool isOpen() const;
  const std::string& error() const;

  void PollEvents();
  void SwapBuffers();

  void SetFullScreen(bool fullScreen);
  void ToggleFullScreen();
  bool fullScreen() const;

  // The window in screen pixels (what Screen and the mouse use) and its drawable in pixels.
  int width() const;
  int height() const;
  int drawableWidth() const;
  int drawableHeight() const;
  int gamepadCount() const;

  // Sees every event before the game does; returning true keeps the event from the game's
  // input. GlRenderer::Init sets it to feed Dear ImGui (and never keeps events back).
  void SetEventHook(std::function<bool(const SDL_Event&)> hook);

  SDL_Window* sdlWindow() const;
  void* glContext() const;

  // KeyCode::kNone for keys the game does not use.
  static KeyCode KeyFromScancode(int sdlScancode);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
