// The haze over the sea beyond the sight of the player's ship.
#pragma once

#include <vector>

#include "platform/gfx/mesh_renderer.h"

namespace saltmere {

class Session;
struct Camera;

// A grid follows the camera, and each of its vertices carries the fog's strength as its alpha.
class SightFog {
 public:
  static bool Active(const Session& session);

  SightFog(const Session& session, Scene& scene);

  void LateUpdate(const Camera& camera);

 private:
  // What the sea remembers of the fog, so that it comes and goes gradually.
  struct Cell {
    float value = 1;
    double time = -1;
  };

  void BuildGrid(Vec2 half);
  void UpdateMask(Vec3 origin);
  void JoinFoggyCells();
  // Moves the fog at the point towards that strength, and returns what it has become.
  float Settle(Vec3 point, float target);

  const Session& session;
  MeshRenderer& layers;
  std::vector<Cell> mask;
  int gCols = 0;
  float gStep = 0;
  Vec2 gHalf{};
};

}  // namespace saltmere
