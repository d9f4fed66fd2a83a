// Each limit of an address counts an IPv6 address by its /64 and bounds its /48 at sixteen times as much; an
// IPv4 address counts alone.
#include "game/account/login_limits.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/format.h"
#include "platform/core/random.h"
#include "platform/net/kept_rates.h"
#include "support/log_capture.h"

namespace saltmere {
namespace {

constexpr int LinesInABlock = WideShare;

std::string From(int line, int host) { return fmt::format("2001:db8:5:{:x}::{:x}", line, host); }
// One connect from each /64 of two /48s.
constexpr int FloodLines = 2 * 65'536;
std::string FloodLine(int line) {
  return fmt::format("2001:db8:{:x}:{:x}::1", 0x100 + line / 65'536, line % 65'536);
}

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

  void Frame(double seconds = 1.0 / 30) {
    time.Advance(seconds);
    clock.BeginFrame();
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

// Forgetting changes no count: beside the same events kept for ever, every key reads the same at every step,
// while the keys come and go quiet at random and are forgotten a slice at a time.
TEST_F(LoginLimitsTest, ForgettingChangesNoCount) {
  constexpr int Limit = 4;
  constexpr int Keys = 40;
  constexpr int Slice = 3;
  RecentEvents forgetting(clock, Limit, TicksPerMinute);
  RecentEvents kept(clock, Limit, TicksPerMinute);
  Random random(7);
  int forgotten = 0;
  for (int step = 0; step < 3000; ++step) {
    Frame(random.Range(0, 8));
    for (int event = random.Range(0, 4); event > 0; --event) {
      const std::string key = fmt::format("k{}", random.Range(0, Keys));
      forgetting.AddRecent(key);
      kept.AddRecent(key);
    }
    forgotten += forgetting.ForgetQuiet(Slice);
    for (int key = 0; key < Keys; ++key) {
      const std::string name = fmt::format("k{}", key);
      ASSERT_EQ(forgetting.RecentCount(name), kept.RecentCount(name)) << name << " at step " << step;
    }
  }
  EXPECT_GT(forgotten, 1000) << "keys were forgotten and came again";
  // Given room, it keeps only what is counted, whatever order the keys came in.
  forgetting.ForgetQuiet(Keys);
  int counted = 0;
  for (int key = 0; key < Keys; ++key) counted += kept.RecentCount(fmt::format("k{}", key)) > 0 ? 1 : 0;
  EXPECT_EQ(forgetting.KeyCount(), counted);
}

// 131,072 keys that go quiet together are all forgotten within the frames of their slices, a slice a frame,
// while those that are still counted stay.
TEST_F(LoginLimitsTest, EveryQuietKeyIsForgottenASliceAFrame) {
  // 65,536 in 5 s, as from one process.
  constexpr int PerFrame = 65'536 / (5 * 30);
  for (int line = 0; line < FloodLines; Frame()) {
    for (int i = 0; i < PerFrame && line < FloodLines; ++i) Connect(limits, FloodLine(line++), {1, 1});
    EXPECT_EQ(limits.PruneSecurityMaps(), 0);
  }
  const int flood = limits.KeyCount();
  EXPECT_GE(flood, FloodLines + 2);
  Frame(61);
  Connect(limits, "192.0.2.1", {1, 1});
  int frames = 0;
  for (; limits.KeyCount() > 1; Frame()) {
    ASSERT_LE(limits.PruneSecurityMaps(), LoginLimits::QuietKeysPerFrame + (frames == 0 ? 1 : 0));
    ASSERT_LE(++frames, flood / LoginLimits::QuietKeysPerFrame + 1);
  }
  EXPECT_EQ(limits.KeyCount(), 1);
  EXPECT_EQ(limits.PruneSecurityMaps(), 0);
  for (int i = 1; i < LoginLimits::MaxNewConnPerMinute; ++i) Connect(limits, "192.0.2.1", {1, 1});
  EXPECT_EQ(Connect(limits, "192.0.2.1", {1, 1}).kind, Admission::Refuse) << "its count is whole";
}

// New keys that come faster than a slice a frame are forgotten as fast as they come, so that what is kept
// is what the window holds and no more.
TEST_F(LoginLimitsTest, AFloodOfNewKeysIsForgottenAsFastAsItComes) {
  constexpr int Slice = 8;
  constexpr int PerFrame = 3 * Slice;
  constexpr int FramesInAMinute = 30 * 60;
  LoginLimits flood(clock, Slice);
  int line = 0;
  int most = 0;
  for (int frame = 0; frame < 3 * FramesInAMinute; ++frame) {
    for (int i = 0; i < PerFrame; ++i) Connect(flood, FloodLine(line++), {1, 1});
    flood.PruneSecurityMaps();
    Frame();
    if (frame > FramesInAMinute) most = std::max(most, flood.KeyCount());
  }
  // A minute of new lines and a frame's more, beside the /48s and the few lines told or logged in a minute.
  EXPECT_LE(most, (FramesInAMinute + 2) * PerFrame + 4 * (WideShare + 1));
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

// Connects whose peers were gone before the frame counted them come with the line's next connect, as their
// ages: each counts against the line as it would have then, and against its /48 only while the line's own
// rate let it through, so that one line's burst cannot fill its /48's share of the others.
TEST_F(LoginLimitsTest, ConnectsGoneBeforeTheirCountCountAgainstTheLineAndItsBlockWithinTheLinesRoom) {
  using enum Admission::Kind;
  // `count` of them, the oldest `oldest` seconds before now and the latest 1 s after it.
  const auto gone = [](int count, double oldest) {
    std::vector<double> ages;
    for (int i = 0; i < count; ++i) ages.push_back(oldest - i * (oldest - 1) / std::max(count - 1, 1));
    return ages;
  };
  struct Case {
    int gone;
    double oldest;
    bool welcome;
  };
  const Case lines[] = {
      {LoginLimits::MaxNewConnPerMinute - 1, 30, true},
      {LoginLimits::MaxNewConnPerMinute, 30, false},
      {LoginLimits::MaxNewConnPerMinute, 60, false},
      {LoginLimits::MaxNewConnPerMinute, 61.5, true},
  };
  for (const Case& test : lines) {
    SCOPED_TRACE(fmt::format("{} gone, the oldest {} s ago", test.gone, test.oldest));
    LoginLimits fresh(clock);
    const std::vector<double> ages = gone(test.gone, test.oldest);
    EXPECT_EQ(Connect(fresh, From(1, 1), {.line = 1, .wide = 1, .goneAges = ages}).kind == Welcome,
              test.welcome);
  }

  // 16 lines of a /48 make its bound of 480 in a minute: the gone of each count against it up to the
  // line's 30.
  struct Block {
    int lines;
    int gone;
    bool nextLineWelcome;
  };
  const Block blocks[] = {
      {LinesInABlock - 1, 40, true},
      {LinesInABlock - 1, 2 * LoginLimits::MaxNewConnPerMinute, true},
      {LinesInABlock, LoginLimits::MaxNewConnPerMinute - 1, false},
      {LinesInABlock, LoginLimits::MaxNewConnPerMinute, false},
  };
  for (const Block& test : blocks) {
    SCOPED_TRACE(fmt::format("{} lines with {} gone each", test.lines, test.gone));
    LoginLimits fresh(clock);
    const std::vector<double> ages = gone(test.gone, 50);
    for (int line = 0; line < test.lines; ++line)
      Connect(fresh, From(0x10 + line, 1), {.line = 1, .wide = 1, .goneAges = ages});
    EXPECT_EQ(Connect(fresh, From(0x99, 1), {1, 1}).kind == Welcome, test.nextLineWelcome);
  }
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
