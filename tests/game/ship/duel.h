// The scene of the combat tests.
#pragma once

#include "game/ship/player_target.h"
#include "support/game/test_world.h"

namespace saltmere {

// Two players ten units apart on a map where they may fight.
struct Duel {
  static constexpr int PvpMap = 2;

  Duel() {
    for (TestClient* player : {&a, &b}) player->OnServer().pirateLevel = 2;
    Place(a.OnServer(), PvpMap);
    Place(b.OnServer(), PvpMap, 10, 0);
    world.Run(1s);
  }

  void Attack() {
    a.Send(CmdSelectTarget, b.Ship().Id());
    a.Send(CmdSetAttacking, true);
  }

  TestWorld world;
  TestClient& a = world.Join("Ali");
  TestClient& b = world.Join("Veli");
};

}  // namespace saltmere
