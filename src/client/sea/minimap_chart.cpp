/*
 * Converts between world points and the chart's rectangle, and paints the chart in layers:
 * picture, dark tint, targets, chests, ships and the camera's view. Later layers cover earlier
 * ones, so ships stay visible over other dots. All dots pass through one method that drops
 * whatever lies off the chart or on another map. An object holds only its rectangle and map
 * number, so it can be made afresh for each use.
 */
#include "client/sea/minimap_chart.h"

#include "client/sea/camera_follow.h"
#include "client/sea/sight.h"
#include "client/ui/ui.h"
#include "game/data/npc_kinds.h"
#include "game/population/island_tower.h"
#include "game/population/monster.h"
#include "game/population/npc_ship.h"
#include "game/population/treasure.h"

namespace saltmere {
namespace {

constexpr float SmallDot = 3;
constexpr float MiddleDot = 4.5f;
constexpr float LargeDot = 6;
constexpr float ChestDot = 2.5f;
constexpr float ShipDot = 3.9f;
// A side of the view that comes this near to the chart's edge lies on it.
constexpr float EdgeSnap = 2.5f;

struct DotLook {
  float size;
  Color color;
};

// The first match wins: an event's own dot comes before anything the kind of target would give. No
// value means no dot, as for monsters of other sorts.
std::optional<DotLook> LookOf(const Session& session, const Targetable& target) {
  if (target.eventDot != 0) {
    // Size 1 or less is small, 2 is middle, 3 or more is large.
    const float size = target.eventDotSize < 2 ? SmallDot : target.eventDotSize == 2 ? MiddleDot : LargeDot;
    return DotLook{size, UnpackColor(target.eventDot, White)};
  }
  if (target.Is(ObjectType::NpcShip)) {
    if (static_cast<const NpcShip&>(target).IsPearlModel()) return DotLook{LargeDot, {0.7f, 0.25f, 1, 1}};
    // The snowman is known by its displayed name, so the dot depends on that name staying equal to
    // the kind's.
    if (*target.displayName == NpcKindName(KindSnowman)) return DotLook{LargeDot, White};
    return DotLook{SmallDot, {1, 0.55f, 0.1f, 1}};
  }
  if (target.Is(ObjectType::Tower)) {
    return DotLook{MiddleDot,
                   session.fleets.FleetColorFor(static_cast<const IslandTower&>(target).ownerFleet)};
  }
  if (target.Is(ObjectType::Monster)) {
    const auto& monster = static_cast<const Monster&>(target);
    if (monster.IsDragon()) return DotLook{LargeDot, {1, 0.35f, 0.05f, 1}};
    if (monster.IsIceChest()) return DotLook{SmallDot, {0.6f, 0.9f, 1, 1}};
    if (monster.IsWreck()) return DotLook{SmallDot, {0.75f, 0.6f, 0.4f, 1}};
  }
  return std::nullopt;
}

}  // namespace

// World z grows north and chart y grows down, so z is subtracted. On a map 400 wide and a chart
// 100 wide, a point 100 east of the centre lands at 0.25 + 0.5 = 0.75, 75 from the left edge. The
// result may lie outside the chart.
Vec2 MinimapChart::WorldToMini(Vec3 point) const {
  const MapInfo& map = MapData::Get(shownMap);
  return {area.x + area.width * ((point.x - map.center.x) / map.width + 0.5f),
          area.y + area.height * (0.5f - (point.z - map.center.z) / map.height)};
}

// Undoes WorldToMini for points on the chart; z runs from MaxZ at the top to MinZ at the bottom.
// Height is always 0.
Vec3 MinimapChart::MiniToWorld(Vec2 point) const {
  const MapInfo& map = MapData::Get(shownMap);
  return {Lerp(map.MinX(), map.MaxX(), InverseLerp(area.x, area.Right(), point.x)), 0,
          Lerp(map.MaxZ(), map.MinZ(), InverseLerp(area.y, area.Bottom(), point.y))};
}

void MinimapChart::Draw(const Session& session, const CameraFollow& camera, bool withChests) const {
  UiDraw::Rect(area, {0.05f, 0.13f, 0.18f, 1});
  Gui::DrawTexture(area, Gui::Picture(MapData::Get(shownMap).minimapResource));
  UiDraw::Rect(area, {0, 0.05f, 0.15f, 0.25f});
  DrawTargets(session);
  if (withChests) DrawChests(session);
  DrawShips(session);
  DrawView(camera);
}

void MinimapChart::Dot(Vec3 point, float size, Color color) const {
  const Vec2 center = WorldToMini(point);
  // The map test is separate because a neighbouring map's point can fall on the chart's very edge.
  if (!area.Contains(center) || MapData::MapIndexAt(point) != shownMap) return;
  const Rect square = Rect::Centered(center, size, size);
  UiDraw::Rect(square.Inset(-1), Black.WithAlpha(0.8f));
  UiDraw::Rect(square, color);
}

void MinimapChart::DrawTargets(const Session& session) const {
  for (const Targetable& target : session.targets) {
    // Players are left to DrawShips, which has its own rules for who is seen; here they would get
    // a second dot.
    if (target.IsDead() || target.Is(ObjectType::Player) || !InLocalSight(session, target)) continue;
    if (const auto look = LookOf(session, target)) Dot(target.Position(), look->size, look->color);
  }
}

void MinimapChart::DrawChests(const Session& session) const {
  for (const Treasure& treasure : session.treasures) {
    // Chests are measured against the local ship's sight, not the camera's view.
    if (!treasure.IsChest() || !session.ship.InSight(treasure.Position())) continue;
    Dot(treasure.Position(), ChestDot,
        treasure.IsIceBox() ? Color{0.55f, 0.9f, 1, 1} : Color{1, 0.84f, 0.15f, 1});
  }
}

void MinimapChart::DrawShips(const Session& session) const {
  for (const ShipCombat& ship : session.ships) {
    if (HiddenForLocal(session, ship) || OutOfSightForLocal(session, ship)) continue;
    // The address tells the player's own ship, drawn green, from the others, drawn red.
    Dot(ship.Position(), ShipDot,
        &ship == &session.ship ? Color{0.3f, 1, 0.35f, 1} : Color{1, 0.15f, 0.12f, 1});
  }
}

// The corners are north-west and south-east of the focus. The extents' y goes into world z.
void MinimapChart::DrawView(const CameraFollow& camera) const {
  const Vec3 toNorthWest{-camera.HalfExtents().x, 0, camera.HalfExtents().y};
  Vec2 from = WorldToMini(camera.Focus() + toNorthWest);
  Vec2 to = WorldToMini(camera.Focus() - toNorthWest);
  const Vec2 first = area.Position();
  const Vec2 last = first + area.Size();
  for (const int axis : {0, 1}) {
    // Also cuts a side that lies beyond the chart. With the left edge at 80, both 60 and 82 become
    // 80, while 83 stays.
    if (from[axis] < first[axis] + EdgeSnap) from[axis] = first[axis];
    if (to[axis] > last[axis] - EdgeSnap) to[axis] = last[axis];
  }
  const Rect view{from.x, from.y, to.x - from.x, to.y - from.y};
  // A view wholly off the chart ends with a width or height below zero and gets no border.
  if (!view.Empty()) UiDraw::Border(view, 1, White.WithAlpha(0.8f));
}

}  // namespace saltmere
