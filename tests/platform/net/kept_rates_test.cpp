// The rates that the accept side keeps for lines over theirs: what they refuse counts, the line goes back to
// the frame with it, and the table stays bounded and forgets a slice at a time.
#include "platform/net/kept_rates.h"

#include <gmock/gmock.h>

#include <vector>

namespace saltmere {
namespace {

constexpr int Limit = 3;
constexpr double Window = 60;

// A line over its rate at `at`: its latest attempts that many seconds before.
KeptRate Over(std::vector<double> ages, double quiet = 1'000) {
  return {.ages = std::move(ages), .limit = Limit, .window = Window, .quiet = quiet};
}

LineKey Line(uint64_t bits) { return {.bits = bits, .v6 = true}; }

// Its own refusals keep a steady flood refused after the frame's attempts have left the window, and the line
// goes back to the frame with them once fewer than the limit are recent, one exactly as old as the window
// among them; a line kept again keeps what it refused.
TEST(KeptRatesTest, WhatItRefusesCountsUntilTheLineGoesBackWithIt) {
  KeptRates rates;
  std::vector<double> refused;
  EXPECT_FALSE(rates.Refuses(Line(1), 0, refused)) << "a line not kept is the frame's";
  rates.Keep(Line(1), Over({20, 10, 0}), 100);
  EXPECT_TRUE(rates.Refuses(Line(1), 130, refused));
  EXPECT_TRUE(rates.Refuses(Line(1), 150, refused)) << "90 is exactly a minute old";
  // The frame judged one that the thread had taken before the line was kept.
  rates.Keep(Line(1), Over({65, 55, 0}), 155);
  EXPECT_TRUE(rates.Refuses(Line(1), 170, refused)) << "155, and 130 and 150 that it refused";
  EXPECT_TRUE(rates.Refuses(Line(1), 200, refused));
  EXPECT_TRUE(refused.empty());
  EXPECT_FALSE(rates.Refuses(Line(1), 230, refused)) << "only 170, exactly a minute old, and 200 are recent";
  EXPECT_THAT(refused, testing::ElementsAre(150, 170, 200)) << "the latest of what it refused";
  EXPECT_EQ(rates.Lines(), 0);
  refused.clear();
  EXPECT_FALSE(rates.Refuses(Line(1), 231, refused));
  EXPECT_TRUE(refused.empty());
}

// Once the frame would tell or log a refusal again, the next connect goes to the frame whatever the rate.
TEST(KeptRatesTest, TheQuietEndsWhenTheFrameWouldSpeakAgain) {
  KeptRates rates;
  std::vector<double> refused;
  rates.Keep(Line(1), Over({2, 1, 0}, 5), 10);
  EXPECT_TRUE(rates.Refuses(Line(1), 14.9, refused));
  EXPECT_FALSE(rates.Refuses(Line(1), 15, refused));
  EXPECT_THAT(refused, testing::ElementsAre(14.9));
  // A rate without a limit is none to keep.
  rates.Keep(Line(2), KeptRate{}, 10);
  EXPECT_EQ(rates.Lines(), 0);
}

// It forgets only lines none of whose attempts count any more, a slice at each call, and keeps no more than
// its bound.
TEST(KeptRatesTest, ItForgetsTheLinesThatNoLongerCountInSlicesAndStaysBounded) {
  KeptRates rates;
  for (int i = 0; i < KeptRates::MaxLines + 10; ++i)
    rates.Keep(Line(i), Over({0, 0, 0}), i % 2 == 0 ? 0 : 30);
  EXPECT_EQ(rates.Lines(), KeptRates::MaxLines);
  rates.Forget(Window);
  EXPECT_EQ(rates.Lines(), KeptRates::MaxLines) << "an attempt exactly a minute old still counts";
  rates.Forget(Window + 1);
  EXPECT_LT(rates.Lines(), KeptRates::MaxLines);
  EXPECT_GE(rates.Lines(), KeptRates::MaxLines - KeptRates::SliceLines);
  while (rates.Lines() > KeptRates::MaxLines / 2) rates.Forget(Window + 1);
  EXPECT_EQ(rates.Lines(), KeptRates::MaxLines / 2);
  std::vector<double> refused;
  EXPECT_TRUE(rates.Refuses(Line(1), Window + 1, refused)) << "the lines kept later stay";
  EXPECT_FALSE(rates.Refuses(Line(0), Window + 1, refused));
}

}  // namespace
}  // namespace saltmere
