/*
 * Owns one SDL window with its OpenGL context and turns SDL's event queue into calls on Input,
 * Screen and Application. Open builds in a fixed order, video, window, context, then gamepads, and
 * Close takes the same things down in reverse; a step that fails after video is up goes through
 * Close, and the error text stays readable. Everything lives in Impl, whose flags and pointers
 * record what exists, so polling and swapping without a window do nothing. PollEvents is the hub:
 * it keeps the tables of pads and fingers current and may itself switch full screen.
 */
#include "platform/desktop/DesktopWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/desktop/SystemLibraryAllocations.h"

namespace platform {
namespace {

// Below this the stick rests: worn pads drift a little.
constexpr float kStickDeadZone = 0.2f;

// The raw range is -32768 to 32767, so the lowest value divides to just under -1 and needs the
// clamp; 16384 gives about 0.5.
float StickAxis(Sint16 raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// Works on the length of both axes together, so the dead zone is round and the direction is kept.
// (0.6, 0) becomes (0.6 - 0.2) / 0.8 = 0.5 along x; a corner push of (1, 1), length 1.41, is held
// to length 1.
Vector2 ApplyDeadZone(Vector2 v) {
  float len = glm::length(v);
  // This return also keeps a stick at exactly zero from reaching the division by len below.
  if (len < kStickDeadZone) return Vector2(0.0f);
  // Rescale so that the stick moves smoothly from the edge of the dead zone.
  float scaled = std::min(1.0f, (len - kStickDeadZone) / (1.0f - kStickDeadZone));
  return v / len * scaled;
}

}  // namespace

struct DesktopWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // These two flags say which SDL subsystems this window started, so Close quits those and no
  // others.
  bool videoUp = false;
  bool padsUp = false;
  // The mode last put into effect; a switch that SDL refuses leaves it unchanged.
  bool fullScreen = false;
  WindowOptions options;
  // Cleared when Open starts and left alone by Close, so it can still be read after a failed Open
  // has cleaned up.
  std::string error;
  std::function<bool(const SDL_Event&)> hook;
  struct Pad {
    SDL_GameController* controller;
    Vector2 stick{0.0f};
  };
  // Keyed by instance id, which stays with a pad while it is connected; axis and removal events
  // carry this id.
  std::map<SDL_JoystickID, Pad> pads;
  std::map<SDL_FingerID, int> fingers;  // SDL's finger ids to small, reusable ones

