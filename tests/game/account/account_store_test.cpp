/*
 * Checks how an AccountStore loads, saves, renames and removes the files in the "accounts" folder,
 * and how it finds accounts by id, name and e-mail. Most tests put files there by hand or through
 * the store, call Restart, and then look at the accounts, the folder and the log. Writes wait in
 * the fixture's `saves`, which outlives each store, so a test drains it before it reads a file
 * that a change should have touched. Restart drains by itself, and ends the life of the store
 * before it, so accounts must be looked up again afterwards.
 */
#include <sys/stat.h>

#include <filesystem>

#include "account_fixture.h"
#include "platform/core/crypto.h"
#include "platform/core/files.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class AccountStoreTest : public SavesFixture {
 protected:
  // The new store sees only what is on disk, so waiting writes go out first. emplace destroys the
  // old store before it builds the next one: no reference from before may be used after this call.
  AccountStore& Restart() {
    saves->Drain();
    return store.emplace(*saves, clock);
  }

  // A file of the account `id` with this much gold, last written `age` seconds ago.
  void WriteFile(const std::string& name, int id, int gold, int age = 0) {
    const std::string path = "accounts/" + name;
    // Doubled braces are fmt's way to write single ones. The name is "Ali" in every file, so tests
    // tell the files apart by id and gold.
    dir.Write(path, fmt::format(R"({{"id": {}, "username": "Ali", "gold": {}}})", id, gold));
    const auto now = std::filesystem::file_time_type::clock::now();
    // Set by hand, because files written one right after the other could otherwise bear the same
    // time or follow the order of writing.
    std::filesystem::last_write_time(dir.Path(path), now - std::chrono::seconds(age));
  }

  // The names in "accounts" that start with `prefix`.
  std::vector<std::string> FilesOf(const std::string& prefix) const {
    std::vector<std::string> found;
    for (std::string& name : ListFiles(dir.Path("accounts"), "")) {
      // The prefix "x.json" matches the file itself and also "x.json.bad-...". An empty result
      // therefore means that neither is left, and a single ".bad-" name that the file was set
      // aside under it.
      if (name.starts_with(prefix)) found.push_back(std::move(name));
    }
    return found;
  }

  // Empty until the first Restart, so a test can lay out the folder before any store reads it, and
  // must call Restart before it uses this.
  std::optional<AccountStore> store;
};

TEST_F(AccountStoreTest, AnEmptyFolderGetsAnAdministratorWhomNoPasswordFits) {
  const PlayerAccount& admin = *Restart().GetByName(" admin ");
  // The one account counted is the administrator, whom the store adds when no file holds him.
  EXPECT_TRUE(log.Has("Saltmere: 1 hesap yuklendi (" + dir.Path() + ")"));
  EXPECT_TRUE(admin.isAdmin);
  EXPECT_EQ(admin.created, "2026-03-01 12:00:00");
  EXPECT_FALSE(AccountStore::CheckPassword(admin, ""));
  EXPECT_EQ(store->Delete(999), "ADMIN hesabı silinemez.");
  EXPECT_EQ(store->ChangeId(store->GetById(999), 5), "ADMIN hesabının ID'si değiştirilemez.");

  // Copied, since `admin` goes with the store that the next Restart replaces. The same salt
  // afterwards shows that the account was read back from its file and not made a second time.
  const std::string salt = admin.salt;
  EXPECT_EQ(Restart().GetById(999)->salt, salt);
}

