#pragma once

// Only the desktop renderer includes this header.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "platform/math/Math.h"

namespace platform {

// A linked vertex and fragment shader with cached uniform locations. Its owner releases it while
// the context is still current.
class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False with the compiler's log in error when either stage or the link fails.
  bool Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
             std::string* error);
  void Use() const { glUseProgram(id_); }
  // Gives the program back to the driver; without a context (it went with its window) only
  // forgets it.
  void Release(bool haveContext);
  GLuint id() const { return id_; }

  void Set(const char* name, int v);
  void Set(const char* name, float v);
  void Set(const char* name, const Vector2& v);
  void Set(const char* name, const Vector3& v);
  void Set(const char* name, const glm::mat3& m);
  void Set(const char* name, const Matrix4& m);

 private:
  GLint Location(const char* name);
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace platform
