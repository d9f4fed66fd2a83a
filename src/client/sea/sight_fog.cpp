/*
 * Draws the haze as a grid of vertices that follows the camera, with the fog's strength in their
 * alpha. Each LateUpdate resizes the grid if the view demands it, snaps it to its step, settles
 * the strength at each vertex, and then joins the foggy cells into triangles. The strengths are
 * remembered in a mask fixed to the sea, not to the grid, so fading continues smoothly while the
 * grid moves or is rebuilt.
 */
#include "client/sea/sight_fog.h"

#include "client/sea/fog_clouds.h"
#include "client/ui/game_settings.h"
#include "client/ui/session.h"
#include "platform/gfx/camera.h"
#include "platform/gui/current.h"
#include "platform/scene/scene.h"

namespace saltmere {
namespace {

constexpr float FogHeight = 0.7f;
// Over all that floats, and under the click marker.
constexpr int FogOrder = 100;
constexpr float FadeOutTime = 0.1f;
constexpr float FadeInTime = 0.15f;
// As shares of the sight range.
constexpr float ClearWithin = 0.86f;
constexpr float FullBeyond = 0.95f;
constexpr float FoglessSight = 1000;

// The mask spans all eight maps.
constexpr float CellSize = 2.5f;
constexpr float MaskMinX = -260;
constexpr float MaskMinZ = -260;
constexpr int MaskCols = 1888;
constexpr int MaskRows = 208;
// A cell that has been left alone for longer than this has been out of view.
constexpr float LeastAbsence = 0.05f;

constexpr float MostGridSteps = 120;
constexpr float ViewMargin = 12;
constexpr float GridSlack = 1.15f;

}  // namespace

// A sight range of 1000 or more counts as unlimited and needs no fog.
bool SightFog::Active(const Session& session) {
  return GameSettings::SightFog() && session.ship.SightRange() < FoglessSight;
}

SightFog::SightFog(const Session& session, Scene& scene)
    : session(session), layers(scene.Create("SightFogGrid").Add<MeshRenderer>(nullptr, MakeFogMaterial())) {
  layers.sortingOrder = FogOrder;
}

void SightFog::LateUpdate(const Camera& camera) {
  layers.enabled = Active(session);
  // The centre is missing when the middle of the screen does not meet the fog's plane; the grid
  // then stays as it was.
  const auto center = camera.ScreenPointToSea(camera.PixelRect().Center(), FogHeight);
  if (!layers.enabled || !center) return;

  const Vec2 half = Vec2(camera.Aspect(), 1 / GroundSin) * camera.orthographicSize + ViewMargin;
  // The slack lets small zooms pass without a rebuild. A grid more than twice as wide as needed is
  // rebuilt too, to regain its finer step.
  if (half.x > gHalf.x || half.y > gHalf.y || half.x < gHalf.x / 2) BuildGrid(half * GridSlack);
  // The grid moves in whole steps, so its vertices never swim over the sea.
  const Vec3 origin(std::rint(center->x / gStep) * gStep, FogHeight, std::rint(center->z / gStep) * gStep);
  layers.GetNode().SetLocalPosition(origin);
  UpdateMask(origin);
  JoinFoggyCells();
}

void SightFog::BuildGrid(Vec2 half) {
  // The step is a whole number of mask cells. A half-size of 200 needs 400 / 120 = 3.33, which
  // rounds up to 5 and gives 81 columns. As it is never below one cell, no two vertices settle the
  // same cell in a frame.
  gStep = std::ceil(std::max(CellSize, 2 * std::max(half.x, half.y) / MostGridSteps) / CellSize) * CellSize;
  gCols = CeilToInt(2 * half.x / gStep) + 1;
  const int rows = CeilToInt(2 * half.y / gStep) + 1;
  gHalf = Vec2(gCols - 1, rows - 1) * (gStep / 2);

  std::vector<MeshVertex> vertices;
  for (int i = 0; i < gCols * rows; ++i) {
    vertices.push_back({.position = {gStep * (i % gCols) - gHalf.x, 0, gStep * (i / gCols) - gHalf.y}});
  }
  // The mesh starts without triangles; JoinFoggyCells adds them once the mask has set the alphas.
  layers.mesh = std::make_shared<Mesh>(std::move(vertices), std::vector<uint32_t>());
}

// Clear cells are left out: near the ship they are half of the screen.
void SightFog::JoinFoggyCells() {
  const std::vector<MeshVertex>& grid = layers.mesh->Vertices();
  const auto cols = static_cast<uint32_t>(gCols);
  std::vector<uint32_t> indices;
  for (uint32_t i = 0; i + cols + 1 < grid.size(); ++i) {
    const bool foggy =
        grid[i].color.a || grid[i + 1].color.a || grid[i + cols].color.a || grid[i + cols + 1].color.a;
    // The last vertex of a row has no right neighbour, and a cell from there would wrap round to
    // the next row.
    if (!foggy || (i + 1) % cols == 0) continue;
    indices.insert(indices.end(), {i, i + cols, i + 1, i + 1, i + cols, i + cols + 1});
  }
  // A new mesh is made only when the set of foggy cells changes; changes of strength are edited in
  // place.
  if (indices != layers.mesh->Indices()) layers.mesh = std::make_shared<Mesh>(grid, std::move(indices));
}

void SightFog::UpdateMask(Vec3 origin) {
  mask.resize(MaskCols * MaskRows);
  const Vec3 ship = session.ship.Position();
  const float sight = session.ship.SightRange();
  for (MeshVertex& vertex : layers.mesh->EditVertices()) {
    const Vec3 point = origin + vertex.position;
    // With a sight of 100 the fog begins at 86, is half strong at 90.5 and full at 95.
    const float beyond = InverseLerp(ClearWithin * sight, FullBeyond * sight, DistanceXZ(point, ship));
    vertex.color = Pixel::From(White.WithAlpha(Settle(point, SmoothStep(0, 1, beyond))));
  }
}

float SightFog::Settle(Vec3 point, float target) {
  const int column = FloorToInt((point.x - MaskMinX) / CellSize);
  const int row = FloorToInt((point.z - MaskMinZ) / CellSize);
  // Beyond the mask nothing is remembered, so the fog takes its target strength at once.
  if (column < 0 || column >= MaskCols || row < 0 || row >= MaskRows) return target;

  Cell& cell = mask[row * MaskCols + column];
  const FrameClock& clock = layers.GetScene().Clock();
  // The current frame is taken off, so a cell settled in the last frame has an absence of about 0.
  const float absence = static_cast<float>(clock.Time() - cell.time) - clock.DeltaTime();
  const float before =
      absence > LeastAbsence ? std::min(1.0f, cell.value + absence / FadeInTime) : cell.value;
  // In a frame of 0.02 seconds the fog clears by 0.2 or thickens by 0.13.
  cell = {MoveTowards(before, target, clock.DeltaTime() / (target < before ? FadeOutTime : FadeInTime)),
          clock.Time()};
  return cell.value;
}

}  // namespace saltmere
