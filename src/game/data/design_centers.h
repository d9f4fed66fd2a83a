// Where the hull of a design's model has its centre, so that the model can be centred on its ship.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string_view>

#include "platform/core/vector.h"

namespace saltmere {

// The centres that were set by hand.
class DesignCenters {
 public:
  static constexpr std::string_view ResourceName = "design_centers";

  // Reads the shipped list; without one no design has a centre.
  static DesignCenters Load();
  // One "design x z" to a line; any other line is passed over.
  explicit DesignCenters(std::string_view text);

  // As (x, z).
  std::optional<Vec2> TryGet(int design) const;

  // For a design that has none: from the vertices of its model, in the ship's space.
  static Vec3 MeasureHullCenter(std::span<const Vec3> vertices);

 private:
  std::map<int, Vec2> centers;
};

}  // namespace saltmere
