/*
 * Feeds manual moves to a BotWatch at chosen times and checks its list of suspects, the log and
 * the saved list. Click lets the gap pass before each move, so a series of n gives n gaps only if
 * a move came before it.
 */
#include "account_fixture.h"

namespace saltmere {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

class BotWatchTest : public SavesFixture {
 protected:
  void Click(int times, double gap, int id = 1, bool hasAdminPanel = false) {
    for (int i = 0; i < times; ++i) {
      Pass(gap);
      watch.OnManualMove(id, "Ali", hasAdminPanel);
    }
  }

  BotWatch watch{*saves, clock};
};

TEST_F(BotWatchTest, ThirtyEvenGapsAreFlaggedUnlessAPauseComesBetween) {
  // Thirty clicks make 29 gaps, and the pause starts the count anew. The gap of 0.03 s is not
  // counted, but the next is measured from that click and becomes the thirtieth.
  Click(30, 1);
  Click(1, 12);
  Click(29, 1);
  Click(1, 0.03);
  EXPECT_THAT(watch.All(), IsEmpty());

  Click(1, 1);
  EXPECT_TRUE(
      log.Has("Saltmere GUVENLIK: supheli oyuncu Ali (ID 1): "
              "Aşırı düzenli tıklama: 30 tıklamada aralık 1,00 sn ± 0,000 sn"));
  Click(30, 2);
  ASSERT_THAT(watch.All(), SizeIs(1));
  EXPECT_EQ(watch.All()[0].count, 2);
  EXPECT_EQ(watch.All()[0].last - watch.All()[0].first, TicksPerMinute);
}

TEST_F(BotWatchTest, AnUnevenHandAndTheStaffAreLeftAlone) {
  for (int i = 0; i < 40; ++i) Click(1, i % 2 ? 0.93 : 1.07);
  Click(40, 1, 2, true);
  EXPECT_THAT(watch.All(), IsEmpty());
}

TEST_F(BotWatchTest, FiveHoursWithoutABreakAreFlaggedOnceAnHour) {
  Click(30, 600);
  Click(1, 16 * 60);
  Click(29, 600);
  EXPECT_THAT(watch.All(), IsEmpty());

  // The thirtieth gap since the break makes 300 minutes and flags; the thirty-sixth, exactly an
  // hour later, does not yet flag again.
  Click(7, 600);
  ASSERT_THAT(watch.All(), SizeIs(1));
  EXPECT_EQ(watch.All()[0].reason, "5,0 saattir 15 dakikalık mola vermeden elle oynuyor");
  Click(1, 600);
  EXPECT_EQ(watch.All()[0].count, 2);
}

TEST_F(BotWatchTest, TheListKeepsItsLatestEntriesAcrossARestart) {
  for (int id = 1; id <= 301; ++id) {
    Pass(1);
    watch.Flag(id, "Sel", BotWatch::CodeFlood, "komut seli");
  }
  watch.Clear(301);
  watch.Tick();
  watch.ClearAll();
  Pass(9);
  watch.Tick();
  saves->Drain();

  const auto list = BotWatch::FromJson(BotWatch(*saves, clock).ListJson());
  // The list holds 300, so id 1 fell out, and 301 was cleared.
  ASSERT_THAT(list, SizeIs(299)) << "the clearing of all waits for its turn";
  EXPECT_EQ(list.front().id, 300);
  EXPECT_EQ(list.back().id, 2);
  EXPECT_THAT(BotWatch::FromJson("nonsense"), IsEmpty());

  watch.SaveNow();
  saves->Drain();
  EXPECT_EQ(dir.Read("suspects.json"), R"({"list":[]})");
}

}  // namespace
}  // namespace saltmere
