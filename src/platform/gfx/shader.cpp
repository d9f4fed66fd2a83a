/*
 * Builds a GLSL ES program from a vertex and a fragment source and sends uniform values to it. The
 * constructor compiles both stages, links them and counts the samplers; a failed link leaves the
 * program at 0. Each Set goes through Location, which remembers what the driver answered for a
 * name. The glUniform calls write to the program in use, so the shader must be current before any
 * Set.
 */
#include "platform/gfx/shader.h"

#include <GLES3/gl3.h>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/log.h"

namespace saltmere {
namespace {

constexpr const char* Preamble = "#version 300 es\nprecision highp float;\n";
constexpr int MaxLogLength = 2048;

// A stage that fails to compile is logged and attached all the same: the link then fails, and the
// constructor cleans up in one place.
void AttachStage(GLuint program, GLenum kind, const char* name, const char* code) {
  const GLuint stage = glCreateShader(kind);
  // The preamble goes first because GLSL wants #version before any other code. The null lengths
  // below mean that both strings end in a zero.
  const char* pieces[] = {Preamble, code};
  glShaderSource(stage, Count(pieces), pieces, nullptr);
  glCompileShader(stage);
  GLint compiled = 0;
  glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
  if (!compiled) {
    char reason[MaxLogLength] = {};
    glGetShaderInfoLog(stage, MaxLogLength, nullptr, reason);
    Log::Error("Saltmere: golgelendirici derlenemedi ({}): {}", name, reason);
  }
  glAttachShader(program, stage);
  // GL only marks an attached stage for deletion, so it lives until the program is done with it.
  glDeleteShader(stage);
}

}  // namespace

Shader::Shader(const ShaderSource& source) : program(glCreateProgram()) {
  AttachStage(program, GL_VERTEX_SHADER, source.name, source.vertex);
  AttachStage(program, GL_FRAGMENT_SHADER, source.name, source.fragment);
  glLinkProgram(program);
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked) {
    GLint uniforms = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
    for (GLuint i = 0; i < static_cast<GLuint>(uniforms); ++i) {
      GLint size = 0;
      GLenum type = 0;
      char name[64];
      glGetActiveUniform(program, i, sizeof name, nullptr, &size, &type, name);
      // For an array the size is its length, so `uniform sampler2D maps[3]` adds 3.
      samplers += type == GL_SAMPLER_2D ? size : 0;
    }
    return;
  }
  char reason[MaxLogLength] = {};
  glGetProgramInfoLog(program, MaxLogLength, nullptr, reason);
  Log::Error("Saltmere: golgelendirici baglanamadi ({}): {}", source.name, reason);
  glDeleteProgram(program);
  program = 0;
}

int Shader::Location(std::string_view uniform) {
  for (const auto& [name, location] : locations) {
    if (name == uniform) return location;
  }
  const std::string name(uniform);
  // A name that the program lacks gives -1, which is remembered too; the glUniform calls ignore
  // that location.
  return locations.emplace_back(name, glGetUniformLocation(program, name.c_str())).second;
}

void Shader::Set(std::string_view uniform, int value) { glUniform1i(Location(uniform), value); }
void Shader::Set(std::string_view uniform, float value) { glUniform1f(Location(uniform), value); }
void Shader::Set(std::string_view uniform, Vec2 value) { glUniform2fv(Location(uniform), 1, &value.x); }
void Shader::Set(std::string_view uniform, Vec3 value) { glUniform3fv(Location(uniform), 1, &value.x); }

void Shader::Set(std::string_view uniform, const Color& value) {
  glUniform4f(Location(uniform), value.r, value.g, value.b, value.a);
}

void Shader::Set(std::string_view uniform, const glm::vec4& value) {
  glUniform4fv(Location(uniform), 1, &value.x);
}

void Shader::Set(std::string_view uniform, const glm::mat3& value) {
  glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, &value[0].x);
}

void Shader::Set(std::string_view uniform, const glm::mat4& value) {
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, &value[0].x);
}

}  // namespace saltmere
