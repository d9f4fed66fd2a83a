// The real server as the program starts it, from its settings.
#include "game/host/hosting.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "game/host/game_server.h"
#include "game/social/fleet_protocol.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/net/net_server.h"
#include "support/game/test_world.h"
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

// A crash leaves what a save staged, and a start clears it away; whatever else ends in .tmp is somebody
// else's, the operator's orders in the control folder among them, and stays.
TEST(Hosting, ClearsWhatACrashStagedAndNothingElse) {
  const TempDir saves;
  const char* others[] = {"photos/2026/edit.tmp", "notes/draft.tmp", "report.tmp",
                          "other/accounts/3.json.tmp", "control/in/ban.json.tmp"};
  for (const char* name : others) saves.Write(name, R"({"cmd":"ban","id":7,"hours":24})");
  saves.Write("accounts/7.json.tmp", "half");
  std::string failure;
  auto hosted = HostedServer::Start(
      {.saveDir = saves.Path(), .bind = "127.0.0.1", .port = 0, .netThreads = 0}, failure);
  ASSERT_TRUE(hosted) << failure;
  EXPECT_FALSE(saves.Has("accounts/7.json.tmp"));
  hosted.reset();
  for (const char* name : others) EXPECT_EQ(saves.Read(name), R"({"cmd":"ban","id":7,"hours":24})") << name;
}

// What stays in the way of a staged name keeps the server from starting, before anyone is let in.
TEST(Hosting, DoesNotStartWhileSomethingStaysAtAStagedName) {
  const TempDir saves;
  saves.Write("accounts/9.json.tmp/photo.jpg", "theirs");
  std::string failure;
  EXPECT_FALSE(HostedServer::Start({.saveDir = saves.Path(), .bind = "127.0.0.1", .port = 0, .netThreads = 0},
                                   failure));
  EXPECT_THAT(failure, HasSubstr(saves.Path("accounts/9.json.tmp") + ": "));
  EXPECT_EQ(saves.Read("accounts/9.json.tmp/photo.jpg"), "theirs");
}

// The operator reads which staged copies a start removes: a row a folder, and in it the names of its files.
TEST(Hosting, TellsTheOperatorWhichStagedCopiesAStartRemoves) {
  const std::string guide = ReadFile(AssetPath("../docs/operating.md")).value_or("");
  const size_t section = guide.find("## Staged files");
  ASSERT_NE(section, std::string::npos);
  std::map<std::string, std::set<std::string>> told;
  for (const std::string& line :
       Split(guide.substr(section, guide.find("\n## ", section + 1) - section), '\n')) {
    static const std::regex row(R"(\| (the save directory|`([a-z]+)/`) \| (.*) \|)");
    static const std::regex named("`([^`]+)`");
    std::smatch cells;
    if (!std::regex_match(line, cells, row)) continue;
    const std::string names = cells[3];
    for (std::sregex_iterator name(names.begin(), names.end(), named), end; name != end; ++name)
      told[cells[2]].insert((*name)[1]);
  }
  std::map<std::string, std::set<std::string>> saved{{"", {"commit.pending"}}};
  for (const std::string& name : SavedFileNames()) {
    const std::filesystem::path path(name);
    std::string file = path.filename().string();
    if (file.starts_with('*')) file.replace(0, 1, "N");
    saved[path.parent_path().string()].insert(file);
  }
  EXPECT_EQ(told, saved);
}

// Every file that the server saves is among the names whose staged copies a start clears away.
TEST(Hosting, KnowsTheNameOfEveryFileThatItSaves) {
  TestWorld world;
  TestClient& ali = world.Join("Ali");
  ali.net.Send(CmdFleetCreate, "Kara Bayrak", "KB", "");
  world.Run(1s);
  world.Server().Stop();
  std::vector<std::string> saved;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(world.dir.Path())) {
    const std::string name = entry.path().lexically_relative(world.dir.Path()).string();
    // The control folder is the operator's, and its status file is written apart from the saves.
    if (entry.is_regular_file() && name != "server.lock" && !name.starts_with("control/"))
      saved.push_back(name);
  }
  EXPECT_THAT(saved, testing::IsSupersetOf({"fleets.json", "towers_state.json", "economy.json"}));
  EXPECT_THAT(saved, testing::Contains(StartsWith("accounts/")));
  for (const std::string& name : saved) world.dir.Write(name + ".tmp", "half");
  world.CrashAndRestart();
  for (const std::string& name : saved) EXPECT_FALSE(world.dir.Has(name + ".tmp")) << name;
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
