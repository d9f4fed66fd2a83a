// The picture inside the minimap's frame: one map with north up, its dots, and what the camera sees of it.
#pragma once

#include "platform/core/color.h"
#include "platform/core/rect.h"

namespace saltmere {

class CameraFollow;
class Session;

class MinimapChart {
 public:
  MinimapChart(const Rect& area, int shownMap) : area(area), shownMap(shownMap) {}

  Vec2 WorldToMini(Vec3 point) const;
  // A point outside the chart counts as the nearest one on it.
  Vec3 MiniToWorld(Vec2 point) const;

  void Draw(const Session& session, const CameraFollow& camera, bool withChests) const;

 private:
  void Dot(Vec3 point, float size, Color color) const;
  void DrawTargets(const Session& session) const;
  void DrawChests(const Session& session) const;
  void DrawShips(const Session& session) const;
  void DrawView(const CameraFollow& camera) const;

  Rect area;
  int shownMap;
};

}  // namespace saltmere