TEST_F(AccountStoreTest, AnAccountComesBackAsItWasSaved) {
  PlayerAccount& ali = Restart().Create(" Ali ", "şifre", " Ali@Example.com ");
  // The hash is the hex SHA-256 of the salt, a bar and the password. Saved accounts hold only the
  // result, so another recipe would lock their owners out.
  EXPECT_EQ(ali.passHash, ToHex(Sha256(ali.salt + "|şifre")));
  EXPECT_FALSE(Restart().GetById(1)->stock) << "a fresh account must stay fresh";

  // `ali` went with the Restart above, so the account is looked up anew; the address is found in
  // other case and with a space after it.
  PlayerAccount& changed = *store->GetByEmail("ali@example.COM ");
  changed.stock.emplace();
  changed.quests = {{3, 20, 1}};
  // The largest value shows whether the number survives the trip through JSON exactly: read by way
  // of a double, it would be rounded.
  changed.xp = LongMax;
  store->Save(changed);
  // Comparing the whole text covers every saved field at once, including any that is added later.
  const std::string before = ToJson(changed);

  const PlayerAccount& loaded = *Restart().GetByName("ALI");
  EXPECT_EQ(ToJson(loaded), before);
  EXPECT_TRUE(loaded.stock);
  EXPECT_TRUE(AccountStore::CheckPassword(loaded, "şifre"));
  // The public copy keeps the keys of salt and hash but blanks their values. The comparison is by
  // text, so it also fixes the order of the first fields.
  EXPECT_THAT(ToJson(loaded.PublicCopy()),
              StartsWith(R"({"id":1,"username":"Ali","salt":"","passHash":"","email":"Ali@Example.com",)"));
  // Accounts may have no address, so a blank one must find nobody instead of the first of those.
  EXPECT_EQ(store->GetByEmail(" "), nullptr);

  struct stat file {};
  ASSERT_EQ(stat(saves->Path("accounts/1.json").c_str(), &file), 0);
  // st_mode holds the file type too; the mask leaves the permission bits, and 0600 lets only the
  // owner read and write.
  EXPECT_EQ(file.st_mode & 0777, 0600u) << "it holds the password's hash";
}

TEST_F(AccountStoreTest, AnOlderFileTakesTheDefaultsOfTheKeysItLacks) {
  // Two kinds of gap: keys that are null and keys that are not there. Neither may make the file
  // unreadable.
  dir.Write("accounts/4.json", R"({"id": 4, "username": "Eski", "email": null, "stock": null, "gold": 5})");
  dir.Write("accounts/999.json", R"({"id": 999, "username": "ADMIN"})");
  const PlayerAccount& old = *Restart().GetById(4);
  // These defaults are not zero, so a lacking key has to leave the member's initial value alone.
  EXPECT_EQ(old.apMinutes, -1);
  EXPECT_EQ(old.maxHp, 80000);
  EXPECT_FALSE(old.stock);
  // The file says nothing of isAdmin; the account gets the right back on loading.
  EXPECT_TRUE(store->GetById(999)->isAdmin);
}

TEST_F(AccountStoreTest, UnreadableFilesAreNeverOverwritten) {
  // One file is cut off in the middle, the next is whole JSON without a username, and the last is
  // no JSON at all.
  dir.Write("accounts/1.json", "{\"id\": 1, \"userna");
  dir.Write("accounts/2.json", R"({"id": 2})");
  dir.Write("accounts/999.json", "???");
  PlayerAccount& ali = Restart().Create("Ali", "1234", "");
  EXPECT_EQ(log.CountOf("Saltmere: hesap dosyasi okunamadi "), 2);
  // Ids 1 and 2 count as taken because files hold their names, which makes 3 the lowest free one.
  // Given id 1, the new account would be saved over the damaged file.
  EXPECT_EQ(ali.id, 3);
  EXPECT_EQ(store->ChangeId(&ali, 1), "ID 1 başka bir hesapta kullanılıyor.");

  // An overwrite would show only once the waiting saves are on disk.
  saves->Drain();
  EXPECT_EQ(dir.Read("accounts/1.json"), "{\"id\": 1, \"userna");
  // The administrator must exist, so here a new file does take the name, but only after the
  // unreadable one has been moved aside.
  EXPECT_THAT(dir.Read("accounts/999.json"), HasSubstr("ADMIN"));
  EXPECT_THAT(ListFiles(dir.Path("accounts"), ""), testing::Contains(StartsWith("999.json.bad-")));
}

// A folder at an account's name is no account, but the account is missing all the same: the log names it, as
// any file that cannot be read, and its id stays taken.
TEST_F(AccountStoreTest, AFolderAtAnAccountsNameIsNamedAndItsIdStaysTaken) {
  // Writing below it makes "1.json" a folder.
  dir.Write("accounts/1.json/kept", "theirs");
  PlayerAccount& ali = Restart().Create("Ali", "1234", "");
  EXPECT_TRUE(log.Has("Saltmere: hesap dosyasi okunamadi " + dir.Path("accounts/1.json") + ": "));
  EXPECT_EQ(ali.id, 2);
  saves->Drain();
  EXPECT_EQ(dir.Read("accounts/1.json/kept"), "theirs");
}

