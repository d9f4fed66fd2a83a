// Shader programs and their uniforms.
#pragma once

#include <glm/fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/vector.h"

namespace saltmere {

// GLSL ES 3.00 without the lines for version and precision, which are put before it.
struct ShaderSource {
  const char* name;
  const char* vertex;
  const char* fragment;
};

// Had from Gpu::Use, and lasts as long as its context. One that does not compile is logged and draws nothing.
class Shader {
 public:
  explicit Shader(const ShaderSource& source);

  bool Compiled() const { return program != 0; }
  unsigned Program() const { return program; }
  // Of the program's samplers; they read the texture units from 0 up.
  int Samplers() const { return samplers; }

  // For the shader in use. An int also names a sampler's texture unit.
  void Set(std::string_view uniform, int value);
  void Set(std::string_view uniform, float value);
  void Set(std::string_view uniform, Vec2 value);
  void Set(std::string_view uniform, Vec3 value);
  void Set(std::string_view uniform, const Color& value);
  void Set(std::string_view uniform, const glm::vec4& value);
  void Set(std::string_view uniform, const glm::mat3& value);
  void Set(std::string_view uniform, const glm::mat4& value);

 private:
  int Location(std::string_view uniform);

  unsigned program = 0;
  int samplers = 0;
  std::vector<std::pair<std::string, int>> locations;
};

}  // namespace saltmere
