#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class DesktopWindow;

// Draws the current world into a desktop window with OpenGL 3.3: forward lighting from one sun
// with ambient and fog, a shadow map when the sun asks for shadows, the sky, terrain, meshes
// batched by shared mesh, water and other transparent parts, particles and lines. The world is
// drawn into an off-screen target of Screen::renderWidth() x renderHeight() and scaled to the
// window; then the UI pass (Dear ImGui) draws the minimap, the UI hook and the debug overlay.
class GlRenderer {
 public:
  struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
    double cpuMilliseconds = 0.0;  // RenderFrame on this side of the driver
  };

  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Needs the window open with its context current. False with error() set when the shaders or
  // targets cannot be made.
  bool Init(DesktopWindow& window);
  void Shutdown();
  const std::string& error() const;

  // The world pass and the UI pass into the back buffer, handed to the driver; the caller swaps.
  void RenderFrame();
  // Called inside the UI pass of RenderFrame with the window's size, for the game's widgets.
  void SetUiHook(std::function<void(int width, int height)> hook);

  // Writes the back buffer as a PNG: call after RenderFrame and before the swap. False (with a
  // message in the log) when the file cannot be written.
  bool WriteScreenshot(const std::string& path);

  // Off turns shadows off whatever the sun asks (a low quality setting).
  void SetShadowsEnabled(bool enabled);
  // Waits until the driver has drawn everything (for measuring).
  void Finish();
  const FrameStats& stats() const;

 private:
  // The world into its own picture; then the widgets, laid out between BeginUi and EndUi, which
  // lays the picture over the window and the widgets over it.
  void RenderWorld();
  void BeginUi();
  void EndUi();

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
