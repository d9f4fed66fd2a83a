#include <gmock/gmock.h>

#include "game/world/map_data.h"
#include "support/game/test_world.h"

namespace saltmere {
namespace {

TEST(Players, ANewAccountStartsWithTheStarterHoldingsAndReturnsWhereItLeft) {
  TestWorld world;
  TestClient& ali = world.Join("Ali");
  Place(ali.OnServer(), 1, 12, -7);
  const Vec3 place = ali.OnServer().Position();
  ali.Leave();

  const PlayerAccount saved = world.SavedAccount(ali.Id());
  EXPECT_EQ(saved.gold, 1'000'000);
  EXPECT_EQ(saved.coral, 10'000);
  EXPECT_EQ(saved.maxHp, 80'000);
  EXPECT_EQ(saved.hp, 80'000);
  EXPECT_EQ(saved.cannonShip[0], 60);
  for (int slot = 0; slot < StockCount; ++slot) {
    EXPECT_EQ(saved.stock->at(slot), slot <= 14 || slot == 17 ? 1'000'000 : 0) << slot;
  }

  world.Restart();
  EXPECT_EQ(world.Join("Ali").Ship().Position(), place);
}

}  // namespace
}  // namespace saltmere