// Saved under the id's own name, the account would leave such a file behind, to bring back its old play, or
// the account itself once deleted or given another id, at the next start.
TEST_F(AccountStoreTest, AFileNamedOtherwiseThanItsIdTakesTheIdsOwnName) {
  WriteFile("x.json", 12, 5);
  WriteFile("y.json", 13, 6);
  // The third account finds its own name occupied by a damaged file, while the two above find
  // theirs free.
  dir.Write("accounts/14.json", "{\"id\": 14, \"userna");
  WriteFile("z.json", 14, 7);
  PlayerAccount& ali = *Restart().GetById(12);
  EXPECT_EQ(ali.gold, 5);
  EXPECT_TRUE(log.Has("Saltmere: hesap dosyasi x.json, ID'sine gore accounts/12.json olarak adlandirildi."));
  // Nothing with this prefix remains, so the file was renamed and not set aside as a duplicate.
  EXPECT_THAT(FilesOf("x.json"), IsEmpty());
  EXPECT_THAT(FilesOf("y.json"), IsEmpty());
  EXPECT_THAT(FilesOf("z.json"), IsEmpty());
  // Read without a Drain: the renaming has to be finished when Restart returns.
  EXPECT_EQ(ParseJson<PlayerAccount>(dir.Read("accounts/14.json")).value().gold, 7);
  const std::vector<std::string> damaged = FilesOf("14.json.bad-");
  ASSERT_THAT(damaged, testing::SizeIs(1)) << "the unreadable file is set aside, not overwritten";
  EXPECT_EQ(dir.Read("accounts/" + damaged[0]), "{\"id\": 14, \"userna");
  // If the save went to another file than the one loaded, the next start would have two to choose
  // from and might bring back the 5.
  ali.gold = 900;
  store->Save(ali);
  EXPECT_EQ(Restart().GetById(12)->gold, 900);

  EXPECT_EQ(store->Delete(12), std::nullopt);
  EXPECT_EQ(store->ChangeId(store->GetById(13), 7), std::nullopt);
  Restart();
  EXPECT_EQ(store->GetById(12), nullptr);
  EXPECT_EQ(store->GetById(13), nullptr);
  EXPECT_EQ(store->GetById(7)->gold, 6);
  // This is the message for a second file that holds the same id. Its absence shows that no start
  // met a leftover copy.
  EXPECT_FALSE(log.Has("hesabini tasiyor"));
}

// Whatever holds the id's own name, the account's file must go when the account goes or takes another id.
TEST_F(AccountStoreTest, AFileOfTheAccountUnderAnotherNameGoesWithTheAccount) {
  // One layout of the folder. The first file always sits at 14.json, Ali's own name or a folder of
  // that name; `changesId` is false where only deletion is tried.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    bool changesId = true;
  };
  // Veli has id 15 but lies in 14.json, so whatever frees that name for Ali must not lose Veli.
  const std::string veli = R"({"id": 15, "username": "Veli", "gold": 3})";
  const Case cases[] = {
      {"own name unreadable", {{"14.json", "{\"id\": 14, \"userna"}}},
      {"own name holds an id that comes later", {{"14.json", veli}}},
      {"names swapped", {{"14.json", veli}, {"15.json", R"({"id": 14, "username": "Ali", "gold": 7})"}}},
      // Last: the saves that fail on it are tried again for as long as the folder lives.
      {"own name a folder", {{"14.json/x", ""}}, false},
  };
  for (const Case& test : cases) {
    for (const bool changeId : {false, true}) {
      if (changeId && !test.changesId) continue;
      SCOPED_TRACE(fmt::format("{}, {}", test.name, changeId ? "id changed" : "deleted"));
      // Files of an earlier round would be loaded along with this one's.
      std::filesystem::remove_all(dir.Path("accounts"));
      for (const auto& [name, content] : test.files) dir.Write("accounts/" + name, content);
      // Ali comes from z.json, except in the swapped case, where 15.json already holds him.
      if (!dir.Has("accounts/15.json")) WriteFile("z.json", 14, 7);

      PlayerAccount* ali = Restart().GetById(14);
      ASSERT_NE(ali, nullptr);
      EXPECT_EQ(ali->gold, 7);
      ali->gold = 900;
      store->Save(*ali);
      EXPECT_EQ(changeId ? store->ChangeId(ali, 20) : store->Delete(14), std::nullopt);
      Restart();
      EXPECT_EQ(store->GetById(14), nullptr);
      // Collected by name and not by id, so that an Ali who returns under any id is noticed. A
      // gold of 7 would mean that his old file was read again.
      std::vector<int> alis;
      for (const PlayerAccount* account : store->All()) {
        if (account->username == "Ali") alis.push_back(account->gold);
      }
      EXPECT_EQ(alis, changeId ? std::vector{900} : std::vector<int>{});
      // Serves both rounds: after a change of id both sides are account 20, after a deletion both
      // are null.
      EXPECT_EQ(store->GetByName("Ali"), store->GetById(20));
      if (test.files[0].second == veli) {
        EXPECT_EQ(store->GetByName("Veli")->gold, 3);
      }
    }
  }
}

