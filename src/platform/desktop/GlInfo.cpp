/*
 * Asks the current GL context for its renderer and version, with "unknown" standing in for a null
 * answer.
 */
#include "platform/desktop/GlInfo.h"

#include <epoxy/gl.h>

namespace platform {

std::string GlRendererDescription() {
  auto text = [](GLenum what) {
    const GLubyte* s = glGetString(what);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("unknown");
  };
  return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
}

}  // namespace platform
