/*
 * Builds a GL program from vertex and fragment source and sets its uniforms by name. Build leaves
 * either a linked program or an id of 0 with the reason in the error text. Locations are looked up
 * once per name and kept until Release, since they belong to one linked program.
 */
#include "platform/desktop/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace platform {
namespace {
GLuint Compile(GLenum stage, const char* source, std::string* log) {
  GLuint s = glCreateShader(stage);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = GL_FALSE;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok) return s;
  GLint len = 0;
  glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
  // One byte more than the log's length keeps the text terminated even when the length is 0.
  std::vector<char> text(static_cast<size_t>(len) + 1, '\0');
  glGetShaderInfoLog(s, len, nullptr, text.data());
  *log = text.data();
  glDeleteShader(s);
  return 0;
}
}  // namespace

void GlProgram::Release(bool haveContext) {
  // Without a context no GL call may be made, so the id is just forgotten.
  if (id_ && haveContext) glDeleteProgram(id_);
  id_ = 0;
  locations_.clear();
}

bool GlProgram::Build(const std::string& name, const char* vs, const char* fs, std::string* error) {
  // Frees the earlier program and its cached locations, so Build can be called again on the same
  // object.
  Release(true);
  std::string log;
  GLuint v = Compile(GL_VERTEX_SHADER, vs, &log);
  if (!v) {
    *error = "The " + name + " vertex shader does not compile: " + log;
    return false;
  }
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, &log);
  if (!f) {
    glDeleteShader(v);
    *error = "The " + name + " fragment shader does not compile: " + log;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, v);
  glAttachShader(id_, f);
  glLinkProgram(id_);
  // An attached shader is only marked for deletion here; GL frees it once the program is deleted.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> text(static_cast<size_t>(len) + 1, '\0');
    glGetProgramInfoLog(id_, len, nullptr, text.data());
    *error = "The " + name + " shaders do not link: " + text.data();
    glDeleteProgram(id_);
    id_ = 0;
    return false;
  }
  return true;
}

GLint GlProgram::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, name);
  // A missing name is cached as -1 too, which the glUniform calls silently ignore.
  locations_.emplace(name, loc);
  return loc;
}

// The setters write to the program in use, so Use must come before them.
void GlProgram::Set(const char* name, int v) { glUniform1i(Location(name), v); }
void GlProgram::Set(const char* name, float v) { glUniform1f(Location(name), v); }
void GlProgram::Set(const char* name, const Vector2& v) {
  glUniform2fv(Location(name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const Vector3& v) {
  glUniform3fv(Location(name), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* name, const glm::mat3& m) {
  glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::Set(const char* name, const Matrix4& m) {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace platform
