/*
 * Runs the economy store against a real file in a temporary folder. The fixture holds one save
 * folder and one GameData; a test starts the store on them, changes the document through the
 * store, then looks at the file, the log, the data in force or the JSON copies for admins and
 * clients. Saves are queued, so the file is read after a drain. Starting the store a second time
 * stands for a server restart.
 */
#include "game/data/economy_store.h"

#include <gmock/gmock.h>

#include "game/data/economy_rules.h"
#include "game/data/stock.h"
#include "platform/core/files.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace saltmere {
namespace {

using namespace LootDB;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr const char* File = EconomyStore::FileName;
constexpr const char* SeedingLine = "Saltmere: yerlesik etkinlikler";

class EconomyFile : public testing::Test {
 protected:
  EconomyFile() {
    std::string failure;
    saves = SaveFolder::Open(dir.Path(), failure, false);
  }

  // Draining first puts the previous store's pending saves on disk, where the new store will read
  // them. Clearing the log leaves only the lines of this start, and emplace destroys the old store
  // before it builds the next.
  void Start() {
    saves->Drain();
    log.Clear();
    store.emplace(*saves, data);
    saves->Drain();
  }

  std::vector<std::string> EventIds() const {
    std::vector<std::string> ids;
    for (const EventNpc& event : data.Current().eventNpcs) ids.push_back(event.id);
    return ids;
  }

  LogCapture log;
  TempDir dir;
  std::unique_ptr<SaveFolder> saves;
  GameData data;
  // Declared last so that it is destroyed first, while the folder and the data it was built on
  // still exist.
  std::optional<EconomyStore> store;
};

TEST_F(EconomyFile, TheFirstStartSeedsTheEventsAndARestartKeepsTheBuiltInRules) {
  Start();
  EXPECT_TRUE(log.Has(SeedingLine));
  EXPECT_THAT(dir.Read(File),
              StartsWith(R"({"tables":[],"market":[],"admirals":[{"source":21,"count":50,"spawn":22,)"));
  EXPECT_THAT(dir.Read(File), Not(HasSubstr("\n")));

  Start();
  EXPECT_FALSE(log.Has(SeedingLine));
  ASSERT_THAT(EventIds(), ElementsAre("pearl1", "pearl2", "dragon", "snowman"));
  EXPECT_THAT(FindEvent(data, "pearl1")->maps, ElementsAre(0, 1));
  EXPECT_THAT(FindEvent(data, "pearl2")->maps, ElementsAre(2, 3, 4, 5, 6, 7));
  EXPECT_THAT(FindEvent(data, "dragon")->maps, ElementsAre(6, 7));
  EXPECT_EQ(FindEvent(data, "dragon")->times.size(), 24u);
  EXPECT_EQ(data.Current().admirals.at(0).name, "Admiral 16");
  EXPECT_EQ(DamageMul(data, "npc:47", IceCannon), 2);
  EXPECT_EQ(data.Current().apEvents.size(), 3u);
}

TEST_F(EconomyFile, SeedingSparesExistingEventsAndNeverBringsBackADeletedOne) {
  dir.Write(File, R"({"eventNpcs":[{"id":"dragon","hp":5}]})");
  Start();
  // The file's own event stays in front and the missing ones are appended. A field that the file
  // leaves out, such as the scale, takes its default.
  EXPECT_THAT(EventIds(), ElementsAre("dragon", "pearl1", "pearl2", "snowman"));
  EXPECT_EQ(FindEvent(data, "dragon")->hp, 5);
  EXPECT_EQ(FindEvent(data, "dragon")->scale, 100);

  // With the flag set, an empty event list means that the events were deleted, so the restart must
  // not seed them again.
  store->Replace({.builtinSeeded = true});
  Start();
  EXPECT_TRUE(EventIds().empty());
}

TEST_F(EconomyFile, ATruncatedFileIsKeptBesideTheNewOne) {
  const std::string truncated = R"({"tables":[{"key":"chest")";
  dir.Write(File, truncated);
  Start();
  EXPECT_TRUE(log.Has("Saltmere: economy okunamadi: "));
  EXPECT_EQ(EventIds().size(), 4u);
  std::vector<std::string> contents;
  // The test does not fix the name under which the damaged file is kept, so it gathers the
  // contents of the whole folder.
  for (const std::string& name : ListFiles(dir.Path(), "")) contents.push_back(dir.Read(name));
  EXPECT_THAT(contents, testing::IsSupersetOf({truncated, store->ToJson()}));
}

TEST_F(EconomyFile, OnlyTheAdminsCopyHoldsTheCoupons) {
  Start();
  EXPECT_THAT(store->ToClientJson(), Not(HasSubstr("chest")));
  // The client's copy must lose the coupon's loot table as well as the coupon, because the table's
  // key spells out the code.
  store->Replace({.tables = {{"coupon:YAZ-1"}, {"chest"}}, .coupons = {{"YAZ-1"}}});
  EXPECT_THAT(store->ToClientJson(),
              AllOf(HasSubstr(R"("hasCoupons":false)"), HasSubstr("chest"), Not(HasSubstr("YAZ-1"))));
  EXPECT_THAT(store->ToJson(), AllOf(HasSubstr(R"("hasCoupons":true)"), HasSubstr(R"("code":"YAZ-1")"),
                                     HasSubstr("coupon:YAZ-1")));
}

TEST_F(EconomyFile, CountersReachTheCopiesAndTheFile) {
  Start();
  store->Replace({.coupons = {{"KIS"}, {"YAZ"}}, .builtinSeeded = true});
  EXPECT_THAT(store->ToJson() + store->ToClientJson(), Not(HasSubstr(R"("used":1)")));
  // Codes match in either case, so this counts for YAZ; the next call names no coupon.
  store->CountCouponUse("yaz");
  store->CountCouponUse("none");
  EXPECT_THAT(store->ToJson(), HasSubstr(R"("used":1)"));
  store->SetAdmiralProgress(0, 7);
  store->SetAdmiralProgress(1, 9);
  EXPECT_THAT(store->ToClientJson(), HasSubstr(R"("progress":7)"));

  Start();
  EXPECT_EQ(FindCoupon(data, "YAZ")->used, 1);
  EXPECT_EQ(data.Current().admirals.at(0).progress, 7);
}

TEST_F(EconomyFile, AFailedSaveIsReportedAndLeavesTheDocumentInForceAndTheOldFileWhole) {
  Start();
  const std::string before = dir.Read(File);
  dir.BlockSaves(File);
  Refusal heard;
  store->Replace({.ammoStats = {{Harpoon1, 300}}}, [&](const Refusal& failure) { heard = failure; });
  EXPECT_FALSE(saves->Drain());
  EXPECT_TRUE(heard);
  EXPECT_TRUE(log.Has("Saltmere: kayit yazilamadi, bekleyen 1 dosya (economy.json): economy.json.tmp: "));
  EXPECT_FALSE(log.Has("Saltmere: economy.json yazilamadi: ")) << "the folder's line tells of it";
  EXPECT_EQ(data.AmmoDamage(Harpoon1), 300);
  // The write that failed was to economy.json.tmp, so the old file has not been touched.
  EXPECT_EQ(dir.Read(File), before);

  dir.UnblockSaves(File);
  // The failed save stays pending, and this drain writes it without another Replace.
  EXPECT_TRUE(saves->Drain());
  EXPECT_EQ(dir.Read(File), store->ToJson());
}

}  // namespace
}  // namespace saltmere
