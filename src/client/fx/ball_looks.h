// What each kind of cannonball is made of. All balls of a kind share its meshes and materials.
#pragma once

#include "client/fx/volley_trails.h"
#include "platform/gfx/mesh.h"

namespace saltmere::CannonVolley {

struct BallLook {
  enum class Firework { None, Gold, Festive };

  struct Solid {
    MeshPtr mesh;
    MaterialPtr material;
    float size = 0;
  };

  std::string name;
  Solid ball;
  // Within a ball that is clear; the others' has no mesh.
  Solid core;
  bool tumbles = false;
  Firework firework = Firework::None;
  std::vector<Trail> trails;
};

// Made once for each client.
const BallLook& GetTemplate(Kind kind);

// The child "Body" of the root, inactive, with the solid "Ball" and whatever glows around it.
Node& BuildBody(Node& root, Kind kind);

}  // namespace saltmere::CannonVolley
