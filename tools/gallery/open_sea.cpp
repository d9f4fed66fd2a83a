#include "gallery/open_sea.h"

#include "game/population/monster.h"
#include "game/population/npc_ship.h"
#include "platform/net/net_server.h"
#include "support/client/test_screen.h"

namespace saltmere {

void SailTo(TestScreen& screen, Vec3 point) {
  screen.OnServer().AsTarget().Teleport(point, 45);
  screen.world.Run(2s);
}

Vec3 OpenSea(TestScreen& screen) {
  constexpr int Room = 50;
  ServerContext& server = screen.world.Context();
  SailTo(screen, server.maps.RandomOpenWater(server.random, Room, true, 0, 0));
  const Vec3 center = screen.OnServer().Position();
  constexpr float Stage = 70;
  for (NetObject& other : server.net.Objects()) {
    const bool wanders = dynamic_cast<NpcShip*>(&other) || dynamic_cast<Monster*>(&other);
    if (wanders && DistanceXZ(other.Position(), center) < Stage) server.net.Destroy(other);
  }
  return center;
}

}  // namespace saltmere
