// The part of MapData that moves ships on the diamond lattice, one diagonal step at a time.
#include <algorithm>

#include "game/world/map_data.h"

namespace saltmere {
namespace {

// This near to its goal a ship may hug the coast.
constexpr float GoalRadius = 3.0f;
constexpr float OnPointSqrDistance = 0.01f;

// Along p a ship sails north-east, along q south-east.
enum class Axis { P, Q };

struct LatticePoint {
  int pi = 0;
  int qi = 0;

  bool operator==(const LatticePoint&) const = default;
};

LatticePoint LatticeCell(const MapInfo& map, Vec3 point) {
  const float u = (point.x - map.MinX()) / MapData::LatticeH;
  const float v = (point.z - map.MinZ()) / MapData::LatticeH;
  // Far beyond any map, and small enough that sums of cells cannot overflow.
  constexpr int Limit = 1 << 20;
  return {Clamp(RoundToInt((u + v) / 2), -Limit, Limit), Clamp(RoundToInt((u - v) / 2), -Limit, Limit)};
}

Vec3 LatticeCenter(const MapInfo& map, LatticePoint cell) {
  return {map.MinX() + static_cast<float>(cell.pi + cell.qi) * MapData::LatticeH, 0.0f,
          map.MinZ() + static_cast<float>(cell.pi - cell.qi) * MapData::LatticeH};
}

Axis Other(Axis axis) { return axis == Axis::P ? Axis::Q : Axis::P; }

LatticePoint StepToward(LatticePoint cell, LatticePoint target, Axis axis) {
  if (axis == Axis::P) return {cell.pi + (target.pi > cell.pi ? 1 : -1), cell.qi};
  return {cell.pi, cell.qi + (target.qi > cell.qi ? 1 : -1)};
}

// First the straight run along the longer axis, then the zig-zag.
std::vector<Axis> PlanSteps(LatticePoint from, LatticePoint to) {
  const int alongP = std::abs(to.pi - from.pi);
  const int alongQ = std::abs(to.qi - from.qi);
  const Axis longer = alongP > alongQ ? Axis::P : Axis::Q;
  std::vector<Axis> steps(std::abs(alongP - alongQ), longer);
  for (int pair = 0; pair < std::min(alongP, alongQ); ++pair) {
    steps.push_back(Other(longer));
    steps.push_back(longer);
  }
  return steps;
}

struct LatticeWalk {
  const MapData& maps;
  const MapInfo& map;
  Vec3 goal;
  LatticePoint cell;

  bool Roomy(Vec3 point) const {
    return maps.IsWater(point) && (SqrDistanceXZ(point, goal) < GoalRadius * GoalRadius ||
                                   maps.Clearance(point) >= MapData::PlayerCoastGap);
  }

  bool IsBetter(Vec3 alternative, Vec3 planned) const {
    return Roomy(alternative) || (!maps.IsWater(planned) && maps.IsWater(alternative));
  }

  // Where the coast is in the way, a later step along the other axis is taken first.
  void WalkTo(LatticePoint target, std::vector<Vec3>& out) {
    std::vector<Axis> steps = PlanSteps(cell, target);
    for (auto step = steps.begin(); step != steps.end(); ++step) {
      const Vec3 planned = LatticeCenter(map, StepToward(cell, target, *step));
      if (!Roomy(planned)) {
        const auto later = std::find(step, steps.end(), Other(*step));
        if (later != steps.end() && IsBetter(LatticeCenter(map, StepToward(cell, target, *later)), planned)) {
          std::iter_swap(step, later);
        }
      }
      cell = StepToward(cell, target, *step);
      out.push_back(LatticeCenter(map, cell));
    }
  }
};

}  // namespace

void MapData::LatticePath(Vec3 from, std::vector<Vec3>& path) const {
  if (path.empty()) return;
  const MapInfo& map = Get(MapIndexAt(from));
  LatticeWalk walk{*this, map, path.back(), LatticeCell(map, from)};
  const Vec3 first = LatticeCenter(map, walk.cell);
  std::vector<Vec3> points{IsWater(first) ? first : Flat(from)};
  for (const Vec3& waypoint : path) walk.WalkTo(LatticeCell(map, waypoint), points);
  if (!IsWater(points.back())) points.back() = Flat(walk.goal);
  path = std::move(points);
}

Vec3 MapData::SnapToLattice(Vec3 point) {
  const MapInfo& map = Get(MapIndexAt(point));
  return LatticeCenter(map, LatticeCell(map, point));
}

Vec3 MapData::NextLatticeStep(Vec3 from, Vec3 target) {
  const MapInfo& map = Get(MapIndexAt(from));
  const LatticePoint cell = LatticeCell(map, from);
  const LatticePoint goal = LatticeCell(map, target);
  const Vec3 center = LatticeCenter(map, cell);
  if (SqrDistanceXZ(center, from) > OnPointSqrDistance || cell == goal) return center;
  const Axis axis = std::abs(goal.pi - cell.pi) < std::abs(goal.qi - cell.qi) ? Axis::Q : Axis::P;
  return LatticeCenter(map, StepToward(cell, goal, axis));
}

}  // namespace saltmere
