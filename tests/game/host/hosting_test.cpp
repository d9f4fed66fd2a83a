// The real server as the program starts it, from its settings.
#include "game/host/hosting.h"

#include <gmock/gmock.h>

#include "game/host/game_server.h"
#include "platform/net/net_server.h"
#include "support/temp_dir.h"

namespace saltmere {
namespace {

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

}  // namespace
}  // namespace saltmere
