/*
 * Builds nodes from the flat list of pieces and finds pieces by their names.
 */
#include "platform/gfx/model.h"

#include "platform/gfx/mesh_renderer.h"

namespace saltmere {

void Model::BuildUnder(Node& node) const {
  std::vector<Node*> built;
  for (const Piece& piece : pieces) {
    // `built` runs parallel to `pieces`, so a parent must come earlier in the list for its node to
    // exist here.
    Node& child = (piece.parent < 0 ? node : *built[piece.parent]).AddChild(piece.name, piece.position);
    child.SetLocalRotation(piece.rotation);
    child.SetLocalScale(piece.scale);
    if (piece.mesh) child.Add<MeshRenderer>(piece.mesh).materials = piece.materials;
    built.push_back(&child);
  }
}

const Model::Piece* Model::Find(std::string_view name) const {
  for (const Piece& piece : pieces) {
    if (piece.name == name) return &piece;
  }
  return nullptr;
}

std::vector<Vec3> Model::Points(std::string_view prefix) const {
  std::vector<Vec3> points;
  // The count so far is the next number, so the first gap ends the list: _0, _1 and _3 give two
  // points.
  while (const Piece* piece = Find(std::string(prefix) + "_" + std::to_string(points.size()))) {
    points.push_back(piece->position);
  }
  return points;
}

}  // namespace saltmere
