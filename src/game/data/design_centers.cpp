/*
 * Reads hand-set hull centres from a text and measures a centre from a model's vertices where none
 * was set. TryGet answers from the list; MeasureHullCenter is separate and stores nothing, so a
 * caller combines the two.
 */
#include "game/data/design_centers.h"

#include <glm/common.hpp>

#include "platform/core/files.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

// Masts, yards and the bowsprit lie above this and would pull the centre off the hull.
constexpr float DeckHeight = 0.6f;
// With fewer, the whole model is measured instead.
constexpr int MinHullVertices = 5000;

struct Bounds {
  Vec3 least{};
  Vec3 greatest{};
  int count = 0;

  void Add(Vec3 point) {
    // The first point starts the box; otherwise the zeros would pull the origin into it.
    least = count == 0 ? point : glm::min(least, point);
    greatest = count == 0 ? point : glm::max(greatest, point);
    ++count;
  }
};

}  // namespace

DesignCenters DesignCenters::Load() {
  // A file that cannot be read counts as empty text and leaves the list empty.
  return DesignCenters(ReadFile(AssetPath(std::string(ResourceName) + ".txt")).value_or(""));
}

DesignCenters::DesignCenters(std::string_view text) {
  for (const std::string& line : Split(text, '\n')) {
    const std::vector<std::string> pieces = Split(Trim(line), ' ');
    if (pieces.size() < 3) continue;
    const auto design = ParseInt(pieces[0]);
    const auto x = ParseFloat(pieces[1]);
    const auto z = ParseFloat(pieces[2]);
    // All three numbers must parse. A later line for the same design replaces the earlier one.
    if (design && x && z) centers[*design] = {*x, *z};
  }
}

std::optional<Vec2> DesignCenters::TryGet(int design) const {
  const auto found = centers.find(design);
  if (found == centers.end()) return std::nullopt;
  return found->second;
}

Vec3 DesignCenters::MeasureHullCenter(std::span<const Vec3> vertices) {
  Bounds hull;
  Bounds whole;
  for (const Vec3& vertex : vertices) {
    whole.Add(vertex);
    if (vertex.y <= DeckHeight) hull.Add(vertex);
  }
  const Bounds& measured = hull.count >= MinHullVertices ? hull : whole;
  // The middle of the box, not the average of the vertices, so finely modelled parts carry no
  // extra weight: x from -2 to 6 gives 2.
  return Flat((measured.least + measured.greatest) / 2.0f);
}

}  // namespace saltmere
