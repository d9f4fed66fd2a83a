// Each limit of an address counts an IPv6 address by its /64 and bounds its /48 at sixteen times as much; an
// IPv4 address counts alone.
#include "game/account/login_limits.h"

#include <gmock/gmock.h>

#include <functional>
#include <vector>

#include "platform/core/format.h"
#include "platform/net/kept_rates.h"
#include "support/log_capture.h"

namespace saltmere {
namespace {

constexpr int LinesInABlock = WideShare;

std::string From(int line, int host) { return fmt::format("2001:db8:5:{:x}::{:x}", line, host); }

class LoginLimitsTest : public testing::Test {
 protected:
  LogCapture log;
  FakeTime time{ToTicks({2026, 3, 1, 12, 0, 0})};
  FrameClock clock{time};
  LoginLimits limits{clock};
  int accountId = 0;

  // As the listener asks, with the keys that it read once.
  static Admission Connect(LoginLimits& of, const std::string& address, OpenFrom open) {
    return of.NewConnection(address, KeysOf(address), open);
  }
};

// Only the latest events of a key are kept: the limit holds while the oldest of them is within the window,
// one exactly as old as the window among them, and the next event holds it again.
TEST_F(LoginLimitsTest, EventsReachTheLimitWhileTheOldestOfTheLatestIsRecent) {
  constexpr int Limit = 3;
  RecentEvents events(clock, Limit, TicksPerMinute);
  const auto after = [&](double seconds) {
    time.Advance(seconds);
    clock.BeginFrame();
  };
  for (int i = 0; i < Limit - 1; ++i) {
    events.AddRecent("a");
    after(10);
  }
  EXPECT_FALSE(events.AtLimit("a"));
  events.AddRecent("a");
  EXPECT_TRUE(events.AtLimit("a"));
  EXPECT_FALSE(events.AtLimit("b"));
  after(40);
  EXPECT_TRUE(events.AtLimit("a")) << "the oldest is exactly a minute old";
  after(1);
  EXPECT_FALSE(events.AtLimit("a"));
  EXPECT_EQ(events.RecentCount("a"), 2) << "two of the three are recent";
  events.AddRecent("a");
  EXPECT_TRUE(events.AtLimit("a")) << "the oldest kept is 51 s old";
  after(10);
  EXPECT_FALSE(events.AtLimit("a"));
  for (int i = 0; i < 2 * Limit; ++i) events.AddRecent("a");
  EXPECT_EQ(events.RecentCount("a"), Limit) << "only the latest are kept";
  EXPECT_EQ(events.RecentCount("b"), 0);
  events.AddRecent("");
  EXPECT_FALSE(events.AtLimit(""));
}

TEST_F(LoginLimitsTest, PasswordsCodesAndAccountsCountByTheLineAndItsBlock) {
  struct Rule {
    const char* name;
    int perLine;
    std::function<void(LoginLimits&, const std::string&)> count;
    std::function<bool(LoginLimits&, const std::string&)> blocked;
  };
  // A fresh account for every wrong password, so that only the address's count can block.
  const Rule rules[] = {
      {"wrong passwords", LoginLimits::MaxIpFails,
       [&](LoginLimits& of, const std::string& address) { of.LoginFailed(address, ++accountId); },
       [&](LoginLimits& of, const std::string& address) { return !!of.LoginBlocked(address, ++accountId); }},
      {"mailed codes", LoginLimits::MaxCodeMailsPerHour,
       [](LoginLimits& of, const std::string& address) { of.CodeMailed(address); },
       [](LoginLimits& of, const std::string& address) { return !!of.CodeMailBlocked(address); }},
      {"new accounts", LoginLimits::MaxAccountsPerDay,
       [](LoginLimits& of, const std::string& address) { of.AccountCreated(address); },
       [](LoginLimits& of, const std::string& address) { return !!of.NewAccountBlocked(address); }},
  };
  for (const Rule& rule : rules) {
    SCOPED_TRACE(rule.name);
    LoginLimits fresh(clock);
    for (int i = 0; i < rule.perLine; ++i) rule.count(fresh, From(1, i + 1));
    EXPECT_TRUE(rule.blocked(fresh, From(1, 0xffff)));
    EXPECT_TRUE(rule.blocked(fresh, "2001:0db8:0005:0001:0:0:0:abc"));
    EXPECT_FALSE(rule.blocked(fresh, From(2, 1)));

    for (int line = 2; line <= LinesInABlock; ++line)
      for (int i = 0; i < rule.perLine; ++i) rule.count(fresh, From(line, 1));
    EXPECT_FALSE(rule.blocked(fresh, "2001:db8:6::1"));
    EXPECT_TRUE(rule.blocked(fresh, From(0x99, 1))) << "a line that has done nothing, in a full block";

    for (int i = 0; i < rule.perLine; ++i) rule.count(fresh, "192.0.2.1");
    EXPECT_TRUE(rule.blocked(fresh, "192.0.2.1"));
    EXPECT_TRUE(rule.blocked(fresh, "::ffff:192.0.2.1"));
    EXPECT_FALSE(rule.blocked(fresh, "192.0.2.2"));
  }
}

TEST_F(LoginLimitsTest, ConnectionsCountByTheLineAndItsBlock) {
  using enum Admission::Kind;
  EXPECT_EQ(Connect(limits, From(1, 1), {10, 10}).kind, Welcome);
  EXPECT_EQ(Connect(limits, From(1, 2), {11, 11}).kind, Refuse);
  EXPECT_EQ(Connect(limits, From(2, 1), {1, 160}).kind, Welcome);
  // The one refusal a minute that is told is the line's.
  EXPECT_EQ(Connect(limits, From(1, 3), {11, 161}).kind, Close);
  EXPECT_EQ(Connect(limits, From(3, 1), {1, 161}).kind, Refuse);
  // Where the listener has no room to tell it, a refusal is closed, and the line's telling is kept for later.
  EXPECT_EQ(Connect(limits, From(4, 1), {11, 11, false}).kind, Close);
  EXPECT_EQ(Connect(limits, From(4, 2), {11, 11}).kind, Refuse);

  // 30 new ones a minute from a line, 480 from its block.
  LoginLimits line(clock);
  for (int i = 0; i < LoginLimits::MaxNewConnPerMinute; ++i)
    EXPECT_EQ(Connect(line, From(0x10, i + 1), {1, 1}).kind, Welcome);
  EXPECT_EQ(Connect(line, From(0x10, 0xffff), {1, 1}).kind, Refuse);
  EXPECT_EQ(Connect(line, From(0x11, 1), {1, 1}).kind, Welcome);
  LoginLimits block(clock);
  for (int each = 0; each < LinesInABlock; ++each)
    for (int i = 0; i < LoginLimits::MaxNewConnPerMinute; ++i)
      EXPECT_EQ(Connect(block, From(0x10 + each, 1), {1, 1}).kind, Welcome);
  EXPECT_EQ(Connect(block, From(0x99, 1), {1, 1}).kind, Refuse);
  EXPECT_EQ(Connect(block, "2001:db8:6::1", {1, 1}).kind, Welcome);
  EXPECT_EQ(log.CountOf("2001:db8:5:99::1 cok sik baglanti denemesi, reddedildi (2001:db8:5::/48 sinirinda)"),
            1);

  // What a line's own limits refuse costs the others of its /48 nothing, however often it comes.
  LoginLimits flood(clock);
  for (int i = 0; i < 500; ++i) Connect(flood, From(0x20, 1), {1 + i % 20, 1 + i % 20});
  EXPECT_EQ(Connect(flood, From(0x20, 2), {1, 1}).kind, Close);
  EXPECT_EQ(Connect(flood, From(0x21, 1), {1, 21}).kind, Welcome);
}

// The accept side resets what a line's kept rate refuses, and hands the frame the rest with what it refused
// meanwhile: every connect of a line that floods, pauses and floods again fares as it would if the frame had
// judged each, and the refusals logged and told keep their pace. One line is judged by the frame alone, the
// other by the accept side and the frame, at the same times.
TEST_F(LoginLimitsTest, AKeptRateRefusesALineExactlyAsTheFrameWould) {
  struct Phase {
    int attempts;
    // Seconds from one to the next; the last waits as long again.
    double apart;
  };
  const Phase phases[] = {{180, 0.5}, {1, 61}, {100, 0.1}, {90, 1.5}, {2, 30}, {1'000, 1.0 / 32}, {31, 2}};
  LoginLimits alone(clock);
  KeptRates side;
  const Ticks start = clock.UtcNow();
  const LineKey line{.bits = 2, .v6 = true};
  const auto told = [&](int of) {
    return log.CountOf(fmt::format("2001:db8:5:{}::1 cok sik baglanti denemesi", of));
  };
  int refusedAtAccept = 0;
  int judgedByTheFrame = 0;
  for (const Phase& phase : phases) {
    for (int i = 0; i < phase.attempts; ++i) {
      const double at = TicksToSeconds(clock.UtcNow() - start);
      const Admission::Kind expected = Connect(alone, From(1, 1), {1, 1}).kind;
      std::vector<double> refusedAt;
      if (side.Refuses(line, at, refusedAt)) {
        ++refusedAtAccept;
        EXPECT_EQ(expected, Admission::Close) << at;
      } else {
        std::vector<double> ages;
        for (const double when : refusedAt) ages.push_back(at - when);
        ++judgedByTheFrame;
        Admission judged = Connect(limits, From(2, 1), {.line = 1, .wide = 1, .refusedAges = ages});
        EXPECT_EQ(judged.kind, expected) << at;
        side.Keep(line, judged.kept, at);
      }
      time.Advance(phase.apart);
      clock.BeginFrame();
    }
  }
  EXPECT_GT(refusedAtAccept, 1'000);
  EXPECT_LT(judgedByTheFrame, refusedAtAccept / 10);
  EXPECT_EQ(told(2), told(1));
  EXPECT_GE(told(1), 4);
}

// What the frame hands the accept side: the line's latest attempts, its rate, and how long until a refusal of
// the line is told or logged again; nothing for what the line's rate did not refuse.
TEST_F(LoginLimitsTest, ALineClosedForItsRateIsHandedOnWithItsLatestAttempts) {
  using enum Admission::Kind;
  for (int i = 0; i < LoginLimits::MaxNewConnPerMinute; ++i) {
    EXPECT_EQ(Connect(limits, From(1, 1), {1, 1}).kind, Welcome);
    time.Advance(1);
    clock.BeginFrame();
  }
  const Admission told = Connect(limits, From(1, 1), {1, 1});
  EXPECT_EQ(told.kind, Refuse);
  EXPECT_EQ(told.kept.limit, 0);
  time.Advance(10);
  clock.BeginFrame();
  const Admission closed = Connect(limits, From(1, 1), {1, 1});
  ASSERT_EQ(closed.kind, Close);
  EXPECT_EQ(closed.kept.limit, LoginLimits::MaxNewConnPerMinute);
  EXPECT_EQ(closed.kept.window, 60);
  EXPECT_NEAR(closed.kept.quiet, 50, 1e-6);
  ASSERT_EQ(closed.kept.ages.size(), static_cast<size_t>(LoginLimits::MaxNewConnPerMinute));
  EXPECT_DOUBLE_EQ(closed.kept.ages.front(), 29 + 10 - 1);
  EXPECT_DOUBLE_EQ(closed.kept.ages.back(), 0);

  // Too many open at once is the frame's own to judge.
  EXPECT_EQ(Connect(limits, From(2, 1), {11, 11}).kind, Refuse);
  const Admission many = Connect(limits, From(2, 2), {11, 11});
  EXPECT_EQ(many.kind, Close);
  EXPECT_EQ(many.kept.limit, 0);
}

TEST_F(LoginLimitsTest, TheSecurityLogNamesTheWholeAddressOnceAMinuteForALineAndSixteenForItsBlock) {
  limits.SecurityLog(From(1, 1), "olay");
  limits.SecurityLog(From(1, 2), "olay");
  for (int line = 2; line <= 2 * LinesInABlock; ++line) limits.SecurityLog(From(line, 1), "olay");
  EXPECT_EQ(log.CountOf("Saltmere GUVENLIK: 2001:db8:5:1::1 olay"), 1);
  EXPECT_EQ(log.CountOf("Saltmere GUVENLIK: 2001:db8:5:"), LinesInABlock);
  limits.SecurityLog("2001:db8:6::1", "olay");
  EXPECT_EQ(log.CountOf("Saltmere GUVENLIK: 2001:db8:6::1 olay"), 1);
  time.Advance(60);
  clock.BeginFrame();
  limits.SecurityLog(From(1, 2), "olay");
  EXPECT_EQ(log.CountOf("Saltmere GUVENLIK: 2001:db8:5:1::2 olay"), 1) << "a minute later";
}

}  // namespace
}  // namespace saltmere
