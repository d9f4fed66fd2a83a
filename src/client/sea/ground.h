// The sea and the islands of the map that is in view, with their trees, rocks and houses.
#pragma once

#include "platform/gfx/mesh_renderer.h"

namespace saltmere {

class Resources;
class WarmUp;

class Ground {
 public:
  Ground(Scene& scene, Resources& resources);

  // Readies what the ground's first sight of that map will draw: its shader, its patterns and the map's own
  // pictures and meshes.
  static void WarmUp(Resources& resources, int map, saltmere::WarmUp& warmUp);

  // A map's pictures are large, so only those of the one shown are kept.
  void Show(int map);

 private:
  Resources& resources;
  MeshRenderer& surface;
  MeshRenderer& props;
  int shownMap = -1;
};

}  // namespace saltmere
