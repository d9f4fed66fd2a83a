// A tree of meshes and named points, read from a binary glTF file.
#pragma once

#include <string>
#include <vector>

#include "platform/core/refusal.h"
#include "platform/gfx/material.h"
#include "platform/gfx/mesh.h"

namespace saltmere {

class Node;

struct Model {
  struct Piece {
    std::string name;
    // The index of an earlier piece, or -1.
    int parent = -1;
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1.0f};
    // None for a point that only marks a place.
    MeshPtr mesh;
    std::vector<MaterialPtr> materials;
  };

  std::vector<Piece> pieces;

  // The file's x is mirrored, which makes it look here as it does in the right-handed file.
  [[nodiscard]] Refusal Read(std::string_view glbBytes);

  // Adds a child to the node for each piece at the top. All copies share the meshes and materials.
  void BuildUnder(Node& node) const;
  // Null when there is none.
  const Piece* Find(std::string_view name) const;
  // The local positions of the pieces "lantern_0", "lantern_1" and so on, for the prefix "lantern".
  std::vector<Vec3> Points(std::string_view prefix) const;
};

}  // namespace saltmere