TEST_F(AccountStoreTest, RenamingOneOfTwoAccountsOfOneNameLeavesTheOtherFound) {
  WriteFile("12.json", 12, 1);
  WriteFile("13.json", 13, 2);
  Restart();
  // Which of the two the name finds is left open; the test only takes the other one for renaming.
  PlayerAccount* found = store->GetByName("Ali");
  ASSERT_NE(found, nullptr);
  PlayerAccount* other = store->GetById(found->id == 12 ? 13 : 12);
  EXPECT_EQ(store->Rename(other, "Ayse"), std::nullopt);
  // Renaming must drop the name only for the account that gave it up. Removing the entry by name
  // alone would leave `found` unreachable by it.
  EXPECT_EQ(store->GetByName("Ali"), found);
  EXPECT_EQ(store->GetByName("Ayse"), other);
}

// Copies written after the account's own file, and listed before it and after it.
TEST_F(AccountStoreTest, OfFilesThatHoldOneIdTheOneNamedAfterItWinsInAnyOrder) {
  // The file with the right name is made a minute older than its copies, so that a rule of the
  // newest file would pick the wrong gold.
  WriteFile("12.json", 12, 900, 60);
  WriteFile("12 - Kopya.json", 12, 1);
  WriteFile("zz.json", 12, 2);
  WriteFile("13.json", 13, 800, 60);
  WriteFile("13 - Kopya.json", 13, 1);
  WriteFile("a.json", 14, 3);
  WriteFile("14.json", 14, 700, 60);

  Restart();
  const std::pair<int, int> golds[] = {{12, 900}, {13, 800}, {14, 700}};
  for (const auto& [id, gold] : golds) EXPECT_EQ(store->GetById(id)->gold, gold) << id;
  // One message for each copy: two for id 12 and one each for 13 and 14.
  EXPECT_EQ(log.CountOf("hesabini tasiyor"), 4);
  for (const char* copy : {"12 - Kopya.json", "zz.json", "13 - Kopya.json", "a.json"}) {
    EXPECT_THAT(FilesOf(copy), ElementsAre(StartsWith(std::string(copy) + ".bad-"))) << copy;
  }
  EXPECT_EQ(ParseJson<PlayerAccount>(dir.Read("accounts/12.json")).value().gold, 900);
}

// Neither the first nor the last that the folder lists: the one written last holds the newest play.
TEST_F(AccountStoreTest, WithoutAFileNamedAfterTheIdTheOneWrittenLastWins) {
  WriteFile("a.json", 20, 1, 60);
  WriteFile("b.json", 20, 900);
  WriteFile("c.json", 21, 800);
  WriteFile("d.json", 21, 2, 60);

  EXPECT_EQ(Restart().GetById(20)->gold, 900);
  EXPECT_EQ(store->GetById(21)->gold, 800);
  EXPECT_THAT(FilesOf("a.json"), ElementsAre(StartsWith("a.json.bad-")));
  EXPECT_THAT(FilesOf("d.json"), ElementsAre(StartsWith("d.json.bad-")));
  // The winner, b.json, has been moved to the id's own name, so the next start needs no choice.
  EXPECT_EQ(ParseJson<PlayerAccount>(dir.Read("accounts/20.json")).value().gold, 900);
  EXPECT_EQ(ParseJson<PlayerAccount>(dir.Read("accounts/21.json")).value().gold, 800);
}

