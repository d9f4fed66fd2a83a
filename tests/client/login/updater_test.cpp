/*
 * Runs a GameUpdater against a local HTTPS server and then carries out the captured install job in
 * a temporary folder. The fixture makes a key pair, lays out an installed build, and publishes a
 * version text, a signed manifest, the single files and a zip package. A test changes one of
 * these, presses update, and lets Finish() drive frames until the updater stops or wants to quit.
 * FakeHost keeps the job that would have started the installer, and ExpectInstalls() runs it and
 * compares the result with NewBuild. The request handler and the tests share the served content
 * under one mutex.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "client/login/update/game_updater.h"
#include "client/login/update/manifest.h"
#include "platform/core/clock.h"
#include "platform/core/crypto.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"
#include "support/child_process.h"
#include "support/https_server.h"
#include "support/log_capture.h"
#include "support/wait.h"

namespace saltmere {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using Files = std::map<std::string, std::string>;

const std::string Package = "/Saltmere_Windows.zip";
const Files OldBuild{{"saltmere", "program 1"}, {"assets/same.txt", "same"}, {"assets/gone.txt", "gone"}};
// Both programs are 9 bytes long, so size alone cannot tell the builds apart. The name with a
// space, a # and letters outside ASCII has to survive URLs, the manifest and the zip.
const Files NewBuild{{"saltmere", "program 2"}, {"assets/same.txt", "same"}, {"assets/ç ı#.txt", "new"}};

std::string ManifestOf(int version, const Files& files) {
  Manifest manifest{version};
  // The map is sorted, so entries come in path order: "assets/..." before "saltmere".
  for (const auto& [rel, text] : files) manifest.entries.push_back({ToHex(Sha256(text)), Count(text), rel});
  return FormatManifest(manifest);
}

std::string Zip(const Files& files, const std::string& link = "") {
  const TempDir folder;
  zip_t* zip = zip_open(folder.Path("zip").c_str(), ZIP_CREATE, nullptr);
  for (const auto& [rel, text] : files) {
    // The zero leaves the buffer with the caller. libzip reads it when the archive is closed, so
    // the texts must live until then.
    const auto index = zip_file_add(zip, rel.c_str(), zip_source_buffer(zip, text.data(), text.size(), 0), 0);
    // The upper 16 bits of the external attributes hold the Unix mode. S_IFLNK turns the entry
    // into a symbolic link whose target is the entry's text.
    if (rel == link) zip_file_set_external_attributes(zip, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
  }
  // The archive is written here, so it can't be read back any earlier.
  zip_close(zip);
  return folder.Read("zip");
}

// ASSERT_EQ needs a function that returns void, and on failure it leaves this helper but not its
// caller.
void OpenSsl(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "openssl");
  ASSERT_EQ(ChildProcess(arguments).WaitForExit(), 0);
}

// Plays the system's part: an empty Refusal means success, and what was asked for is kept for the
// test to look at.
struct FakeHost : InstallHost {
  Refusal LaunchInstaller(const InstallJob& job) override {
    // The job goes through its command line form and back, so an argument lost on the way shows up
    // when the install runs.
    if (!cannotLaunch) launched = InstallJob::FromArguments(job.ToArguments());
    return cannotLaunch;
  }
  void WaitForExit(int) override {}
  Refusal StartGame(const std::string& exe) override {
    // Reading the program at the moment it is started records which build was in place then; an
    // unreadable one counts as "".
    started.push_back(ReadFile(exe).value_or(""));
    return {};
  }
  void ShowFailure(const std::string& message) override { shown = message; }

  Refusal cannotLaunch;
  std::optional<InstallJob> launched;
  // The content of each program that was started.
  std::vector<std::string> started;
  std::string shown;
};

// Build 122 is installed, and the endpoint offers build 123.
class UpdaterTest : public testing::Test {
 protected:
  UpdaterTest() {
    OpenSsl({"genpkey", "-algorithm", "ed25519", "-out", disk.Path("key")});
    OpenSsl({"pkey", "-in", disk.Path("key"), "-pubout", "-out", disk.Path("key.pub")});
    settings.publicKey = disk.Read("key.pub");
    for (const auto& [rel, text] : OldBuild) disk.Write("game/" + rel, text);
    disk.Write("game/saltmere_manifest.txt", ManifestOf(122, OldBuild));

    Publish("/version.txt", "123\n");
    PublishManifest(ManifestOf(123, NewBuild));
    // Escaping also turns the slashes into %2F. They are put back so that the key equals the path
    // that is requested.
    for (const auto& [rel, text] : NewBuild) Publish("/files/" + Replace(UrlEscape(rel), "%2F", "/"), text);
    Publish(Package, Zip(NewBuild));
  }

  void Publish(const std::string& path, std::string content) {
    const std::lock_guard lock(mutex);
    served[path] = std::move(content);
  }

  // Signs and publishes text and signature as a pair. openssl signs a file, hence the copy on
  // disk, and Ed25519 takes the raw message instead of a digest, hence -rawin.
  void PublishManifest(const std::string& text) {
    disk.Write("signed", text);
    OpenSsl({"pkeyutl", "-sign", "-rawin", "-inkey", disk.Path("key"), "-in", disk.Path("signed"), "-out",
             disk.Path("signature")});
    Publish("/manifest.txt", text);
    Publish("/manifest.sig", disk.Read("signature"));
  }

  // Changes the answers to requests for the package, and leaves the game no other way to update.
  void OnPackage(std::function<void(const ServedRequest&, ServedAnswer&)> change) {
    // The wrong text has the same 9 bytes as "program 2" but another hash, so the file-by-file
    // update fails its check and the package is fetched instead. Publish() takes the mutex itself,
    // so it has to come before the lock below.
    Publish("/files/saltmere", "program X");
    const std::lock_guard lock(mutex);
    changePackage = std::move(change);
  }

  ServedAnswer Serve(const ServedRequest& request) {
    const std::lock_guard lock(mutex);
    // A query after the path plays no part in the lookup.
    const auto file = served.find(Split(request.target, '?')[0]);
    if (file == served.end()) return {404};
    ServedAnswer answer = ServeFile(request, file->second);
    // The hook runs with the mutex held, so it must not call Publish().
    if (changePackage && request.target == Package) changePackage(request, answer);
    return answer;
  }

  GameUpdater& Updater() {
    // Built on first use, so a test can still change the settings. After updater.reset() the next
    // call builds one from the settings as they are then.
    if (!updater) updater.emplace(clock, settings);
    return *updater;
  }

  // Answers the last status.
  std::string Finish() {
    // Each poll moves the fake time on by 0.1 s and plays one frame. An updater that has launched
    // the installer stays busy, so quitNow has to end the wait too. The statuses of every frame
    // pile up across presses.
    EXPECT_TRUE(WaitUntil([&] {
      time.Advance(0.1);
      clock.BeginFrame();
      Updater().Update();
      statuses += Updater().State().Status + "\n";
      return !Updater().State().Busy || Updater().State().quitNow;
    }));
    return Updater().State().Status;
  }

  std::string PressUpdate() {
    Updater().CheckAndUpdate();
    return Finish();
  }

  void ExpectInstalls() {
    // Fatal, because the job is dereferenced next.
    ASSERT_TRUE(host.launched && Updater().State().quitNow && Updater().State().Busy);
    EXPECT_TRUE(RunInstaller(*host.launched, host)) << host.shown;
    for (const auto& [rel, text] : NewBuild) EXPECT_EQ(disk.Read("game/" + rel), text);
    EXPECT_EQ(ParseManifest(disk.Read("game/saltmere_manifest.txt")).version, 123);
    EXPECT_EQ(access(settings.exe.c_str(), X_OK), 0);
    EXPECT_EQ(host.started.back(), "program 2");
    EXPECT_FALSE(disk.Has("work/package.zip") || disk.Has("work/files"));
  }

  // The Range header of each download of the package.
  std::vector<std::string> PackageRanges() const {
    std::vector<std::string> ranges;
    for (const ServedRequest& request : server.Requests()) {
      // Other methods are left out. A request without the header adds an empty string, which means
      // a download from the first byte.
      if (request.target == Package && request.method == "GET") ranges.push_back(request.Header("Range"));
    }
    return ranges;
  }

  LogCapture log;
  TempDir disk;
  TestCa ca;
  std::mutex mutex;
  Files served;
  std::function<void(const ServedRequest&, ServedAnswer&)> changePackage;
  // Members are built in this order and destroyed in reverse: the handler uses the mutex, the
  // served files and the hook above it, and the settings below need the server's address.
  HttpsServer server{ca.Issue(), [this](const ServedRequest& request) { return Serve(request); }};

  FakeTime time{UnixEpochTicks};
  FrameClock clock{time};
  FakeHost host;
  UpdateSettings settings{.buildNumber = 122,
                          .defaultBase = server.Url(),
                          .caFile = ca.CaFile(),
                          .host = &host,
                          .exe = disk.Path("game/saltmere"),
                          .tmpDir = disk.Path("work")};
  std::optional<GameUpdater> updater;
  std::string statuses;
};

TEST_F(UpdaterTest, ASilentCheckSpeaksOnlyOfANewerBuild) {
  // Build 123 is shown as 1.23, and blanks around the number don't count. A text that is no number
  // is reported like a server out of reach. The silent check keeps quiet about both that and an
  // up-to-date game.
  const struct {
    const char *versionText, *loud, *silent;
  } cases[] = {
      {" 123 \r\n", "Yeni sürüm mevcut: Sürüm 1.23", "Yeni sürüm mevcut: Sürüm 1.23"},
      {"122", "Oyun güncel (Sürüm 1.22).", ""},
      {"<html>", "Güncelleme sunucusuna ulaşılamadı.", ""},
  };
  for (const auto& [versionText, loud, silent] : cases) {
    Publish("/version.txt", versionText);
    for (const bool quietly : {false, true}) {
      updater.reset();
      Updater().CheckOnly(quietly);
      // The check begun on the line before is still running, so this press must change neither the
      // status nor launch anything.
      Updater().CheckAndUpdate();
      EXPECT_EQ(Finish(), quietly ? silent : loud);
    }
  }
  EXPECT_FALSE(host.launched) << "a press during a check is ignored";
}

TEST_F(UpdaterTest, ThePackageComesFromTheBaseThatAnsweredUnderASafeName) {
  // The blank, the line break and the doubled slash must go: the requests below expect a single
  // slash after /mirror.
  settings.updateUrl = " " + server.Url("/mirror//\n");
  Publish("/files/saltmere", "program X");
  for (const std::string name : {"new.zip", "sub/new.zip", "a?b.zip", "new.tar"}) {
    updater.reset();
    // The second line names the package. Of these names just new.zip is accepted; a folder, a
    // question mark or another ending leads back to the usual package name. The mirror serves no
    // package, so the download fails and its request stays the last one.
    Publish("/mirror/version.txt", "123\r\n " + name + " \r\n");
    EXPECT_THAT(PressUpdate(), StartsWith("İndirme başarısız: "));
    EXPECT_EQ(server.Requests().back().target, "/mirror" + (name == "new.zip" ? "/new.zip" : Package));
  }
  // This is no version number, so the default base is asked instead, and the install succeeds from
  // there.
  Publish("/mirror/version.txt", "soon");
  PressUpdate();
  ExpectInstalls();
}

TEST_F(UpdaterTest, WithoutAnInstallerThePlayerIsToldToUpdateByHand) {
  settings.host = nullptr;
  EXPECT_EQ(PressUpdate(), "Bu cihazda otomatik güncelleme yok: yeni sürümü elle yükle.");
  // The host is still null, so this also shows that the development message goes first.
  settings.development = true;
  updater.reset();
  EXPECT_THAT(PressUpdate(), StartsWith("Editörde otomatik güncelleme yapılmaz"));
}

TEST_F(UpdaterTest, ADeltaFetchesWhatDiffersAndRemovesOnlyWhatTheOldBuildShipped) {
  disk.Write("outside", "mine");
  disk.Write("game/own.txt", "mine");
  disk.Write("game/old_backup/x", "mine");
  disk.Write("work/delta/stale", "stale");
  Files listed = OldBuild;
  // The old manifest claims a path above the game folder, an absolute one and one in old_backup.
  // Their hashes match the files on disk, so it must be the paths that keep them from being
  // removed.
  listed["../outside"] = listed[disk.Path("outside")] = listed["old_backup/x"] = "mine";
  disk.Write("game/saltmere_manifest.txt", ManifestOf(122, listed));

  // Two files differ: the program and the new asset. The third has the listed hash already.
  EXPECT_EQ(PressUpdate(), "Kuruluyor (2 dosya, 0 MB)... Oyun kapanıp yeniden açılacak.");
  // The 3-byte asset is done and the 9-byte program is the second file: 3 of 12 bytes is 25%.
  EXPECT_THAT(statuses, HasSubstr("Güncelleme indiriliyor... %25  (0 / 1 MB, 2/2 dosya)"));
  ExpectInstalls();
  EXPECT_FALSE(disk.Has("game/assets/gone.txt") || disk.Has("game/stale"));
  EXPECT_TRUE(disk.Has("outside") && disk.Has("game/own.txt") && disk.Has("game/old_backup/x"));
  EXPECT_THAT(disk.Read("work/update_log.txt"), HasSubstr(" siliniyor assets/gone.txt\n"));
  EXPECT_THAT(PackageRanges(), ElementsAre());
}

// A staged copy is a new file: a link planted at its name, leading to a file or to nothing, is replaced, and
// what it leads to is neither written nor made, nor given another mode.
TEST_F(UpdaterTest, TheInstallWritesThroughNoLinkAtAStagedName) {
  disk.Write("outside", "mine");
  // A known narrow mode, so that a chmod that followed the link would show below.
  ASSERT_EQ(chmod(disk.Path("outside").c_str(), 0600), 0);
  std::filesystem::create_symlink(disk.Path("outside"), disk.Path("game/saltmere.new"));
  // This link leads to nothing: writing through it would create "nowhere".
  std::filesystem::create_symlink(disk.Path("nowhere"), disk.Path("game/saltmere_manifest.txt.new"));
  PressUpdate();
  ExpectInstalls();
  EXPECT_EQ(disk.Read("outside"), "mine");
  struct stat status {};
  ASSERT_EQ(stat(disk.Path("outside").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  EXPECT_FALSE(disk.Has("nowhere"));
  // Had the planted link itself been moved into place, the installed name would still be a link.
  for (const char* installed : {"game/saltmere", "game/saltmere_manifest.txt"}) {
    EXPECT_FALSE(std::filesystem::is_symlink(disk.Path(installed))) << installed;
  }
}

TEST_F(UpdaterTest, NothingIsInstalledWithoutAVerifiedManifest) {
  const std::string sound = ManifestOf(123, NewBuild);
  const std::function<void()> faults[] = {
      [&] { Publish("/manifest.txt", Replace(sound, "\t9\t", "\t8\t")); },
      [&] { Publish("/manifest.sig", ""); },
      [&] { PublishManifest(ManifestOf(124, NewBuild)); },
      [&] { PublishManifest("#v 123\n"); },
      [&] { settings.publicKey.clear(); },
  };
  for (const auto& fault : faults) {
    // Restores a matching pair so that each round has a single fault. Nothing restores the public
    // key, so the fault that clears it has to be the last.
    PublishManifest(sound);
    fault();
    updater.reset();
    EXPECT_EQ(PressUpdate(), "Güncelleme doğrulanamadı; hiçbir şey kurulmadı.");
    EXPECT_FALSE(host.launched || Updater().State().Downloading);
  }
}

TEST_F(UpdaterTest, ABrokenDownloadOfThePackageIsResumed) {
  OnPackage([](const ServedRequest& request, ServedAnswer& answer) {
    // The first request brings bytes 0 to 99 and the second 100 to 199; the third, from 200, runs
    // to the end.
    if (request.Header("Range") != "bytes=200-") answer.cutAfter = 100;
  });
  EXPECT_EQ(PressUpdate(), "Kuruluyor... Oyun kapanıp yeniden açılacak.");
  EXPECT_TRUE(log.Has("parca guncelleme dogrulanamadi"));
  EXPECT_THAT(PackageRanges(), ElementsAre("", "bytes=100-", "bytes=200-"));
  EXPECT_THAT(statuses, HasSubstr("(0 MB)  • bağlantı koptu, devam ediliyor"));
  ExpectInstalls();
}

TEST_F(UpdaterTest, EightAttemptsWithoutProgressGiveUpAndTheNextPressGoesOn) {
  OnPackage([](const ServedRequest& request, ServedAnswer& answer) {
    // The first request brings 100 bytes and the following seven none, which makes the eight
    // counted below.
    answer.cutAfter = request.Header("Range").empty() ? 100 : 0;
  });
  EXPECT_THAT(PressUpdate(), HasSubstr("kaldığı yerden devam eder."));
  EXPECT_EQ(Count(PackageRanges()), 8);

  // Removes the hook, but the wrong single file stays published, so the package is still the way
  // to update.
  OnPackage(nullptr);
  PressUpdate();
  EXPECT_EQ(PackageRanges().back(), "bytes=100-");
  ExpectInstalls();
}

TEST_F(UpdaterTest, APartThatTheServerWillNotContinueIsFetchedAnew) {
  // A server may refuse the range with 416 or ignore it and send the whole file with 200.
  // Appending that whole file to the junk would spoil the package.
  for (const ServedAnswer& toRange : {ServedAnswer{416}, ServedAnswer{200, Zip(NewBuild)}}) {
    updater.reset();
    // The round before installed the new program, so the old one is put back.
    disk.Write("game/saltmere", "program 1");
    disk.Write("work/package.zip", "junk");
    // Captured by copy, because the hook stays set after the loop and its list are gone.
    OnPackage([toRange](const ServedRequest& request, ServedAnswer& answer) {
      if (!request.Header("Range").empty()) answer = toRange;
    });
    PressUpdate();
    ExpectInstalls();
  }
}

TEST_F(UpdaterTest, ALeftoverOfAnotherBuildSpoilsOnlyOneAttempt) {
  OnPackage(nullptr);
  // Longer than the whole package, so there is nothing to continue. The press fails but removes
  // the leftover.
  disk.Write("work/package.zip", std::string(10'000, 'x'));
  EXPECT_EQ(PressUpdate(), "İndirilen dosya eksik. Güncelle'ye tekrar bas.");
  EXPECT_FALSE(disk.Has("work/package.zip"));

  // Shorter than the package, so the download goes on from byte 100 and the bad start comes to
  // light in the installer. The failed install must drop the file, or the next press would build
  // on it again.
  disk.Write("work/package.zip", std::string(100, 'x'));
  PressUpdate();
  EXPECT_FALSE(RunInstaller(*host.launched, host));
  updater.reset();
  PressUpdate();
  ExpectInstalls();
}

TEST_F(UpdaterTest, APackageThatDiffersFromTheManifestLeavesTheOldBuildAndRestartsIt) {
  Files withoutProgram = NewBuild, altered = NewBuild;
  withoutProgram.erase("saltmere");
  altered["assets/same.txt"] = "evil";
  // Two levels up from work/files is the disk folder itself, where "outside" is looked for below.
  altered["../../outside"] = "evil";
  const std::pair<std::string, const char*> cases[] = {
      {Zip(withoutProgram), "zip icinde saltmere yok"},
      {Zip(altered), "dosya dogrulanamadi: assets/same.txt"},
      {Zip(NewBuild, "assets/same.txt"), "dosya dogrulanamadi: assets/same.txt"},
  };
  OnPackage(nullptr);
  for (const auto& [zip, error] : cases) {
    updater.reset();
    Publish(Package, zip);
    PressUpdate();
    EXPECT_FALSE(RunInstaller(*host.launched, host));
    EXPECT_EQ(host.shown, std::string("Saltmere guncellenemedi: ") + error +
                              "\nAyrinti: " + disk.Path("work/update_log.txt"));
    EXPECT_FALSE(disk.Has("outside") || disk.Has("work/package.zip"));
  }
  // One start for each failed install, with the old program still in place.
  EXPECT_THAT(host.started, ElementsAre("program 1", "program 1", "program 1"));
}

TEST_F(UpdaterTest, TheGameStaysOpenWhenTheInstallerCannotStart) {
  host.cannotLaunch = "Permission denied";
  EXPECT_EQ(PressUpdate(), "Kurulum başlatılamadı: Permission denied");
  EXPECT_FALSE(Updater().State().quitNow);
}

TEST(Manifest, TheReaderPassesOverWhatIsNoEntry) {
  // The first entry counts, and its fourth field is dropped. The others have a size that is no
  // number, no path, an absolute path, a path that climbs out, or the manifest's own name.
  const Manifest read = ParseManifest(
      "#v  7 \r\n\nab\t3\ta/b\textra\r\nab\tx\tc\nab\t3\n"
      "ab\t3\t/etc/x\nab\t3\ta/../../x\nab\t3\tsaltmere_manifest.txt\n");
  EXPECT_EQ(read.version, 7);
  EXPECT_THAT(read.entries, ElementsAre(Manifest::Entry{"ab", 3, "a/b"}));
  // A version line without a number gives 0, and no version line at all gives -1.
  EXPECT_EQ(ParseManifest("#v x").version, 0);
  EXPECT_EQ(ParseManifest("").version, -1);
}

}  // namespace
}  // namespace saltmere
