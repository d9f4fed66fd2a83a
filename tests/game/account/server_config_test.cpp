/*
 * Checks that server settings survive a save and a reload, with values brought into range and
 * places outside the tables ignored. Each test writes a settings file, builds a ServerConfig on it
 * and reads it through the getters.
 */
#include <numeric>

#include "account_fixture.h"

namespace saltmere {
namespace {

using testing::ElementsAre;

using ServerConfigTest = SavesFixture;

TEST_F(ServerConfigTest, StartsFromDefaultsAndKeepsEveryChange) {
  dir.Write("server_settings.json", "{broken");
  ServerConfig config(*saves);
  EXPECT_TRUE(log.Has("Saltmere: sunucu ayarlari okunamadi: "));
  EXPECT_EQ(config.ApBaseMinutes(), 120);
  EXPECT_EQ(config.ChatHistory(), 50);
  EXPECT_EQ(config.GetPopulation(0, 0), -1);

  config.SetApBaseMinutes(2000);
  config.SetPvpMode(2, 1);
  // Modes exist for maps 0 to 7, so 8 is dropped.
  config.SetPvpMode(8, 0);
  config.SetChat(500, true);
  config.SetPopulation(7, 54, 12);
  // A map number this large would overflow when multiplied into a table index.
  config.SetPopulation(IntMax, 0, 5);
  config.SetPopulation(-1, 0, 5);
  config.SavePopulation();
  // The second config reads the file, so pending writes must finish first.
  saves->Drain();

  const ServerConfig loaded(*saves);
  EXPECT_EQ(loaded.ApBaseMinutes(), 1440);
  EXPECT_THAT(loaded.PvpModes(), ElementsAre(-1, -1, 1, -1, -1, -1, -1, -1));
  EXPECT_EQ(loaded.ChatHistory(), 200);
  EXPECT_TRUE(loaded.ChatClosed());
  EXPECT_EQ(loaded.GetPopulation(7, 54), 12);
  EXPECT_EQ(loaded.GetPopulation(7, 53), -1);
  EXPECT_EQ(loaded.GetPopulation(9, 0), -1);
}

TEST_F(ServerConfigTest, APopulationTableOfEightKindsKeepsItsPlaces) {
  // Eight maps of 8 kinds: the value 19 stands for map 2, kind 3, and must still be found there
  // now that a map has 55 kinds.
  std::vector<int> old(64);
  std::iota(old.begin(), old.end(), 0);
  dir.Write("server_settings.json", R"({"chatHistory": 3, "population": )" + ToJson(old) + "}");
  const ServerConfig config(*saves);
  for (int map = 0; map < 8; ++map) {
    for (int kind = 0; kind < 55; ++kind)
      ASSERT_EQ(config.GetPopulation(map, kind), kind < 8 ? map * 8 + kind : -1);
  }
  EXPECT_EQ(config.ChatHistory(), 5);
}

}  // namespace
}  // namespace saltmere