  // Takes a device index, not an instance id. Open's loop and SDL's own "added" events can both
  // report a pad that was plugged in from the start, hence the check for one already open.
  void OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
      Log::Line(std::string("A gamepad was found but could not be opened: ") + SDL_GetError());
      return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (pads.count(id)) {
      SDL_GameControllerClose(c);  // already open; SDL counts references
      return;
    }
    pads[id] = {c};
    Log::Line(std::string("Gamepad connected: ") +
              (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed"));
  }

  // Takes an instance id; one that was not opened here is ignored.
  void ClosePad(SDL_JoystickID id) {
    auto it = pads.find(id);
    if (it == pads.end()) return;
    SDL_GameControllerClose(it->second.controller);
    pads.erase(it);
    // The pad that left may have been the one driving the game, so the choice is made again; with
    // no pads left this posts zero.
    PostStick();
  }

  // The stick that is pushed furthest drives the game, so a resting second pad does not fight
  // the one in use.
  void PostStick() {
    // Starting from zero means resting pads post zero. With sticks at (0.3, 0) and (0, -0.8) the
    // second is posted; on a tie the lower id wins, as the comparison is strict.
    Vector2 best(0.0f);
    for (auto& [id, pad] : pads) {
      if (glm::length(pad.stick) > glm::length(best)) best = pad.stick;
    }
    Input::PostGamepadStick(best);
  }

  // Returns the finger's small number, or -1 when it is unknown and allocate is false.
  int FingerId(SDL_FingerID f, bool allocate) {
    auto it = fingers.find(f);
    if (it != fingers.end()) return it->second;
    if (!allocate) return -1;
    // Finds the lowest number not in use: with 0 and 2 taken, the new finger gets 1.
    int id = 0;
    while (std::any_of(fingers.begin(), fingers.end(),
                       [id](const auto& kv) { return kv.second == id; }))
      ++id;
    fingers[f] = id;
    return id;
  }

  void UpdateScreenSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    Screen::SetWindowSize(w, h);
  }
};

DesktopWindow::DesktopWindow() : impl_(std::make_unique<Impl>()) {}

// Impl holds plain SDL pointers that free nothing by themselves, so Close has to run before it
// goes.
DesktopWindow::~DesktopWindow() { Close(); }

// Closes whatever was open first, so it can be called again on the same object. Missing gamepads
// are only logged; the other failures return false.
bool DesktopWindow::Open(const WindowOptions& options) {
  Close();
  SystemLibraryAllocations quiet;
  Impl& m = *impl_;
  m.options = options;
  m.error.clear();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    m.error =
        std::string("Could not open a window: ") + SDL_GetError() +
        ". Is a display available? Set DISPLAY, run under xvfb-run -s \"-screen 0 1280x720x24\", "
        "or use --headless.";
    // Nothing has been started yet, so there is nothing for Close to undo here.
    return false;
  }
  // Set as soon as video is up, so that Close on the failure paths below quits it.
  m.videoUp = true;
  // Without a display SDL falls back to drawing off screen: a window nobody sees. Only someone
  // who asks for that by name (SDL_VIDEODRIVER=offscreen) gets it.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    m.error =
        "Could not open a window: no display was found. Set DISPLAY, run under xvfb-run -s "
        "\"-screen 0 "
        "1280x720x24\", or use --headless.";
    Close();
    return false;
  }

  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The world draws into a target of its own that has the depth; the window only takes the
  // finished picture and the widgets over it. Without a depth of its own, a software rasteriser
  // copies and blends into it along its fast path.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Sizes under 1 are raised to 1 before SDL sees them.
  m.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              std::max(1, options.width), std::max(1, options.height), flags);
  if (!m.window) {
    m.error = std::string("Could not open a window: ") + SDL_GetError() +
              ". Is a display available? Set DISPLAY, run under xvfb-run, or use --headless.";
    Close();
    return false;
  }
  m.context = SDL_GL_CreateContext(m.window);
  if (!m.context) {
    m.error = std::string("Could not create an OpenGL 3.3 core context: ") + SDL_GetError() +
              ". The graphics driver must support OpenGL 3.3 (Mesa's llvmpipe does; try "
              "LIBGL_ALWAYS_SOFTWARE=1), or use --headless.";
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(m.window, m.context);
  // epoxy needs a current context to answer, and gives major times ten plus minor: 3.3 is 33, and
  // a 2.1 context is reported as 21 / 10 = 2 and 21 % 10 = 1.
  if (epoxy_gl_version() < 33) {
    m.error = "The OpenGL context is version " + std::to_string(epoxy_gl_version() / 10) + "." +
              std::to_string(epoxy_gl_version() % 10) +
              "; OpenGL 3.3 is needed. Try LIBGL_ALWAYS_SOFTWARE=1 or --headless.";
    Close();
    return false;
  }
  // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
  if (options.vsync) {
    // Adaptive sync where the driver has it, else plain vsync.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
  m.fullScreen = options.fullScreen;
  // Gives Screen its size now, without waiting for the first size event.
  m.UpdateScreenSize();

  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    m.padsUp = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) m.OpenPad(i);
  } else {
    Log::Line(std::string("Gamepads are not available: ") + SDL_GetError());
  }
  return true;
}

