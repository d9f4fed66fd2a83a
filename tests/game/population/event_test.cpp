/*
 * Follows the targets of scheduled events from their spawning to their end, across restarts and
 * crashes. Most tests replace the schedule with a single event "e" through Define, move the clock
 * with Skip, and then read how many targets are at sea or the status line. Since Define itself
 * uses up a second, the waits are chosen to end just before or just after a due time.
 */
#include "game/population/sea.h"

namespace saltmere {
namespace {

using LootDB::EventNpc;

// The world begins at 15:00 of the game's day.
struct Events : Sea {
  Events() : Sea({.populate = true}) {}

  // Takes the event by value, fills in the fixed id and name, and makes it the whole list, which
  // is why Status can read entry 0. The second that follows lets the schedule take up the change.
  void Define(EventNpc event) {
    event.id = "e";
    event.name = "Hayalet";
    EditEconomy([&](LootDB::Data& document) { document.eventNpcs = {event}; });
    world.Skip(1s);
  }
  int AtSea() { return Count(OfEvent("e")); }
  std::string Status() { return Rules().events.Status(world.Context().data.Current().eventNpcs.at(0)); }
};

TEST_F(Events, ThePearlOutlastsARestartWithItsWoundsItsPlaceAndItsTimer) {
  ASSERT_EQ(Rules().events.FireNow("pearl1", 0), 1);
  Strike(*OfEvent("pearl1").at(0), 400'000, nullptr);
  Kill(*OfEvent("dragon").at(0));
  world.Skip(1min);
  EXPECT_TRUE(ali.HasToast("Siyah İnci Harita 1-1'de görüldü!"));
  const Vec3 at = OfEvent("pearl1").at(0)->Position();

  world.Restart();
  EXPECT_TRUE(world.log.Has("Saltmere: 1 etkinlik hedefi kaldigi canla geri getirildi."));
  EXPECT_EQ(OfEvent("pearl1").at(0)->hp, 600'000);
  EXPECT_EQ(OfEvent("pearl1").at(0)->Position(), at);
  EXPECT_TRUE(OfEvent("dragon").empty());
  // The dragon's two hours began near 15:00, and a little over a minute has passed. A timer begun
  // anew by the restart would name a time after 17:01.
  EXPECT_EQ(Rules().events.Status(world.Context().data.Current().eventNpcs.at(1)),
            "Denizde: 0  •  Sonraki: 17:00 (1 sa 58 dk sonra)");
}

TEST_F(Events, TheIntervalRunsOnlyOnceTheLastTargetIsGone) {
  // An interval of 0 is treated as one minute: nothing is at sea after 60 seconds, counting the
  // one in Define, and a target is there soon after.
  Define({.intervalMin = 0});
  world.Skip(59s);
  EXPECT_EQ(AtSea(), 0);
  world.Skip(2s);
  // Three hours would be enough for many more targets, but the one alive holds the timer back.
  world.Skip(3h);
  EXPECT_EQ(AtSea(), 1);
  EXPECT_EQ(Status(), "Denizde: 1  •  Hepsi ölünce süre başlar");

  Kill(*OfEvent("e").at(0));
  world.Skip(59s);
  EXPECT_EQ(AtSea(), 0);
  world.Skip(2s);
  EXPECT_EQ(AtSea(), 1);
}

TEST_F(Events, AChangedScheduleStartsItsTimerAnew) {
  Define({.intervalMin = 10});
  world.Skip(9min);
  Define({.enabled = false, .intervalMin = 10});
  EXPECT_EQ(Status(), "Denizde: 0  •  Kapalı");
  Define({.intervalMin = 10});
  // The first timer would have been due at about 15:10. Ten new minutes from just after 15:09 end
  // at 15:19, and 570 seconds later half a minute is left.
  world.Skip(570s);
  EXPECT_EQ(Status(), "Denizde: 0  •  Sonraki: 15:19 (30 sn sonra)");
}

TEST_F(Events, TimesAMinuteApartEachFireOnceADay) {
  Define({.mode = EventNpc::ModeTimes, .times = {600, 601}, .waitKill = false});
  for (const int day : {2, 3}) {
    // Times are minutes of the game's day, so 600 is 10:00. SkipTo is given 6:59:30 for a moment
    // 30 seconds before that, three hours behind the game's clock.
    world.SkipTo({2026, 3, day, 6, 59, 30});
    EXPECT_EQ(Status(), fmt::format("Denizde: {}  •  Sonraki: 10:00 (30 sn sonra)", 2 * (day - 2)));
    for (int i = 0; i < 60; ++i) world.Skip(5s);
  }
  EXPECT_EQ(AtSea(), 4);
}

TEST_F(Events, ATimeThatFindsItsTargetAliveIsUsedUp) {
  // 900 is 15:00, when the world begins, so the first target appears at once. It is still alive at
  // 15:10, and killing it within that same minute brings no other.
  Define({.mode = EventNpc::ModeTimes, .times = {900, 910}});
  world.Skip(10min);
  Kill(*OfEvent("e").at(0));
  world.Skip(10s);
  EXPECT_EQ(AtSea(), 0);
}

TEST_F(Events, FiringChoosesItsMapsAndNamesThem) {
  const struct {
    std::vector<int> maps;
    int spread, count, spawned;
    // With spread 0 a single map is used: the given map 3 if it is listed, otherwise a listed one.
    // A count of 50 is cut to 20 and 0 raised to 1. Doubled and impossible maps are dropped, so
    // the third case has two maps with two targets each; if none remains, as with 99, all eight
    // are used.
    const char* toast;
  } cases[] = {{{1, 3}, 0, 50, 20, "Hayalet Harita 2-2'de görüldü!"},
               {{1}, 0, 0, 1, "Hayalet Harita 1-2'de görüldü!"},
               {{2, 2, -1, 0, 8}, 1, 2, 4, "Hayalet Harita 2-1, Harita 1-1 haritalarında görüldü!"},
               {{99}, 1, 1, 8, "Hayalet tüm haritalarda görüldü!"}};
  for (const auto& [maps, spread, count, spawned, toast] : cases) {
    Define({.mode = EventNpc::ModeManual, .maps = maps, .spread = spread, .count = count});
    EXPECT_EQ(Rules().events.FireNow("e", 3), spawned);
    world.Step();
    EXPECT_TRUE(ali.HasToast(toast)) << toast;
  }
  EXPECT_EQ(Rules().stock.Alive(3, PopulationKind::Pirate), 10);

  Define({.kind = NpcKindCount});
  EXPECT_EQ(Rules().events.FireNow("e", 0), 0);
  EXPECT_EQ(Rules().events.FireNow("unknown", 0), 0);
}

TEST_F(Events, ALifetimeRunsOnAcrossACrash) {
  Define({.mode = EventNpc::ModeManual, .lifetimeMin = 2});
  Rules().events.FireNow("e", 0);
  world.Skip(1min);
  world.CrashAndRestart();
  // 60 and 58 seconds make 118 of the 120, and the next three go past the end; a lifetime begun
  // anew by the restart would go on for another minute.
  world.Skip(58s);
  EXPECT_EQ(AtSea(), 1);
  world.Skip(3s);
  EXPECT_EQ(AtSea(), 0);
}

TEST_F(Events, WhatTheFileHoldsIsMendedOrDropped) {
  Define({.mode = EventNpc::ModeManual, .hp = 30'000, .target = EventNpc::TargetMonster});
  // The first entry is kept, with its hull cut to the event's 30,000 and its place moved onto the
  // map. The other two are dropped, for a map that does not exist and an event that is not
  // defined.
  world.dir.Write(EventNpcStore::FileName, R"({"live":[{"ev":"e","map":2,"x":1e9,"z":0,"hp":40000},
      {"ev":"e","map":8,"hp":1},{"ev":"deleted","map":0,"hp":1}]})");
  world.CrashAndRestart();
  ASSERT_EQ(AtSea(), 1);
  EXPECT_EQ(OfEvent("e")[0]->hp, 30'000);
  EXPECT_TRUE(MapData::Get(2).Contains(OfEvent("e")[0]->Position()));

  // A file cut off in the middle is reported in the log, and the world starts all the same.
  world.dir.Write(EventNpcStore::FileName, R"({"live":[)");
  world.CrashAndRestart();
  EXPECT_TRUE(world.log.Has("Saltmere: etkinlik durumu okunamadi: "));
}

}  // namespace
}  // namespace saltmere