// What the operator's guide gives to open an account without mail.
TEST_F(AccountStoreTest, TheAccountFileOfTheOperatorsGuideLogsInWithThePasswordThatItNames) {
  const std::string guide = ReadFile(AssetPath("../docs/operating.md")).value_or("");
  EXPECT_THAT(guide, HasSubstr("password `yelken`"));
  // The newline in the search pins the match to the start of a line, so an id within running text
  // does not count.
  const size_t start = guide.find("\n{\"id\": ");
  // Must stop here: npos + 1 wraps to 0, and the lines below would cut out some other text.
  ASSERT_NE(start, std::string::npos) << "no account file in docs/operating.md";
  // With newlines at 100 and 180 this takes 79 characters from 101, the line without either
  // newline. On a last line without one the length becomes huge and substr stops at the end of the
  // text.
  const std::string file = guide.substr(start + 1, guide.find('\n', start + 1) - start - 1);
  const int id = ParseJson<PlayerAccount>(file).value().id;
  dir.Write(fmt::format("accounts/{}.json", id), file);

  const PlayerAccount& account = *Restart().GetById(id);
  // Ties the guide to the hash recipe: whoever changes that must also renew the salt and hash
  // printed there.
  EXPECT_TRUE(AccountStore::CheckPassword(account, "yelken"));
  EXPECT_EQ(AccountStore::ValidateName(account.username), std::nullopt);
  EXPECT_FALSE(account.stock) << "a new account";
}

TEST_F(AccountStoreTest, NewAccountsTakeTheLowestFreeIdButNeverTheAdministrators) {
  Restart();
  // These take 1 to 998. The next number, 999, belongs to the administrator, hence 1000.
  for (int i = 1; i <= 998; ++i) store->Create("P" + std::to_string(i), "1234", "");
  EXPECT_EQ(store->Create("Bin", "1234", "").id, 1000);
}

TEST_F(AccountStoreTest, ADeletedAccountCannotComeBackOverTheHeirOfItsId) {
  // The reference is used again after the deletion, so the store has to keep a deleted account's
  // object alive for those who still hold it.
  PlayerAccount& ali = Restart().Create("Ali", "1234", "");
  saves->Drain();
  EXPECT_EQ(store->Delete(1), std::nullopt);
  EXPECT_EQ(store->Delete(1), "ID 1 bulunamadı.");
  EXPECT_EQ(store->Create("Veli", "1234", "").id, 1);

  // `ali` still carries id 1, which is now Veli's. Save has to judge by the object and not by its
  // id, or it would write Ali over 1.json.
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
  EXPECT_EQ(store->Rename(&ali, "VELİ"), "Bu kullanıcı adı alınmış.");
  // The folded name is taken, but by this very account, so a change of case alone is allowed.
  EXPECT_EQ(store->Rename(&ali, "ALI"), std::nullopt);
  EXPECT_EQ(store->Rename(&ali, "Çağrı"), std::nullopt);
  EXPECT_EQ(store->GetByName("Ali"), nullptr);
  EXPECT_EQ(store->GetByName("çağrı"), &ali);
  // The test calls no Save: Rename itself sees to the write.
  EXPECT_EQ(Restart().GetById(1)->username, "Çağrı");
}

// Names that fold alike were once free to coexist: the lowest id keeps the name, unless it is
// written exactly as another's, and each stays reachable by its id.
TEST_F(AccountStoreTest, OlderFilesWhoseNamesFoldAlikeLoseNeither) {
  dir.Write("accounts/9.json", R"({"id": 9, "username": "IRMAK"})");
  dir.Write("accounts/3.json", R"({"id": 3, "username": "Irmak"})");
  dir.Write("accounts/7.json", R"({"id": 7, "username": "ırmak"})");
  Restart();
  // Three accounts share one folded name, and each after the first is reported once.
  EXPECT_EQ(log.CountOf("Saltmere: iki hesabin adi ayni sayiliyor: "), 2);
  for (const int id : {3, 7, 9}) EXPECT_TRUE(store->GetById(id)) << id;
  // An exact spelling wins, so "ırmak" is 7 and "IRMAK" is 9; the others go to 3, the lowest id.
  const std::pair<const char*, int> finds[] = {{"irmak", 3}, {" İRMAK", 3}, {"ırmak ", 7}, {"IRMAK", 9}};
  for (const auto& [name, id] : finds) EXPECT_EQ(store->GetByName(name)->id, id) << name;

  PlayerAccount& seventh = *store->GetById(7);
  EXPECT_EQ(store->Rename(&seventh, "Irmak"), "Bu kullanıcı adı alınmış.");
  // No account is spelled this way, but the folded name belongs to others too, and that is enough
  // to refuse.
  EXPECT_EQ(store->Rename(&seventh, "IRMAk"), "Bu kullanıcı adı alınmış.");
  EXPECT_EQ(store->Delete(3), std::nullopt);
  EXPECT_EQ(store->GetByName("irmak")->id, 9) << "IRMAK had the simple lower case irmak";
  // This spelling matches neither of the two left, so the lower id, 7, gets it.
  EXPECT_EQ(store->GetByName("İrmak"), &seventh);
  EXPECT_EQ(store->Rename(&seventh, "Nehir"), std::nullopt);
  EXPECT_EQ(store->GetByName("ırmak")->id, 9);
  EXPECT_EQ(store->GetByName("nehir"), &seventh);
  // The entry for the name has to follow the account to its new id.
  EXPECT_EQ(store->ChangeId(store->GetById(9), 2), std::nullopt);
  EXPECT_EQ(store->GetByName("irmak")->id, 2);
}

