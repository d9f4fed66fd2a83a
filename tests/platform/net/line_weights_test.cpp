// The weights of the lines as the accept side counts their connects: a new line weighs least, a line's count
// fades with time, the lines of one IPv6 /48 weigh together, and so do those of one block; the tables stay
// bounded and forget a slice at a time, and past their bound a flood's lines weigh as their block while a
// player's line, new or held, does not.
#include "platform/net/line_weights.h"

#include <gmock/gmock.h>

namespace saltmere {
namespace {

constexpr double HalfLife = LineWeights::HalfLife;

// Each in a block of its own, unless a test means its lines to share one: the /16 of an IPv4 address, the
// /32 of an IPv6 /48.
LineKey Ipv4(uint64_t line) { return {.bits = line << 16}; }
// The /64 `line` of the /48 `wide`, in a /32 of the /48's own.
LineKey Ipv6(uint64_t wide, uint64_t line) { return {.bits = (wide << 16 | wide) << 16 | line, .v6 = true}; }
// The address `line` of the /16 `block`, and the /64 `line` of the /48 `wide` of the /32 `block`.
LineKey Ipv4In(uint64_t block, uint64_t line) { return {.bits = block << 16 | line}; }
LineKey Ipv6In(uint64_t block, uint64_t wide, uint64_t line) {
  return {.bits = (block << 16 | wide) << 16 | line, .v6 = true};
}

// Each connect adds one to what is left of the line's count, which halves in each half-life; the weight is
// the line's own, beside every other line's, and a clock that steps back fades nothing.
TEST(LineWeightsTest, ALinesCountGrowsWithEachConnectAndHalvesWithEachHalfLife) {
  LineWeights weights;
  EXPECT_DOUBLE_EQ(weights.Count(Ipv4(1), 0), 1) << "a new line";
  EXPECT_DOUBLE_EQ(weights.Count(Ipv4(1), 0), 2);
  EXPECT_DOUBLE_EQ(weights.Count(Ipv4(1), 0), 3);
  EXPECT_DOUBLE_EQ(weights.Count(Ipv4(2), 0), 1) << "another line";
  EXPECT_DOUBLE_EQ(weights.Count(Ipv4(1), HalfLife), 2.5);
  EXPECT_DOUBLE_EQ(weights.Count(Ipv4(1), 0), 3.5);
  EXPECT_DOUBLE_EQ(weights.Count(Ipv4(2), 3 * HalfLife), 1.125);
  EXPECT_DOUBLE_EQ(weights.Count(Ipv6(1, 0), 0), 1) << "an IPv6 line is not the IPv4 line of its bits";
}

// The lines of one /48 weigh as their /48's count over the /48's share, once that is more than a line's own:
// a block of fresh lines is no lighter than one line of it that connects as often.
TEST(LineWeightsTest, TheLinesOfOneWideBlockWeighTogether) {
  LineWeights weights;
  for (int line = 0; line < WideShare; ++line) EXPECT_DOUBLE_EQ(weights.Count(Ipv6(7, line), 0), 1);
  double weight = 0;
  for (int line = 0; line < WideShare; ++line) weight = weights.Count(Ipv6(7, WideShare + line), 0);
  EXPECT_DOUBLE_EQ(weight, 2) << "32 connects of the /48, each line's first";
  EXPECT_DOUBLE_EQ(weights.Count(Ipv6(8, 0), 0), 1) << "the next /48";
  for (int i = 0; i < 3; ++i) weight = weights.Count(Ipv6(7, 0), 0);
  EXPECT_DOUBLE_EQ(weight, 4) << "a line's own count, once it is more";
  EXPECT_EQ(LineWeights::WideOf(Ipv6(7, 3)), LineWeights::WideOf(Ipv6(7, 9)));
  EXPECT_NE(LineWeights::WideOf(Ipv6(7, 3)), LineWeights::WideOf(Ipv6(8, 3)));
}

// Past its bound a new line weighs as new, counted nowhere; what has faded is forgotten a slice a call, and a
// line forgotten weighs as new again.
TEST(LineWeightsTest, StaysBoundedAndForgetsWhatHasFadedASliceAtATime) {
  LineWeights weights;
  for (int line = 0; line < LineWeights::MaxKeys; ++line) weights.Count(Ipv4(line), 0);
  EXPECT_EQ(weights.Keys(), LineWeights::MaxKeys);
  EXPECT_DOUBLE_EQ(weights.Count(Ipv4(LineWeights::MaxKeys), 0), 1);
  EXPECT_DOUBLE_EQ(weights.Count(Ipv4(LineWeights::MaxKeys), 0), 1) << "past the bound, counted nowhere";
  EXPECT_DOUBLE_EQ(weights.Count(Ipv4(5), 0), 2) << "a line held";

  weights.Forget(2 * HalfLife);
  EXPECT_EQ(weights.Keys(), LineWeights::MaxKeys) << "a quarter is not faded";
  // Line 5 counts 2, which fades below an eighth only after four half-lives.
  const double faded = 3.5 * HalfLife;
  weights.Forget(faded);
  EXPECT_EQ(weights.Keys(), LineWeights::MaxKeys - LineWeights::SliceKeys);
  for (int slice = 0; slice < LineWeights::MaxKeys / LineWeights::SliceKeys; ++slice) weights.Forget(faded);
  EXPECT_EQ(weights.Keys(), 1) << "the line that counts 2";
  EXPECT_DOUBLE_EQ(weights.Count(Ipv4(1), faded), 1) << "a line forgotten";
  EXPECT_GT(weights.Count(Ipv4(5), faded), 1);
}

// A line that the table holds weighs as its own count, however fresh lines fill its block: a player is never
// weighed for his neighbours. Those that a full table cannot hold weigh as their block's count of fresh
// connects over its share, once that is more than one, while a line of another block weighs as new, and so
// does one of a block whose few lines connect again and again. An IPv4 /16 is a block of its own, and so is
// each IPv6 /32 but for the few that share a place.
TEST(LineWeightsTest, ALineTheTableCannotHoldWeighsAsItsBlock) {
  const auto share = static_cast<int>(LineWeights::BlockShare);
  struct Row {
    const char* family;
    LineKey (*line)(uint64_t block, uint64_t line);
  };
  const Row rows[] = {
      {"IPv4", [](uint64_t block, uint64_t line) { return Ipv4In(block, line); }},
      // Each line in a /48 of its own, so that only the block binds them.
      {"IPv6", [](uint64_t block, uint64_t line) { return Ipv6In(block, line, 0); }},
  };
  for (const Row& row : rows) {
    LineWeights weights;
    for (int line = 0; line < 4 * share; ++line) EXPECT_DOUBLE_EQ(weights.Count(row.line(3, line), 0), 1);
    const LineKey player = row.line(3, 4 * share);
    EXPECT_DOUBLE_EQ(weights.Count(player, 0), 1) << row.family << ": held, in a block that fresh lines fill";
    double weight = 0;
    for (int each = 0; each < 10 * share; ++each) weight = weights.Count(row.line(5, each % 4), 0);
    EXPECT_DOUBLE_EQ(weight, 10 * share / 4) << row.family << ": a few lines' own counts";
    for (int line = 0; line < LineWeights::MaxKeys; ++line) weights.Count(Ipv4In(200, line), 0);

    for (int line = 0; line < 3 * share - 1; ++line) weight = weights.Count(row.line(3, 5 * share + line), 0);
    EXPECT_DOUBLE_EQ(weight, 7) << row.family
                                << ": 112 fresh connects of the block, the last 47 of lines not held";
    EXPECT_DOUBLE_EQ(weights.Count(player, 0), 2) << row.family << ": the player's own count";
    EXPECT_DOUBLE_EQ(weights.Count(row.line(4, 0), 0), 1) << row.family << ": a new line of the next block";
    EXPECT_DOUBLE_EQ(weights.Count(row.line(3, 9 * share), 2 * HalfLife), 1.8125) << row.family << ": faded";
    EXPECT_DOUBLE_EQ(weights.Count(row.line(5, 4), 0), 1) << row.family << ": of the few lines' block";
  }
  EXPECT_EQ(LineWeights::BlockOf(Ipv4In(7, 1)), LineWeights::BlockOf(Ipv4In(7, 0xffff)));
  EXPECT_NE(LineWeights::BlockOf(Ipv4In(7, 1)), LineWeights::BlockOf(Ipv4In(8, 1)));
  EXPECT_NE(LineWeights::BlockOf(Ipv4In(7, 1)), LineWeights::BlockOf(Ipv6In(7, 0, 1)));
  EXPECT_EQ(LineWeights::BlockOf(Ipv6In(7, 0, 1)), LineWeights::BlockOf(Ipv6In(7, 0xffff, 5)));
  EXPECT_NE(LineWeights::BlockOf(Ipv6In(7, 0, 1)), LineWeights::BlockOf(Ipv6In(8, 0, 1)));
}

// A flood from far more lines than the table holds, each of which connects every few seconds: the table stays
// full of the first ones, whose own counts grow, and the rest, which it cannot tell apart, weigh as their
// blocks, far above a new line. A player's line, new in a block of its own, weighs as new all along, one
// that the table held in the flood's own block as its own count, and what the tables and the blocks take
// stays within their bound.
TEST(LineWeightsTest, PastItsBoundAFloodsLinesWeighAsTheirBlocksAndAPlayersAsNew) {
  constexpr int FloodLines = 84'000;
  constexpr double Step = 1.0 / 80'000;
  LineWeights weights;
  const LineKey player = Ipv4In(1, 7);
  // A player of the flood's own block, whose line the table held before the flood.
  const LineKey neighbour = Ipv4In(25, 0xffff);
  weights.Count(neighbour, 0);
  double now = 0;
  double known = 0;
  double unknownIpv4 = 0;
  double unknownIpv6 = 0;
  for (int round = 0; round < 4; ++round) {
    for (int line = 0; line < FloodLines; ++line) {
      // Three IPv4 addresses from the start of a /16 on, into the next, for each IPv6 /64 of one /32, four
      // /64s to a /48.
      const LineKey from = line % 4 < 3 ? LineKey{.bits = (uint64_t{25} << 16) + static_cast<uint64_t>(line)}
                                        : Ipv6In(0x17e0, line / 16, line / 4 % 4);
      const double weight = weights.Count(from, now);
      if (line == 0) known = weight;
      // The table holds the first lines.
      if (line == 70'000) unknownIpv4 = weight;
      if (line == 70'003) unknownIpv6 = weight;
      now += Step;
      if (line % 100 == 0) weights.Forget(now);
    }
    EXPECT_DOUBLE_EQ(weights.Count(player, now), 1) << "round " << round;
    EXPECT_LE(weights.Count(neighbour, now), round + 2) << "round " << round;
    EXPECT_DOUBLE_EQ(weights.Count(Ipv6(0xabcd, 0), now), 1) << "a new IPv6 line, round " << round;
  }
  EXPECT_EQ(weights.Keys(), LineWeights::MaxKeys + FloodLines / 16 + 1) << "the lines held, and the /48s";
  EXPECT_GT(known, 3) << "a line held";
  EXPECT_GT(unknownIpv4, 1'000) << "a line past the bound: its block's";
  EXPECT_GT(unknownIpv6, 300);
  EXPECT_LE(weights.Bytes(), LineWeights::MostBytes());
  const size_t bytes = weights.Bytes();
  for (int line = 0; line < FloodLines; ++line) weights.Count(Ipv4In(26 + line % 1'000, line), now);
  EXPECT_EQ(weights.Bytes(), bytes) << "nothing grows past the bound";
}

}  // namespace
}  // namespace saltmere