// Each step checks its pointer or flag and resets it, so a second call, or one after a
// half-finished Open, skips what is not there. The options, the error and the event hook are kept
// for a later Open.
void DesktopWindow::Close() {
  SystemLibraryAllocations quiet;
  Impl& m = *impl_;
  // Controllers are closed while their subsystem is still running.
  for (auto& [id, pad] : m.pads) SDL_GameControllerClose(pad.controller);
  m.pads.clear();
  m.fingers.clear();
  if (m.padsUp) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  m.padsUp = false;
  // The context goes before the window it was made for.
  if (m.context) SDL_GL_DeleteContext(m.context);
  m.context = nullptr;
  if (m.window) SDL_DestroyWindow(m.window);
  m.window = nullptr;
  if (m.videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The last one out shuts SDL down, which also lets go of its session-bus connection.
  if (m.videoUp && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  // Cleared last because the check above still reads it.
  m.videoUp = false;
}

bool DesktopWindow::isOpen() const { return impl_->window != nullptr; }
const std::string& DesktopWindow::error() const { return impl_->error; }

void DesktopWindow::PollEvents() {
  Impl& m = *impl_;
  if (!m.window) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The hook comes before all handling, so returning true also holds back size, focus and quit
    // events, not just input.
    if (m.hook && m.hook(e)) continue;
    switch (e.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          // SDL sends this for changes made by the program as well as by the user, so full-screen
          // switches are covered too.
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            m.UpdateScreenSize();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::SetFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            Application::SetFocus(false);
            break;
          case SDL_WINDOWEVENT_CLOSE:
            Application::Quit();
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // Auto-repeat is dropped: a held key posts one press, and holding the full-screen key
        // switches once.
        if (e.key.repeat) break;
        bool down = e.type == SDL_KEYDOWN;
        KeyCode key = KeyFromScancode(e.key.keysym.scancode);
        bool altReturn =
            e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT);
        // The kNone test matters when fullScreenKey is itself kNone: without it every unmapped key
        // would switch the mode. The switching key is still posted to Input below.
        if (down && ((key != KeyCode::kNone && key == m.options.fullScreenKey) || altReturn))
          ToggleFullScreen();
        if (key != KeyCode::kNone) Input::PostKey(key, down);
        break;
      }
      case SDL_TEXTINPUT:
        // What the layout writes, for the text field being edited.
        Input::PostText(e.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // The game numbers the buttons left 0, right 1, middle 2.
        int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                : e.button.button == SDL_BUTTON_RIGHT  ? 1
                : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                       : -1;
        // Other buttons, such as the side ones, are dropped.
        if (b >= 0) Input::PostMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_MOUSEMOTION: {
        // The height turns y over: in a window 720 high, an SDL y of 100 becomes 620. The
        // movement's y only changes sign.
        int h = 0;
        SDL_GetWindowSize(m.window, nullptr, &h);
        // Origin at the bottom left, as touches report too.
        Input::PostMouseMotion(
            Vector2(static_cast<float>(e.motion.x), static_cast<float>(h - e.motion.y)),
            Vector2(static_cast<float>(e.motion.xrel), static_cast<float>(-e.motion.yrel)));
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int w = 0, h = 0;
        SDL_GetWindowSize(m.window, &w, &h);
        // SDL gives touches as fractions of the window: (0.25, 0.25) in 1280 by 720 becomes (320,
        // 540).
        Vector2 pos(e.tfinger.x * w, (1.0f - e.tfinger.y) * h);
        // Only a finger going down gets a new number; moves and lifts must find one already given.
        int id = m.FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id < 0) break;  // a finger that went down before the window had focus
        TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::kBegan
                           : e.type == SDL_FINGERUP ? TouchPhase::kEnded
                                                    : TouchPhase::kMoved;
        Input::PostTouch(id, pos, phase);
        // Frees the number for the next finger, after the end of this touch has been posted under
        // it.
        if (e.type == SDL_FINGERUP) m.fingers.erase(e.tfinger.fingerId);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        // Here "which" is a device index, while in the removal event below it is an instance id.
        m.OpenPad(e.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        m.ClosePad(e.cdevice.which);
        break;
      case SDL_CONTROLLERAXISMOTION: {
        auto it = m.pads.find(e.caxis.which);
        if (it == m.pads.end()) break;
        if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
          break;
        // The event carries one axis, but the dead zone needs both, so both are read from the
        // controller.
        SDL_GameController* c = it->second.controller;
        // SDL's stick y grows downwards; the game's y is forward.
        Vector2 raw(StickAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX)),
                    -StickAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY)));
        it->second.stick = ApplyDeadZone(raw);
        m.PostStick();
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        // SDL's numbering: 0 A (south), 1 B, 2 X, 3 Y, 4 back, 5 guide, 6 start, 7 and 8 the
        // stick presses, 9 and 10 the shoulders, 11 to 14 the pad up, down, left, right.
        Input::PostGamepadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      default:
        break;
    }
  }
}

