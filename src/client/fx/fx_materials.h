// The materials that effects share. Particles of one material and sorting order are one draw call.
#pragma once

#include <string>

#include "platform/gfx/material.h"

namespace saltmere {

// Additive with a soft dot, and alpha-blended with a puff. Each client has one of each.
const MaterialPtr& GetFireMaterial();
const MaterialPtr& GetSmokeMaterial();
// The soft dot, alpha-blended: flakes, dust and foam.
const MaterialPtr& SoftDotAlpha();
// The fire material with a star for its picture.
const MaterialPtr& StarMaterial();
// The fire material in a tint, which glows where it is above 1. Those that look the same are one, under the
// name that was asked for first.
const MaterialPtr& TintedFire(std::string name, const Color& tint, int queue = TransparentQueue);

// A new one of the fire's kind or the smoke's, to be changed.
MaterialPtr CreateMaterial(bool additive);

}  // namespace saltmere
