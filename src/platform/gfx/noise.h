// Smooth noise for painting textures and for flicker.
#pragma once

namespace saltmere {

// Within 0..1, and 0.5 at whole coordinates.
float PerlinNoise(float x, float y);

}  // namespace saltmere