// Before names were folded an account's key was its simple lower case, and logins were saved as typed: such a
// name must still reach the account that it reached then, and count its wrong passwords against that one.
TEST_F(AccountStoreTest, ANameFoldedAlikeStillFindsWhomItsSimpleLowerCaseFound) {
  dir.Write("accounts/3.json", R"({"id": 3, "username": "ırmak"})");
  dir.Write("accounts/9.json", R"({"id": 9, "username": "Irmak"})");
  dir.Write("accounts/5.json", R"({"id": 5, "username": "ADMıN"})");
  Restart();
  const std::pair<const char*, int> finds[] = {
      {"irmak", 9},   {"IRMAK ", 9},  {"ırmak", 3},        {"IRMAk", 9}, {"İrmak", 3},
      {"admin", 999}, {"ADMİN", 999}, {"ａｄｍｉｎ", 999}, {"ADMıN", 5}, {"admın", 5}};
  // "irmak" goes to 9 although 3 is lower, as it is the simple lower case of Irmak. "ADMİN" and
  // the wide letters reach 999 although 5 is lower: for the administrator's name the lowest id
  // does not decide.
  for (const auto& [name, id] : finds) EXPECT_EQ(store->GetByName(name)->id, id) << name;
}

// A letter typed as its base and marks is longer than the composed name, and still that name; a text far
// longer than any name is not folded at all.
TEST_F(AccountStoreTest, ANameTypedInPartsIsFoundAndAHugeOneIsNotFolded) {
  const PlayerAccount& cagri = Restart().Create("ÇağrıÇağrıÇağrı1", "1234", "");
  // The name has 16 characters, the most allowed, and six marks typed apart make it 22 here. A
  // length check before composing must leave room for them.
  EXPECT_EQ(store->GetByName("C\u0327ag\u0306rıC\u0327ag\u0306rıc\u0327ag\u0306RI1"), &cagri);
  // A null result alone would not show whether the text was folded, so the count of folded bytes
  // is compared. The second text is not even valid UTF-8.
  const uint64_t folded = FoldedBytes();
  EXPECT_EQ(store->GetByName(std::string(65'534, 'a')), nullptr);
  EXPECT_EQ(store->GetByName(std::string(65'534, '\xFF')), nullptr);
  EXPECT_EQ(FoldedBytes(), folded);
}

// Written before look-alikes from other scripts met: both accounts load, the log says so once, and each
// is found by its own spelling.
TEST_F(AccountStoreTest, TwoAccountsWhoseNamesNowShareAKeyBothLoad) {
  dir.Write("accounts/3.json", R"({"id": 3, "username": "Sami"})");
  // The second letter is the Cyrillic а, not the Latin one of the line above; retyping it would
  // turn the test into one of equal names.
  dir.Write("accounts/4.json", R"({"id": 4, "username": "Sаmi"})");
  Restart();
  EXPECT_EQ(log.CountOf("iki hesabin adi ayni sayiliyor: Sami (ID 3) ve Sаmi (ID 4); ikisi de kaliyor"), 1);
  ASSERT_NE(store->GetById(4), nullptr);
  const std::pair<const char*, int> finds[] = {
      {"Sami", 3}, {"Sаmi", 4}, {" SAMİ", 3}, {"Ｓａｍｉ", 3}, {"Ѕami", 3}};
  for (const auto& [name, id] : finds) EXPECT_EQ(store->GetByName(name)->id, id) << name;
  // Loading accepts a mixture of alphabets that a new name may not have.
  EXPECT_EQ(store->Rename(store->GetById(3), "Sаmi"),
            "Kullanıcı adında farklı alfabelerin harf ve rakamları karıştırılamaz.");
  EXPECT_EQ(store->ChangeId(store->GetById(4), 5), std::nullopt);
  EXPECT_EQ(store->GetByName("Sаmi")->id, 5);
  EXPECT_EQ(log.CountOf("iki hesabin adi ayni sayiliyor"), 1) << "once, not again for a new id";
}

TEST_F(AccountStoreTest, ANameLongerThanTheRuleFromAnOlderFileIsStillFound) {
  dir.Write("accounts/4.json", R"({"id": 4, "username": "Yirmi_Harfli_Bir_Ad"})");
  Restart();
  EXPECT_EQ(store->GetByName(" yirmi_harfli_bir_ad ")->id, 4);
  // The old name has 19 characters and this one 20: names are compared whole, not cut to a common
  // length.
  EXPECT_EQ(store->GetByName("Yirmi_Harfli_Bir_Adı"), nullptr);
  EXPECT_EQ(store->GetByName(std::string(65'534, 'a')), nullptr);
}

TEST_F(AccountStoreTest, AChangedIdLosesItsOldFileOnlyOnceTheNewOneIsWritten) {
  PlayerAccount& ali = Restart().Create("Ali", "1234", "");
  // Puts 1.json on disk, so that there is an old file to lose.
  saves->Drain();
  EXPECT_EQ(store->ChangeId(&ali, 0), "ID 1 ile 999999 arasında olmalı.");
  EXPECT_EQ(store->ChangeId(&ali, 1'000'000), "ID 1 ile 999999 arasında olmalı.");
  EXPECT_EQ(store->ChangeId(&ali, 999), "999 ADMIN'e ayrılmış.");
  EXPECT_EQ(store->ChangeId(&ali, 1), "ID 1 başka bir hesapta kullanılıyor.");

  dir.BlockSaves("accounts/7.json");
  // The id changes in memory at once; the files follow with the waiting saves.
  EXPECT_EQ(store->ChangeId(&ali, 7), std::nullopt);
  EXPECT_FALSE(saves->Drain());
  // Two files wait although one write failed: the removal of 1.json is held back until 7.json is
  // written. Otherwise a stop in between would leave the account in no file.
  EXPECT_TRUE(log.Has(
      "Saltmere: kayit yazilamadi, bekleyen 2 dosya (accounts/1.json, accounts/7.json): accounts/7.json.tmp: "));
  EXPECT_FALSE(log.Has("Saltmere: eski hesap dosyasi silinemedi")) << "it was the new file that failed";
  EXPECT_TRUE(dir.Has("accounts/1.json"));

  dir.UnblockSaves("accounts/7.json");
  EXPECT_EQ(Restart().GetByName("Ali")->id, 7);
  EXPECT_FALSE(dir.Has("accounts/1.json"));
}

TEST(AccountNames, FollowTheRule) {
  const Refusal length = "Kullanıcı adı 3-16 karakter olmalı.";
  const Refusal characters = "Kullanıcı adında sadece harf, rakam, _ ve - olabilir.";
  // Spaces around the name are dropped before it is measured, so " ab " has two characters. Length
  // goes by characters and not bytes: the 16 letters of "çğçğ..." pass although they take 32
  // bytes. An empty Refusal means that the name is allowed.
  const std::pair<const char*, Refusal> cases[] = {{" \t", "Kullanıcı adı boş olamaz."},
                                                   {" ab ", length},
                                                   {"abcdefghijklmnopq", length},
                                                   {"çğçğçğçğçğçğçğçğ", {}},
                                                   {"a_1-B", {}},
                                                   {"Korsan Gemisi", characters},
                                                   {"../x", characters},
                                                   {"oyuncu", "Bu kullanıcı adı kullanılamaz."},
                                                   {"AzzIann", "Bu kullanıcı adı kullanılamaz."},
                                                   {"ＯＹＵＮＣＵ", characters}};
  for (const auto& [name, refusal] : cases) EXPECT_EQ(AccountStore::ValidateName(name), refusal) << name;
}

}  // namespace
}  // namespace saltmere
