// What the fog is made of: two layers of one cloud picture, which drift against each other.
#pragma once

#include "platform/gfx/material.h"
#include "platform/gfx/shader.h"

namespace saltmere {

extern const ShaderSource FogShader;

// The clouds are anchored to the sea, and a vertex's alpha is their strength there.
MaterialPtr MakeFogMaterial();

}  // namespace saltmere
