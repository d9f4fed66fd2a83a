// The connects whose peers were gone before the accept side handed them over, held by line for the frame:
// each line's stamps together, its latest kept, and the lines given back in the order they were first held.
#include "platform/net/gone_connects.h"

#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/format.h"

namespace saltmere {
namespace {

constexpr double Always = std::numeric_limits<double>::infinity();

LineKey Line(char name) { return {.bits = static_cast<uint64_t>(name)}; }

// A connect of the line at `at`, from an address that tells which hold of the line it was.
void Hold(GoneConnects& gone, char name, double at, int hold = 1) {
  std::string address = fmt::format("192.0.2.{}", static_cast<int>(name) + hold);
  AddressKeys keys = KeysOf(address);
  gone.Hold(Line(name), address, keys, at);
}

// Each line's stamps stay with it, and the line is forgotten once taken; ages are appended to what is there,
// oldest first, and one of a connect stamped after `now` is no age at all.
TEST(GoneConnectsTest, HoldsEachLinesConnectsTogetherUntilTheLineIsTaken) {
  GoneConnects gone;
  Hold(gone, 'a', 1);
  Hold(gone, 'b', 2);
  Hold(gone, 'a', 3);
  Hold(gone, 'a', 10.5);
  EXPECT_EQ(gone.Lines(), 2u);
  EXPECT_TRUE(gone.Holds(Line('a')));
  EXPECT_FALSE(gone.Holds(Line('c')));

  std::vector<double> ages{99};
  gone.Take(Line('a'), 10, Always, ages);
  EXPECT_THAT(ages, testing::ElementsAre(99, 9, 7, 0));
  EXPECT_FALSE(gone.Holds(Line('a')));
  EXPECT_EQ(gone.Lines(), 1u);
  ages.clear();
  gone.Take(Line('a'), 10, Always, ages);
  gone.Take(Line('c'), 10, Always, ages);
  EXPECT_TRUE(ages.empty()) << "nothing of a line taken already or never held";

  // The accept threads may hold a line's connects out of the order of their accepts: they come oldest first.
  Hold(gone, 'e', 4);
  Hold(gone, 'e', 2);
  Hold(gone, 'e', 3);
  gone.Take(Line('e'), 10, Always, ages);
  EXPECT_THAT(ages, testing::ElementsAre(8, 7, 6));
  ages.clear();

  // A live connect takes along only what came before it.
  Hold(gone, 'd', 1);
  Hold(gone, 'd', 5);
  gone.Take(Line('d'), 10, 3, ages);
  EXPECT_THAT(ages, testing::ElementsAre(9));
  EXPECT_TRUE(gone.Holds(Line('d')));
  gone.Take(Line('d'), 10, 5, ages);
  EXPECT_THAT(ages, testing::ElementsAre(9, 5));
  EXPECT_FALSE(gone.Holds(Line('d')));

  GoneConnects::Line oldest;
  ASSERT_TRUE(gone.TakeOldest(10, oldest));
  EXPECT_EQ(oldest.key, Line('b'));
  EXPECT_EQ(oldest.address, "192.0.2.99");
  EXPECT_EQ(oldest.keys.line, "192.0.2.99");
  EXPECT_THAT(oldest.ages, testing::ElementsAre(8));
  EXPECT_FALSE(gone.TakeOldest(10, oldest));
  EXPECT_EQ(gone.Lines(), 0u);
}

// A line holds its latest `MostStamps`, oldest first, and the address of its first, in no more room than
// they take however many came, one older than them all let go.
TEST(GoneConnectsTest, ALineKeepsItsLatestStamps) {
  constexpr int Beyond = 5;
  constexpr int Connects = static_cast<int>(GoneConnects::MostStamps) + Beyond;
  GoneConnects gone;
  for (int i = 0; i < Connects; ++i) Hold(gone, 'a', i, i + 1);
  const size_t bytes = gone.Bytes();
  Hold(gone, 'a', -1);
  EXPECT_EQ(gone.Bytes(), bytes);
  GoneConnects many;
  Hold(many, 'a', 0, 1);
  const size_t one = many.Bytes();
  for (int i = 0; i < 100 * Connects; ++i) Hold(many, 'a', i, i + 1);
  EXPECT_LE(many.Bytes(), one + GoneConnects::MostStampBytes);
  GoneConnects::Line line;
  ASSERT_TRUE(gone.TakeOldest(Connects, line));
  ASSERT_EQ(line.ages.size(), GoneConnects::MostStamps);
  EXPECT_EQ(line.ages.front(), Connects - Beyond);
  EXPECT_EQ(line.ages.back(), 1);
  EXPECT_EQ(line.address, "192.0.2.98");
}

// Past its bound of lines a connect of another line is let go, counted, while the lines held still take
// theirs; once a line is taken there is room for one more.
TEST(GoneConnectsTest, PastItsBoundAnotherLinesConnectIsLetGo) {
  GoneConnects gone;
  const auto ipv4 = [](size_t line) { return LineKey{.bits = 0x0a000000 + line}; };
  for (size_t line = 0; line < GoneConnects::MostLines; ++line) {
    std::string address = fmt::format("10.{}.{}.{}", line >> 16, line >> 8 & 0xff, line & 0xff);
    AddressKeys keys = KeysOf(address);
    ASSERT_TRUE(gone.Hold(ipv4(line), address, keys, 1));
  }
  EXPECT_TRUE(gone.Full());
  std::string address = "192.0.2.1";
  AddressKeys keys = KeysOf(address);
  EXPECT_FALSE(gone.Hold(Line('z'), address, keys, 2));
  EXPECT_FALSE(gone.Hold(Line('z'), address, keys, 3));
  EXPECT_TRUE(gone.Hold(ipv4(7), address, keys, 4)) << "a line held";
  EXPECT_EQ(gone.LetGo(), 2);
  EXPECT_FALSE(gone.Holds(Line('z')));
  EXPECT_EQ(gone.Lines(), GoneConnects::MostLines);

  GoneConnects::Line oldest;
  ASSERT_TRUE(gone.TakeOldest(10, oldest));
  EXPECT_EQ(oldest.address, "10.0.0.0");
  EXPECT_TRUE(gone.Hold(Line('z'), address, keys, 5));
  EXPECT_EQ(gone.LetGo(), 2);
  std::vector<double> ages;
  gone.Take(ipv4(7), 10, Always, ages);
  EXPECT_THAT(ages, testing::ElementsAre(9, 6)) << "what the held line took meanwhile";
}

// The lines go oldest first by their first hold since they were last taken: a line taken and held again
// comes after those held before its second hold, and never twice.
TEST(GoneConnectsTest, TakesTheLinesInTheOrderTheyWereFirstHeld) {
  struct Case {
    // `+x` holds a connect of line x, `-x` takes the line.
    std::vector<std::string> steps;
    std::string oldestFirst;
  };
  const Case cases[] = {
      {{"+a", "+b", "+a", "+c", "+b"}, "abc"},
      {{"+a", "+b", "-a", "+c", "+a"}, "bca"},
      {{"+a", "-a", "+a", "-a", "+a"}, "a"},
      {{"+a", "+b", "+c", "-b", "-a", "+b"}, "cb"},
      {{"+a", "-a", "-b"}, ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.oldestFirst);
    GoneConnects gone;
    std::vector<double> ages;
    int holds = 0;
    for (const std::string& step : test.steps) {
      if (step[0] == '+') {
        Hold(gone, step[1], 0, ++holds);
      } else {
        gone.Take(Line(step[1]), 0, Always, ages);
      }
    }
    std::string taken;
    GoneConnects::Line line;
    while (gone.TakeOldest(0, line)) taken += static_cast<char>(line.key.bits);
    EXPECT_EQ(taken, test.oldestFirst);
    EXPECT_EQ(gone.Lines(), 0u);
  }
}

// A connect that waited a moment on its thread is held after others found gone at once: its line still goes
// by when its first came, whether the line is new or held already by a later connect.
TEST(GoneConnectsTest, ALineGoesByItsFirstConnectHoweverLateThatIsHeld) {
  GoneConnects gone;
  Hold(gone, 'b', 2);
  Hold(gone, 'a', 4);
  Hold(gone, 'c', 3);
  Hold(gone, 'd', 5);
  Hold(gone, 'a', 1);
  std::string order;
  GoneConnects::Line taken;
  while (gone.TakeOldest(10, taken)) order += static_cast<char>(taken.key.bits);
  EXPECT_EQ(order, "abcd");
}

}  // namespace
}  // namespace saltmere
