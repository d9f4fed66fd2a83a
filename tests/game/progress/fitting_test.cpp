/*
 * Plays one joined client against a test server and checks how cannons, sails and crew move
 * between depot and ship, and which designs may be chosen. Starting amounts are planted in the
 * server's state through OnServer(), commands go out through Send, and the outcome is read from
 * the toasts and from Ship(). The fixture is built afresh for each test, so nothing planted in one
 * reaches the next.
 */
#include <gmock/gmock.h>

#include "game/data/cannon_db.h"
#include "game/data/ship_design_db.h"
#include "game/progress/protocol.h"
#include "support/game/test_world.h"

namespace saltmere {
namespace {

using CannonDB::KingCannon;

struct Fitting : testing::Test {
  TestWorld world;
  TestClient& ali = world.Join("Ali");
};

TEST_F(Fitting, ALargerDesignTakesMoreCannonsAndASmallerOneGivesThemBack) {
  ali.OnServer().cannonDepot.Set(KingCannon, 40);
  ali.Send(CmdTransferCannons, KingCannon, 1, true);
  EXPECT_EQ(ali.LastToast(), "Gemi top kapasitesi dolu (60)");
  ali.Send(CmdSetDesign, 1);
  EXPECT_EQ(ali.LastToast(), "Bu tasarıma sahip değilsin. Market > Gemi Tasarımları'ndan alabilirsin.");

  ali.OnServer().ownedDesigns = 0b11;
  ali.Send(CmdSetDesign, 1);
  // The ship starts full at 60 and design 1 has room for 90, so a request for 99 moves 30. The
  // room is the limit here, since 40 lie in the depot.
  ali.Send(CmdTransferCannons, KingCannon, 99, true);
  EXPECT_EQ(ali.LastToast(), "30 x Korsan Kralı Topu gemiye aktarıldı");
  EXPECT_EQ(ali.Ship().maxHp, 130'000);

  // Shrinking back to 60 returns the 30 cannons to the 10 left behind, which makes 40 again.
  ali.Send(CmdSetDesign, 0);
  EXPECT_EQ(ali.Ship().DepotCannon(KingCannon), 40);
  EXPECT_EQ(ali.Ship().maxHp, 80'000);
}

TEST_F(Fitting, EveryOwnedDesignCanBeChosenWhetherModelOrSprite) {
  ali.OnServer().ownedDesigns = IntMax;
  ali.OnServer().elitePoints = LongMax;
  for (int design = 0; design < ShipDesignDB::Count; ++design) {
    ali.Send(CmdSetDesign, design);
    EXPECT_EQ(ali.Ship().designId, design);
  }
  // An index just outside either end is refused and leaves the last design of the loop in place.
  for (const int design : {-1, ShipDesignDB::Count}) ali.Send(CmdSetDesign, design);
  EXPECT_EQ(ali.Ship().designId, ShipDesignDB::Count - 1);
}

TEST_F(Fitting, AnEliteDesignIsOwnedByElitePointsWhateverItsBitSays) {
  constexpr int FirstElite = 5;
  constexpr int LastElite = 14;
  // With all the bits set but one point short of 200,000, the bits alone must not open an elite
  // design.
  ali.OnServer().ownedDesigns = IntMax;
  ali.OnServer().elitePoints = 199'999;
  for (const int design : {FirstElite, LastElite}) {
    ali.Send(CmdSetDesign, design);
    EXPECT_EQ(ali.Ship().designId, 0) << design;
  }
  ali.OnServer().ownedDesigns = 1;
  ali.OnServer().elitePoints = 200'000;
  ali.Send(CmdSetDesign, FirstElite);
  EXPECT_EQ(ali.Ship().designId, FirstElite);
  ali.Send(CmdSetDesign, FirstElite + 1);
  EXPECT_EQ(ali.Ship().designId, FirstElite) << "the next threshold is higher";
  ali.OnServer().elitePoints = 40'000'000;
  ali.Send(CmdSetDesign, LastElite);
  EXPECT_EQ(ali.Ship().designId, LastElite);
}

TEST_F(Fitting, SailsAndCrewHaveTheirOwnRoom) {
  ali.OnServer().sailDepot.Set(1, 3);
  ali.OnServer().crewDepot.Set(0, 7);
  ali.toasts.clear();
  ali.Send(CmdTransferSails, 1, 3, true);
  ali.Send(CmdTransferSails, 2, 1, true);
  // Three sails were asked for and one fitted, so even a request for IntMax brings back just that
  // one.
  ali.Send(CmdTransferSails, 1, IntMax, false);
  ali.Send(CmdTransferCrew, 0, 7, true);
  ali.Send(CmdTransferCrew, 0, 1, true);
  ali.Send(CmdTransferCrew, 0, 3, false);

  const std::string sail = ali.data.SailName(1);
  const std::string scout = ali.data.CrewName(0);
  EXPECT_THAT(ali.toasts,
              testing::ElementsAre("1 x " + sail + " gemiye takıldı", "Yelken slotları dolu (1)",
                                   "1 x " + sail + " depoya alındı", scout + " gemide göreve başladı",
                                   "Gemideki mürettebat yeri dolu (5)", scout + " kamaraya alındı"));
  EXPECT_EQ(ali.Ship().DepotSail(1), 3);
  // Of the 7 crew, 5 fill the ship and 2 stay behind; taking 3 back leaves 2 aboard and 5 in the
  // depot.
  EXPECT_EQ(std::pair(ali.Ship().DepotCrew(0), ali.Ship().ShipCrew(0)), std::pair(5, 2));
}

TEST_F(Fitting, NonsenseMovesNothingAndIsNotAnswered) {
  ali.toasts.clear();
  // Kinds beyond both ends, a zero count and negative counts are dropped without a toast. IntMin
  // is listed apart from -5 because its negation does not fit an int.
  for (const auto& [kind, count, toShip] : {std::tuple{-1, 1, true},
                                            {10, 1, true},
                                            {0, 0, true},
                                            {0, -5, false},
                                            {0, IntMin, false},
                                            {3, 1, false}}) {
    ali.Send(CmdTransferCannons, kind, count, toShip);
  }
  EXPECT_THAT(ali.toasts, testing::IsEmpty());
  EXPECT_EQ(ali.Ship().EquippedCannonCount(), 60);
}

}  // namespace
}  // namespace saltmere
