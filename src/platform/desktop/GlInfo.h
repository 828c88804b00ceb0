#pragma once

#include <string>

namespace platform {
// The OpenGL renderer and version of the current context, e.g. "llvmpipe (LLVM 15.0.6, 256 bits),
// OpenGL 4.5 (Core Profile) Mesa 22.3.6".
std::string GlRendererDescription();
}  // namespace platform
