// What the panel's commands do to ships that are at sea, with their player or without.
#include <gmock/gmock.h>

#include "game/account/bot_watch.h"
#include "game/admin/protocol.h"
#include "game/autopilot/protocol.h"
#include "game/host/server_guard.h"
#include "game/ship/player_target.h"
#include "game/ship/protocol.h"
#include "support/game/test_world.h"

namespace saltmere {
namespace {

// Members are built in declaration order: the world first, then the admin, then ali, and the tests
// count on ali's account having id 1. The handle tests false once its ship is gone, so a test can
// hold it across the ship's removal.
struct LiveShips : testing::Test {
  ShipCombat* ShipOf(int id) { return world.Context().ships.LiveShip(id); }

  void LeaveToAutopilot(TestClient& player) {
    player.Send(CmdStartAutopilot, AutopilotSettings::Default());
    player.Leave();
  }

  TestWorld world;
  TestClient& admin = world.JoinAdmin();
  TestClient& ali = world.Join("ali");
  Handle<ShipCombat> ship{ali.OnServer()};
};

TEST_F(LiveShips, TheAutopilotsShipWaitsUnderTheNewId) {
  LeaveToAutopilot(ali);
  admin.Send(CmdAdminChangeId, 1, 77);

  TestClient& newcomer = world.Join("yeni");
  // The change freed id 1, so the next new account gets it, while the ship left at sea has moved
  // to 77 with its owner.
  EXPECT_EQ(std::tuple(newcomer.Id(), *newcomer.Ship().playerName), std::tuple(1, "yeni"));
  TestClient& back = world.Join("ali");
  EXPECT_EQ(&back.OnServer(), ship.Get());
  EXPECT_EQ(back.Ship().playerId, 77);
}

TEST_F(LiveShips, TheAutopilotsShipGoesWithItsAccount) {
  admin.Send(CmdAdminSetSubAdmin, 1, true);
  LeaveToAutopilot(ali);
  ASSERT_TRUE(ship);
  admin.Send(CmdAdminDeletePlayer, 1);
  EXPECT_FALSE(ship);

  TestClient& newcomer = world.Join("yeni");
  EXPECT_EQ(newcomer.Id(), 1);
  // The id is reused, but the sub-admin right granted to its former owner must not come with it.
  EXPECT_FALSE(newcomer.Ship().isSubAdmin);
}

TEST_F(LiveShips, ADeletedPlayersLastMomentsAreNotChargedToTheIdsNextOwner) {
  admin.Send(CmdAdminDeletePlayer, 1);
  TestClient& newcomer = world.Join("yeni");
  ASSERT_EQ(newcomer.Id(), 1);
  ASSERT_TRUE(ali.InGame());

  // The deleted ali is still connected, and twice the kick limit makes sure that the flood is
  // noticed. Nothing of it may be booked under id 1, which is now the newcomer's.
  for (int i = 0; i < 2 * ServerGuard::KickDrops; ++i) ali.net.Send(CmdRespawn);
  world.Run(2s);
  EXPECT_TRUE(world.log.Has("komut seli"));
  EXPECT_THAT(world.Context().botWatch.ListJson(), testing::Not(testing::HasSubstr("\"id\":1,")));
  EXPECT_EQ(ShipOf(1), &newcomer.OnServer());
  EXPECT_EQ(world.SavedAccount(1).username, "yeni");
}

TEST_F(LiveShips, EveryAdministratorsPanelFollowsTheAccountAndNotItsId) {
  TestClient& sub = world.JoinSubAdmin("yardimci");
  sub.Send(CmdAdminLoad, 1);
  const auto& records = sub.Record(TargetAdminData);

  admin.Send(CmdAdminChangeId, 1, 77);
  // Recording began after the panel was opened on id 1, so the one record shows that the panel
  // followed the account to 77.
  sub.Send(CmdAdminSetFullSight, 77, true);
  EXPECT_EQ(records.size(), 1u);

  admin.Send(CmdAdminDeletePlayer, 77);
  // Now 77 is another account's number. The sub-admin's panel was open on the deleted one, so the
  // count stays at 1.
  admin.Send(CmdAdminChangeId, world.Account("yeni").id, 77);
  sub.Send(CmdAdminSetFullSight, 77, true);
  EXPECT_EQ(records.size(), 1u);
}

TEST_F(LiveShips, HidingEndsTheFightsOfPlayersButNotThoseOfTheStaff) {
  ShipCombat& veli = world.Join("veli").OnServer();
  ShipCombat& staff = admin.OnServer();
  // Fields are set directly, without the player commands. Each of the three ships attacks once, so
  // all three end up on map 7.
  const auto attack = [](ShipCombat& attacker, ShipCombat& victim) {
    Place(attacker, 7);
    attacker.attackTarget = &victim.AsTarget();
    attacker.attacking = true;
  };
  attack(*ship, veli);
  attack(veli, *ship);
  attack(staff, *ship);
  world.Step();
  // The fights must have survived a step, or their end below would prove nothing about hiding.
  ASSERT_TRUE(ship->attacking && veli.attacking && staff.attacking);

  admin.Send(CmdAdminSetHidden, 1, true);
  EXPECT_FALSE(ship->attacking || veli.attacking);
  admin.Send(CmdAdminSetHidden, 999, true);
  EXPECT_TRUE(staff.attacking);
}

}  // namespace
}  // namespace saltmere
