// The real server as the program starts it, from its settings.
#include "game/host/hosting.h"

#include <gmock/gmock.h>

#include "game/host/game_server.h"
#include "platform/net/net_server.h"
#include "support/temp_dir.h"

namespace saltmere {
namespace {

using testing::AnyOf;
using testing::Eq;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

TEST(Hosting, BoundsWhatAllConnectionsHoldUnsentAsTheSettingsSay) {
  const struct {
    std::optional<int> mib;
    size_t bytes;
  } cases[] = {{std::nullopt, DefaultMaxUnsentMiB * MiB}, {3, 3 * MiB}};
  for (const auto& [mib, bytes] : cases) {
    const TempDir saves;
    std::string failure;
    const auto hosted = HostedServer::Start(
        {.saveDir = saves.Path(), .bind = "127.0.0.1", .port = 0, .netThreads = 0, .maxUnsentMiB = mib},
        failure);
    ASSERT_TRUE(hosted) << failure;
    EXPECT_EQ(hosted->Server().Context().net.UnsentLimit(), bytes);
  }
}

// A crash leaves what a save staged, and a start clears it away; an operator writes an order under another
// name before renaming it, and that stays theirs.
TEST(Hosting, ClearsWhatACrashStagedButNothingOfTheOperatorsInTheControlFolder) {
  const TempDir saves;
  saves.Write("accounts/1.json.tmp", "half");
  saves.Write("control/in/ban.json.tmp", R"({"cmd":"ban","id":7,"hours":24})");
  std::string failure;
  const auto hosted = HostedServer::Start(
      {.saveDir = saves.Path(), .bind = "127.0.0.1", .port = 0, .netThreads = 0}, failure);
  ASSERT_TRUE(hosted) << failure;
  EXPECT_FALSE(saves.Has("accounts/1.json.tmp"));
  EXPECT_EQ(saves.Read("control/in/ban.json.tmp"), R"({"cmd":"ban","id":7,"hours":24})");
}

TEST(Hosting, TellsPlayersToJoinAnAddressThatTheyCanReach) {
  const std::string machine = AddressToJoin("", false);
  EXPECT_THAT(machine, AnyOf(HasSubstr("."), Eq(UnknownAddress))) << "a bare name reaches few";
  EXPECT_THAT(machine, Not(AnyOf(Eq("localhost"), StartsWith("localhost."))));
  const struct {
    std::string bind;
    bool developer;
    std::string address;
  } cases[] = {{"", true, "localhost"},          {"0.0.0.0", true, "localhost"},    {"::", true, "localhost"},
               {"0:0::0", false, machine},       {"0.0.0.0", false, machine},       {"::", false, machine},
               {"127.0.0.1", true, "127.0.0.1"}, {"192.0.2.7", false, "192.0.2.7"}, {"::1", false, "::1"}};
  for (const auto& [bind, developer, address] : cases)
    EXPECT_EQ(AddressToJoin(bind, developer), address) << bind << (developer ? " for a developer" : "");
}

}  // namespace
}  // namespace saltmere
