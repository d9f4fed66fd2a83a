// The meshes and pictures of the special cannonballs, made by code. The meshes are one unit across.
#pragma once

#include "platform/gfx/mesh.h"

namespace saltmere::CannonVolley {

MeshPtr CarvedIceMesh();
MeshPtr LumpySnowMesh();

// Each wraps once around a ball.
Image PaintBauble();
Image PaintSnowBall();
Image PaintIceBall();

}  // namespace saltmere::CannonVolley
