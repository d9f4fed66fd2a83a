// The weights of the lines as the accept side counts their connects: a new line weighs least, a line's count
// fades with time, the lines of one IPv6 /48 weigh together, and the tables stay bounded and forget a slice
// at a time.
#include "platform/net/line_weights.h"

#include <gmock/gmock.h>

namespace saltmere {
namespace {

constexpr double HalfLife = LineWeights::HalfLife;

LineKey Ipv4(uint64_t bits) { return {.bits = bits}; }
// The /64 `line` of the /48 `wide`.
LineKey Ipv6(uint64_t wide, uint64_t line) { return {.bits = wide << 16 | line, .v6 = true}; }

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

}  // namespace
}  // namespace saltmere
