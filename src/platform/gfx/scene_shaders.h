// The shaders that draw the scene. Light is worked out at the vertices, so that pixels stay cheap in
// software.
#pragma once

#include "platform/gfx/shader.h"

namespace saltmere {

// For a material's own fragment shader, which may declare `in vec3 worldPosition`, `in vec2 uv`, `in vec4
// tint` (vertex colour times material colour) and `uniform sampler2D picture`, and writes one `out vec4`.
extern const char UnlitMeshVertexShader[];

extern const ShaderSource QuadShader;
extern const ShaderSource UnlitMeshShader;
extern const ShaderSource LitMeshShader;
extern const ShaderSource LitTexturedMeshShader;

}  // namespace saltmere
