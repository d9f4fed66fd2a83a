// What the fog is made of: two layers of one cloud picture, which drift against each other.
#pragma once

#include "platform/gfx/material.h"

namespace saltmere {

class Resources;
class WarmUp;

// The clouds are anchored to the sea, and a vertex's alpha is their strength there.
MaterialPtr MakeFogMaterial();
// Paints the clouds' picture and readies it with the shader, ahead of the fog's first sight.
void WarmUpFog(Resources& resources, WarmUp& warmUp);

}  // namespace saltmere
