// A player on an empty sea, at the middle of the first map.
#pragma once

#include <gtest/gtest.h>

#include "client/sea/replica_view.h"
#include "client/sea/sea_views.h"
#include "game/population/population_services.h"
#include "support/client/test_screen.h"

namespace saltmere {

struct AtSea {
  explicit AtSea(const ScreenOptions& options = {}, WorldOptions worldOptions = {})
      : world(std::move(worldOptions)), screen(world, "Ali", options) {
    MoveShip({});
  }

  SeaViews& Sea() { return screen.Screen().Sea(); }
  CameraFollow& View() { return Sea().cameraFollow; }
  PopulationServices& Population() { return world.Server().PopulationRules(); }

  void MoveShip(Vec3 point) {
    screen.OnServer().AsTarget().Teleport(point, 0);
    screen.Steps(2);
    View().CenterOnShip();
  }

  // In pixels from the top left.
  Vec2 PixelOf(Vec3 point) {
    const Vec3 pixel = Sea().camera.WorldToScreenPoint(point);
    return {pixel.x, Sea().camera.screenSize.y - pixel.y};
  }

  // The node that shows an object of the server's.
  Node& NodeOf(const NetObject& object) {
    return ReplicaView::Of(*screen.GetSession().net.FindObject(object.Id()))->GetNode();
  }

  bool Sailing() { return screen.OnServer().controller.IsMoving(); }

  TestWorld world;
  TestScreen screen;
};

}  // namespace saltmere
