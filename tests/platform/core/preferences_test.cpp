/*
 * Checks that preferences reach the disk on destruction or Flush, and that neither a damaged file
 * nor a failed write loses data.
 */
#include "platform/core/preferences.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/core/files.h"
#include "support/temp_dir.h"

namespace saltmere {
namespace {

TEST(Preferences, SurviveARestartInAPrivateFile) {
  TempDir dir;
  const std::string path = dir.Path("new/preferences.json");
  {
    Preferences before(path);
    before.SetInt("count", 0);
    before.SetFloat("scale", 0.85f);
    before.SetString("name", "Şifre \"x\"");
    before.SetInt("gone", 1);
    before.Delete("gone");
    // Until here the changes live in memory; leaving the scope writes the file and creates its
    // folder too.
    EXPECT_FALSE(PathExists(path));
  }
  const Preferences after(path);
  // A stored 0 must win over the fallback 7, which the string under name yields below when read as
  // an int.
  EXPECT_EQ(after.GetInt("count", 7), 0);
  EXPECT_EQ(after.GetFloat("scale"), 0.85f);
  EXPECT_EQ(after.GetString("name"), "Şifre \"x\"");
  EXPECT_EQ(after.GetInt("name", 7), 7);
  EXPECT_FALSE(after.Has("gone"));
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(Preferences, ADamagedFileIsKeptAndAFailedFlushIsTriedAgain) {
  TempDir dir;
  dir.Write("p.json", "[{");
  Preferences preferences(dir.Path("p.json"));
  ASSERT_EQ(ListFiles(dir.Path(), "").size(), 1u);
  EXPECT_TRUE(ListFiles(dir.Path(), "")[0].starts_with("p.json.bad-"));

  preferences.SetInt("a", 1);
  dir.BlockSaves("p.json");
  EXPECT_FALSE(preferences.Flush());
  dir.UnblockSaves("p.json");
  // No setter runs in between, so the failed flush must have kept the change pending.
  EXPECT_TRUE(preferences.Flush());
  EXPECT_EQ(Preferences(dir.Path("p.json")).GetInt("a"), 1);
}

}  // namespace
}  // namespace saltmere
