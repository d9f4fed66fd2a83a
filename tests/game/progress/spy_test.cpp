#include <gtest/gtest.h>

#include "game/progress/protocol.h"
#include "game/world/map_data.h"
#include "support/game/test_world.h"

namespace saltmere {
namespace {

using Report = std::tuple<bool, std::string, std::string, std::string, std::string>;

struct Spy : testing::Test {
  Report LookUp(TestClient& asker, int id) {
    world.Run(1s);
    const auto& reports = asker.Record(TargetSpyResultRpc);
    asker.Send(CmdSpyLookup, id);
    return reports.at(0);
  }

  TestWorld world;
  TestClient& ali = world.Join("Ali");
  TestClient& veli = world.Join("Veli");
  const Report away{false, "Veli", "", "", "Oyunda değil"};
};

// A square is its row from the north edge in two letters, from AA, and its column from the west edge, from 1:
// each 10.24 units across.
TEST_F(Spy, FollowsAPlayerUntilTheyLeave) {
  Place(veli.OnServer(), 0, -15, -115);
  const std::string start = "BF-19";
  EXPECT_EQ(LookUp(ali, veli.Id()), Report(true, "Veli", "Harita 1-1", start, ""));
  veli.Send(CmdMoveTo, veli.OnServer().Position() + Vec3(60, 0, 0));
  world.Run(3s);
  EXPECT_NE(std::get<3>(LookUp(ali, veli.Id())), start);

  veli.OnServer().hp = 0;
  veli.OnServer().sunkTime = world.Context().clock.Time();
  EXPECT_EQ(std::get<4>(LookUp(ali, veli.Id())), "Batık");
  veli.Leave();
  EXPECT_EQ(LookUp(ali, veli.Id()), away);
  EXPECT_EQ(LookUp(ali, 4711), Report(false, "", "", "", "Böyle bir oyuncu yok."));
}

TEST_F(Spy, OnlyModeratorsAndTheyThemselvesFindAHiddenPlayer) {
  veli.OnServer().hidden = true;
  EXPECT_EQ(LookUp(ali, veli.Id()), away);
  for (TestClient* asker : {&veli, &world.JoinSubAdmin("Yardimci")})
    EXPECT_TRUE(std::get<0>(LookUp(*asker, veli.Id())));
}

// Half a second from the last one answered: one that comes sooner is dropped and does not put off the next.
TEST_F(Spy, HastyLookupsGoUnanswered) {
  const auto& reports = ali.Record(TargetSpyResultRpc);
  for (int i = 0; i < 20; ++i) ali.Send(CmdSpyLookup, veli.Id());
  EXPECT_EQ(reports.size(), 2u);

  world.Run(1s);
  const struct {
    TestWorld::Seconds wait;
    size_t answered;
  } lookups[] = {{0s, 3}, {0.4s, 3}, {0.1s, 4}};
  for (const auto& [wait, answered] : lookups) {
    world.Skip(wait);
    ali.Send(CmdSpyLookup, veli.Id());
    EXPECT_EQ(reports.size(), answered) << wait.count();
  }
}

}  // namespace
}  // namespace saltmere
