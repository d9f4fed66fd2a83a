// Paints land, waves and surf from a map's pictures; docs/art/maps.md says what they hold.
#pragma once

#include "platform/gfx/shader.h"

namespace saltmere {

// For a mesh in world space whose texture coordinates are units east and south of the map's corner.
extern const ShaderSource GroundShader;

}  // namespace saltmere
