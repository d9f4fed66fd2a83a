// What waits for the frame's judgement: the spoken before the silent, the lightest lines first, each level
// oldest first, and the newest of the heaviest silent shed, the spoken last.
#include "platform/net/waiting_connects.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace saltmere {
namespace {

struct Connect {
  std::string address;
  double weight = 1;
  bool silent = false;
};

using Waiting = WaitingConnects<Connect>;

std::vector<std::string> TakeAll(Waiting& waiting, bool lightest) {
  std::vector<std::string> taken;
  Connect arrival;
  while (lightest ? waiting.TakeLightest(arrival) : waiting.TakeHeaviest(arrival))
    taken.push_back(arrival.address);
  EXPECT_EQ(waiting.Size(), 0u);
  return taken;
}

// A weight, rounded up, doubles from one level to the next, and one connect's weight, that of a new line, is
// the lightest of them, below a line's second however faded its first; a weight from a flood beyond every
// level stays in the last.
TEST(WaitingConnectsTest, AWeightsLevelDoublesFromOneToTheNext) {
  struct Row {
    double weight;
    size_t level;
  };
  for (const Row row : {Row{0, 0}, Row{1, 1}, Row{1.01, 2}, Row{2, 2}, Row{3, 2}, Row{3.5, 3}, Row{4, 3},
                        Row{1e3, 10}, Row{1e12, WaitingLevels - 1}, Row{-1, 0}})
    EXPECT_EQ(WaitingLevelOf(row.weight), row.level) << row.weight;
}

// The frame judges the lightest first, each level in the order of its arrivals, so that a new line's connect
// comes before those that a flood's lines sent, however many; and sheds from the other end, the heaviest
// level's newest first.
TEST(WaitingConnectsTest, TheLightestAreJudgedFirstAndTheNewestOfTheHeaviestShed) {
  Waiting waiting;
  const auto fill = [&] {
    waiting.Push(Connect{"flood 1", 40});
    waiting.Push(Connect{"flood 2", 41});
    waiting.Push(Connect{"second", 2});
    waiting.Push(Connect{"player", 1});
    waiting.Push(Connect{"flood 3", 300});
    waiting.Push(Connect{"another player", 1});
    EXPECT_EQ(waiting.Size(), 6u);
  };
  fill();
  EXPECT_THAT(TakeAll(waiting, true),
              testing::ElementsAre("player", "another player", "second", "flood 1", "flood 2", "flood 3"));
  fill();
  EXPECT_THAT(TakeAll(waiting, false),
              testing::ElementsAre("flood 3", "flood 2", "flood 1", "second", "another player", "player"));
}

// A connect whose peer was not silent amid a flood comes before every silent one, however new its line and
// however heavy the spoken flood beside it, and goes last: a flood of fresh lines that stay silent, each
// weighing as a new line, neither keeps a player waiting nor gets him shed, while among the spoken the
// weights judge as ever.
TEST(WaitingConnectsTest, TheSpokenAreJudgedBeforeTheSilentAndShedAfterThem) {
  Waiting waiting;
  const auto fill = [&] {
    waiting.Push(Connect{"silent 1", 1, true});
    waiting.Push(Connect{"spoken flood", 40, false});
    waiting.Push(Connect{"player", 1, false});
    waiting.Push(Connect{"silent 2", 1, true});
    waiting.Push(Connect{"silent heavy", 300, true});
    waiting.Push(Connect{"another player", 2, false});
    waiting.Push(Connect{"silent 3", 1, true});
  };
  fill();
  EXPECT_THAT(TakeAll(waiting, true),
              testing::ElementsAre("player", "another player", "spoken flood", "silent 1", "silent 2",
                                   "silent 3", "silent heavy"));
  fill();
  EXPECT_THAT(TakeAll(waiting, false),
              testing::ElementsAre("silent heavy", "silent 3", "silent 2", "silent 1", "spoken flood",
                                   "another player", "player"));
}

}  // namespace
}  // namespace saltmere
