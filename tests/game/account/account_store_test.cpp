#include <sys/stat.h>

#include "account_fixture.h"
#include "platform/core/crypto.h"
#include "platform/core/files.h"

namespace saltmere {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class AccountStoreTest : public SavesFixture {
 protected:
  AccountStore& Restart() {
    saves->Drain();
    return store.emplace(*saves, clock);
  }

  std::optional<AccountStore> store;
};

TEST_F(AccountStoreTest, AnEmptyFolderGetsAnAdministratorWhomNoPasswordFits) {
  const PlayerAccount& admin = *Restart().GetByName(" admin ");
  EXPECT_TRUE(log.Has("Saltmere: 1 hesap yuklendi (" + dir.Path() + ")"));
  EXPECT_TRUE(admin.isAdmin);
  EXPECT_EQ(admin.created, "2026-03-01 12:00:00");
  EXPECT_FALSE(AccountStore::CheckPassword(admin, ""));
  EXPECT_EQ(store->Delete(999), "ADMIN hesabı silinemez.");
  EXPECT_EQ(store->ChangeId(store->GetById(999), 5), "ADMIN hesabının ID'si değiştirilemez.");

  const std::string salt = admin.salt;
  EXPECT_EQ(Restart().GetById(999)->salt, salt);
}

TEST_F(AccountStoreTest, AnAccountComesBackAsItWasSaved) {
  PlayerAccount& ali = Restart().Create(" Ali ", "şifre", " Ali@Example.com ");
  EXPECT_EQ(ali.passHash, ToHex(Sha256(ali.salt + "|şifre")));
  EXPECT_FALSE(Restart().GetById(1)->stock) << "a fresh account must stay fresh";

  PlayerAccount& changed = *store->GetByEmail("ali@example.COM ");
  changed.stock.emplace();
  changed.quests = {{3, 20, 1}};
  changed.xp = LongMax;
  store->Save(changed);
  const std::string before = ToJson(changed);

  const PlayerAccount& loaded = *Restart().GetByName("ALI");
  EXPECT_EQ(ToJson(loaded), before);
  EXPECT_TRUE(loaded.stock);
  EXPECT_TRUE(AccountStore::CheckPassword(loaded, "şifre"));
  EXPECT_THAT(ToJson(loaded.PublicCopy()),
              StartsWith(R"({"id":1,"username":"Ali","salt":"","passHash":"","email":"Ali@Example.com",)"));
  EXPECT_EQ(store->GetByEmail(" "), nullptr);

  struct stat file {};
  ASSERT_EQ(stat(saves->Path("accounts/1.json").c_str(), &file), 0);
  EXPECT_EQ(file.st_mode & 0777, 0600u) << "it holds the password's hash";
}

TEST_F(AccountStoreTest, AnOlderFileTakesTheDefaultsOfTheKeysItLacks) {
  dir.Write("accounts/4.json", R"({"id": 4, "username": "Eski", "email": null, "stock": null, "gold": 5})");
  dir.Write("accounts/999.json", R"({"id": 999, "username": "ADMIN"})");
  const PlayerAccount& old = *Restart().GetById(4);
  EXPECT_EQ(old.apMinutes, -1);
  EXPECT_EQ(old.maxHp, 80000);
  EXPECT_FALSE(old.stock);
  EXPECT_TRUE(store->GetById(999)->isAdmin);
}

TEST_F(AccountStoreTest, UnreadableFilesAreNeverOverwritten) {
  dir.Write("accounts/1.json", "{\"id\": 1, \"userna");
  dir.Write("accounts/2.json", R"({"id": 2})");
  dir.Write("accounts/999.json", "???");
  PlayerAccount& ali = Restart().Create("Ali", "1234", "");
  EXPECT_EQ(log.CountOf("Saltmere: hesap dosyasi okunamadi "), 2);
  EXPECT_EQ(ali.id, 3);
  EXPECT_EQ(store->ChangeId(&ali, 1), "ID 1 başka bir hesapta kullanılıyor.");

  saves->Drain();
  EXPECT_EQ(dir.Read("accounts/1.json"), "{\"id\": 1, \"userna");
  EXPECT_THAT(dir.Read("accounts/999.json"), HasSubstr("ADMIN"));
  EXPECT_THAT(ListFiles(dir.Path("accounts"), ""), testing::Contains(StartsWith("999.json.bad-")));
}

TEST_F(AccountStoreTest, NewAccountsTakeTheLowestFreeIdButNeverTheAdministrators) {
  Restart();
  for (int i = 1; i <= 998; ++i) store->Create("P" + std::to_string(i), "1234", "");
  EXPECT_EQ(store->Create("Bin", "1234", "").id, 1000);
}

TEST_F(AccountStoreTest, ADeletedAccountCannotComeBackOverTheHeirOfItsId) {
  PlayerAccount& ali = Restart().Create("Ali", "1234", "");
  saves->Drain();
  EXPECT_EQ(store->Delete(1), std::nullopt);
  EXPECT_EQ(store->Delete(1), "ID 1 bulunamadı.");
  EXPECT_EQ(store->Create("Veli", "1234", "").id, 1);

  store->Save(ali);
  EXPECT_EQ(store->Rename(&ali, "Hortlak"), "Hesap yok.");
  EXPECT_EQ(ali.username, "Ali");
  EXPECT_EQ(Restart().GetById(1)->username, "Veli");
  EXPECT_EQ(store->GetByName("Ali"), nullptr);
}

TEST_F(AccountStoreTest, RenamingKeepsNamesUnique) {
  PlayerAccount& ali = Restart().Create("Ali", "1234", "");
  store->Create("Veli", "1234", "");
  EXPECT_EQ(store->Rename(&ali, " Ali "), "Yeni ad eskisiyle aynı.");
  EXPECT_EQ(store->Rename(&ali, "VELI"), "Bu kullanıcı adı alınmış.");
  EXPECT_EQ(store->Rename(&ali, "sen"), "Bu kullanıcı adı kullanılamaz.");
  EXPECT_EQ(store->Rename(&ali, "ＶＥＬİ"), "Bu kullanıcı adı alınmış.");
  EXPECT_EQ(store->Rename(&ali, "ALI"), std::nullopt);
  EXPECT_EQ(store->Rename(&ali, "Çağrı"), std::nullopt);
  EXPECT_EQ(store->GetByName("Ali"), nullptr);
  EXPECT_EQ(store->GetByName("çağrı"), &ali);
  EXPECT_EQ(Restart().GetById(1)->username, "Çağrı");
}

// Names that fold alike were once free to coexist: the lowest id keeps the name, unless it is
// written exactly as another's, and each stays reachable by its id.
TEST_F(AccountStoreTest, OlderFilesWhoseNamesFoldAlikeLoseNeither) {
  dir.Write("accounts/9.json", R"({"id": 9, "username": "IRMAK"})");
  dir.Write("accounts/3.json", R"({"id": 3, "username": "Irmak"})");
  dir.Write("accounts/7.json", R"({"id": 7, "username": "ırmak"})");
  Restart();
  EXPECT_EQ(log.CountOf("Saltmere: iki hesabin adi ayni sayiliyor: "), 2);
  for (const int id : {3, 7, 9}) EXPECT_TRUE(store->GetById(id)) << id;
  const std::pair<const char*, int> finds[] = {{"irmak", 3}, {" İRMAK", 3}, {"ırmak ", 7}, {"IRMAK", 9}};
  for (const auto& [name, id] : finds) EXPECT_EQ(store->GetByName(name)->id, id) << name;

  PlayerAccount& seventh = *store->GetById(7);
  EXPECT_EQ(store->Rename(&seventh, "Irmak"), "Bu kullanıcı adı alınmış.");
  EXPECT_EQ(store->Rename(&seventh, "IRMAk"), "Bu kullanıcı adı alınmış.");
  EXPECT_EQ(store->Delete(3), std::nullopt);
  EXPECT_EQ(store->GetByName("irmak"), &seventh);
  EXPECT_EQ(store->Rename(&seventh, "Nehir"), std::nullopt);
  EXPECT_EQ(store->GetByName("ırmak")->id, 9);
  EXPECT_EQ(store->GetByName("nehir"), &seventh);
  EXPECT_EQ(store->ChangeId(store->GetById(9), 2), std::nullopt);
  EXPECT_EQ(store->GetByName("irmak")->id, 2);
}

TEST_F(AccountStoreTest, ANameLongerThanTheRuleFromAnOlderFileIsStillFound) {
  dir.Write("accounts/4.json", R"({"id": 4, "username": "Yirmi_Harfli_Bir_Ad"})");
  Restart();
  EXPECT_EQ(store->GetByName(" yirmi_harfli_bir_ad ")->id, 4);
  EXPECT_EQ(store->GetByName("Yirmi_Harfli_Bir_Adı"), nullptr);
  EXPECT_EQ(store->GetByName(std::string(65'534, 'a')), nullptr);
}

TEST_F(AccountStoreTest, AChangedIdLosesItsOldFileOnlyOnceTheNewOneIsWritten) {
  PlayerAccount& ali = Restart().Create("Ali", "1234", "");
  saves->Drain();
  EXPECT_EQ(store->ChangeId(&ali, 0), "ID 1 ile 999999 arasında olmalı.");
  EXPECT_EQ(store->ChangeId(&ali, 1'000'000), "ID 1 ile 999999 arasında olmalı.");
  EXPECT_EQ(store->ChangeId(&ali, 999), "999 ADMIN'e ayrılmış.");
  EXPECT_EQ(store->ChangeId(&ali, 1), "ID 1 başka bir hesapta kullanılıyor.");

  dir.BlockSaves("accounts/7.json");
  EXPECT_EQ(store->ChangeId(&ali, 7), std::nullopt);
  EXPECT_FALSE(saves->Drain());
  EXPECT_TRUE(log.Has("Saltmere: hesap kaydedilemedi 7: "));
  EXPECT_TRUE(dir.Has("accounts/1.json"));

  dir.UnblockSaves("accounts/7.json");
  EXPECT_EQ(Restart().GetByName("Ali")->id, 7);
  EXPECT_FALSE(dir.Has("accounts/1.json"));
}

TEST(AccountNames, FollowTheRule) {
  const Refusal length = "Kullanıcı adı 3-16 karakter olmalı.";
  const Refusal characters = "Kullanıcı adında sadece harf, rakam, _ ve - olabilir.";
  const std::pair<const char*, Refusal> cases[] = {{" \t", "Kullanıcı adı boş olamaz."},
                                                   {" ab ", length},
                                                   {"abcdefghijklmnopq", length},
                                                   {"çğçğçğçğçğçğçğçğ", {}},
                                                   {"a_1-B", {}},
                                                   {"Korsan Gemisi", characters},
                                                   {"../x", characters},
                                                   {"oyuncu", "Bu kullanıcı adı kullanılamaz."},
                                                   {"ＯＹＵＮＣＵ", "Bu kullanıcı adı kullanılamaz."}};
  for (const auto& [name, refusal] : cases) EXPECT_EQ(AccountStore::ValidateName(name), refusal) << name;
}

}  // namespace
}  // namespace saltmere