void DesktopWindow::SwapBuffers() {
  SystemLibraryAllocations quiet;
  if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

// Does nothing without a window or when the mode is already the one asked for. On failure the old
// mode stays recorded.
void DesktopWindow::SetFullScreen(bool fullScreen) {
  Impl& m = *impl_;
  if (!m.window || fullScreen == m.fullScreen) return;
  if (SDL_SetWindowFullscreen(m.window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Line(std::string("Could not switch full screen: ") + SDL_GetError());
    return;
  }
  m.fullScreen = fullScreen;
  m.UpdateScreenSize();
}

void DesktopWindow::ToggleFullScreen() {
  // The mode is read again after the switch, so if SDL refuses, Screen is told the mode that still
  // holds.
  SetFullScreen(!impl_->fullScreen);
  // The game's setting follows the window's own key.
  Screen::SetWindowFullScreen(impl_->fullScreen);
}
bool DesktopWindow::fullScreen() const { return impl_->fullScreen; }

// This and the three size methods below give 0 while no window is open.
int DesktopWindow::width() const {
  int w = 0;
  if (impl_->window) SDL_GetWindowSize(impl_->window, &w, nullptr);
  return w;
}
int DesktopWindow::height() const {
  int h = 0;
  if (impl_->window) SDL_GetWindowSize(impl_->window, nullptr, &h);
  return h;
}
// On a high-density display this can exceed width(), for instance 2560 for a window 1280 wide.
int DesktopWindow::drawableWidth() const {
  int w = 0;
  if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, nullptr);
  return w;
}
int DesktopWindow::drawableHeight() const {
  int h = 0;
  if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, nullptr, &h);
  return h;
}
int DesktopWindow::gamepadCount() const { return static_cast<int>(impl_->pads.size()); }

// Replaces any earlier hook; an empty function turns it off, as PollEvents tests it before
// calling.
void DesktopWindow::SetEventHook(std::function<bool(const SDL_Event&)> hook) {
  impl_->hook = std::move(hook);
}

// Both handles are null while closed and stay owned by this object, so they must not be used after
// Close.
SDL_Window* DesktopWindow::sdlWindow() const { return impl_->window; }
void* DesktopWindow::glContext() const { return impl_->context; }

// Scan codes name a key's place on the keyboard, not what the layout prints on it. The ranges are
// mapped by offset, so KeyCode must keep its letters, the digits 1 to 9 and F1 to F12 in unbroken
// runs in SDL's order: SDL_SCANCODE_C is kA + 2.
KeyCode DesktopWindow::KeyFromScancode(int sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::kA) + (sc - SDL_SCANCODE_A));
  // SDL lists the digits 1 to 9, then 0.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::k1) + (sc - SDL_SCANCODE_1));
  if (sc == SDL_SCANCODE_0) return KeyCode::k0;
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::kF1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_ESCAPE:
      return KeyCode::kEscape;
    case SDL_SCANCODE_RETURN:
    // The game sees both Enter keys as one, but the Alt+Return test in PollEvents compares scan
    // codes and takes only the main one.
    case SDL_SCANCODE_KP_ENTER:
      return KeyCode::kReturn;
    case SDL_SCANCODE_SPACE:
      return KeyCode::kSpace;
    case SDL_SCANCODE_TAB:
      return KeyCode::kTab;
    case SDL_SCANCODE_BACKSPACE:
      return KeyCode::kBackspace;
    case SDL_SCANCODE_LSHIFT:
      return KeyCode::kLeftShift;
    case SDL_SCANCODE_RSHIFT:
      return KeyCode::kRightShift;
    case SDL_SCANCODE_LCTRL:
      return KeyCode::kLeftControl;
    case SDL_SCANCODE_LALT:
      return KeyCode::kLeftAlt;
    case SDL_SCANCODE_UP:
      return KeyCode::kUp;
    case SDL_SCANCODE_DOWN:
      return KeyCode::kDown;
    case SDL_SCANCODE_LEFT:
      return KeyCode::kLeft;
    case SDL_SCANCODE_RIGHT:
      return KeyCode::kRight;
    // The Android back key arrives as AC Back.
    case SDL_SCANCODE_AC_BACK:
      return KeyCode::kEscape;
    default:
      return KeyCode::kNone;
  }
}

}  // namespace platform
