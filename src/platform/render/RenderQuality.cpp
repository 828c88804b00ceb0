/*
 * Two process-wide values hold the state; reporting a software renderer changes only what
 * DefaultLevel answers, and the level in use stays as it is until Set is called.
 */
#include "platform/render/RenderQuality.h"

namespace platform {
namespace {
RenderQuality::Level gLevel = RenderQuality::Level::kHigh;
bool gSoftware = false;
}  // namespace

void RenderQuality::Set(Level level) { gLevel = level; }
RenderQuality::Level RenderQuality::level() { return gLevel; }
void RenderQuality::SetSoftwareRenderer(bool software) { gSoftware = software; }
bool RenderQuality::softwareRenderer() { return gSoftware; }
RenderQuality::Level RenderQuality::DefaultLevel() {
  return gSoftware ? Level::kLow : Level::kHigh;
}

}  // namespace platform
