/*
 * Checks the token that ties a name and an e-mail to a short period, both as the server verifies
 * it and as the client's background search finds it.
 */
#include "account_fixture.h"
#include "support/wait.h"

namespace saltmere {
namespace {

constexpr const char* Token = "106513272:538937";

class HumanCheckTest : public SavesFixture {
 protected:
  // A new verifier each time remembers no used token, so one token can be tried repeatedly.
  bool Accepts(const char* token) {
    return HumanCheckVerifier(clock).Verify("Kaptan", "kaptan@example.com", token);
  }
};

TEST_F(HumanCheckTest, ATokenHoldsInItsPeriodAndTheNext) {
  EXPECT_TRUE(Accepts(Token));
  // Periods last 600 s, so 1199 s is the last second of the next one.
  Pass(1199);
  EXPECT_TRUE(Accepts(Token));
  Pass(1);
  EXPECT_FALSE(Accepts(Token));

  time.SetUtc(ToTicks({2026, 3, 1, 11, 59, 59}));
  Pass(0);
  EXPECT_FALSE(Accepts(Token));
}

TEST_F(HumanCheckTest, ATokenIsGoodOnceHoweverItIsSpelled) {
  HumanCheckVerifier verifier(clock);
  // Refused for the wrong name, which must not use the token up.
  EXPECT_FALSE(verifier.Verify("Tayfa", "kaptan@example.com", Token));
  EXPECT_TRUE(verifier.Verify(" KAPTAN ", "Kaptan@Example.com", Token));
  Pass(600);
  // Still within its time, so only its earlier use refuses it, despite the added zeros.
  EXPECT_FALSE(verifier.Verify("Kaptan", "kaptan@example.com", "106513272:00538937"));
}

TEST_F(HumanCheckTest, MalformedTokensAreRefused) {
  for (const char* token : {"", "106513272", ":538937", "106513272:", "106513272:x", "106513272:538938",
                            "9223372036854775807:1", "106513272:99999999999999999999"}) {
    EXPECT_FALSE(Accepts(token)) << token;
  }
}

TEST_F(HumanCheckTest, TheLatestSearchFindsWhatTheServerAccepts) {
  HumanCheck check(clock);
  check.Start("Tayfa", "tayfa@example.com");
  check.Reset();
  EXPECT_FALSE(check.Solving());

  const double start = SystemTime().Seconds();
  check.Start("Tayfa", "tayfa@example.com");
  check.Start("Kaptan", "kaptan@example.com");
  EXPECT_TRUE(check.Solving());
  ASSERT_TRUE(WaitUntil([&] { return !check.Solving(); }, 120));
  // Measured in real time, since the fixture's clock stands still meanwhile.
  EXPECT_GE(SystemTime().Seconds() - start, 0.6);
  EXPECT_TRUE(Accepts(check.Token().c_str()));
  EXPECT_TRUE(check.ReadyFor("kaptan ", "KAPTAN@example.com"));
  EXPECT_FALSE(check.ReadyFor("Tayfa", "tayfa@example.com"));
  Pass(600);
  // The client drops its token when the period ends, although the server would still accept it.
  EXPECT_FALSE(check.ReadyFor("Kaptan", "kaptan@example.com"));
}

}  // namespace
}  // namespace saltmere
