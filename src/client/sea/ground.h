// The sea and the islands of the map that is in view, with their trees, rocks and houses.
#pragma once

#include "platform/gfx/mesh_renderer.h"

namespace saltmere {

class Resources;

class Ground {
 public:
  Ground(Scene& scene, Resources& resources);

  // A map's pictures are large, so only those of the one shown are kept.
  void Show(int map);

 private:
  Resources& resources;
  MeshRenderer& surface;
  MeshRenderer& props;
  int shownMap = -1;
};

}  // namespace saltmere
