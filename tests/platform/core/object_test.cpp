/*
 * Tests how pooled objects, rosters, scheduled actions and signals behave when something is
 * destroyed or disconnected while still referred to. Each test builds its own fixtures, so no
 * state passes between them. Scheduled time is driven by hand: advance FakeTime, begin a frame,
 * then tick.
 */
#include <gmock/gmock.h>

#include "platform/core/clock.h"
#include "platform/core/object_pool.h"
#include "platform/core/roster.h"
#include "platform/core/scheduler.h"
#include "platform/core/signal.h"

namespace saltmere {
namespace {

using testing::ElementsAre;

struct Buoy : Object {
  explicit Buoy(int number) : number(number) {}
  int number;
};

TEST(Objects, AHandleNeverReachesTheNextObjectOfItsSlot) {
  ObjectPool pool;
  Buoy& first = pool.Create<Buoy>(1);
  const Handle<Buoy> handle = first;
  pool.Destroy(first);
  pool.Create<Buoy>(2);
  // A repeated destroy through the stale reference must leave Buoy 2 alone, so one object stays
  // alive.
  pool.Destroy(first);

  EXPECT_EQ(first.number, 1) << "memory lasts to the end of the frame";
  EXPECT_TRUE(handle.IsSet());
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(pool.AliveCount(), 1);
}

TEST(Objects, ALoopOverARosterMayCreateAndDestroy) {
  ObjectPool pool;
  Roster<Buoy> roster;
  for (const int number : {1, 2, 3, 4}) roster.Add(pool.Create<Buoy>(number));

  std::vector<int> visited;
  for (Buoy& buoy : roster) {
    visited.push_back(buoy.number);
    if (buoy.number != 2) continue;
    pool.Destroy(*roster.Find([](const Buoy& other) { return other.number == 1; }));
    pool.Destroy(*roster.Find([](const Buoy& other) { return other.number == 3; }));
    // Added during the loop, 5 is not visited, yet it counts at the end: 4 - 2 + 1 = 3 alive.
    roster.Add(pool.Create<Buoy>(5));
  }
  EXPECT_THAT(visited, ElementsAre(1, 2, 4));
  EXPECT_EQ(roster.CountAlive(), 3);
}

TEST(Scheduler, RunsInOrderOfTimeAndDropsTheActionsOfTheDestroyed) {
  FakeTime time(0);
  FrameClock clock(time);
  ObjectPool pool;
  Scheduler scheduler(clock);
  Buoy& doomed = pool.Create<Buoy>(1);
  std::vector<int> ran;
  scheduler.After(2, [&] { ran.push_back(2); });
  // The inner action has no delay but is queued during a tick, so it waits for the next Tick.
  scheduler.After(1, [&] { scheduler.After(0, [&] { ran.push_back(3); }), ran.push_back(1); });
  scheduler.After(doomed, 1, [&] { ran.push_back(-1); });
  pool.Destroy(doomed);

  time.Advance(2);
  clock.BeginFrame();
  scheduler.Tick();
  EXPECT_THAT(ran, ElementsAre(1, 2));
  scheduler.Tick();
  EXPECT_THAT(ran, ElementsAre(1, 2, 3));
}

TEST(Signal, AListenerMayLeaveWhileItIsRaised) {
  Signal<int> signal;
  std::vector<int> heard;
  Subscription second;
  // Resetting second drops the later listener before its turn, so -1 is never heard.
  signal.Connect([&](int value) { heard.push_back(value), second.reset(); });
  second = signal.Subscribe([&](int value) { heard.push_back(-value); });
  signal(1);
  EXPECT_THAT(heard, ElementsAre(1));
}

}  // namespace
}  // namespace saltmere
