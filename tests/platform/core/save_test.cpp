#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <set>
#include <vector>

#include "platform/core/crypto.h"
#include "platform/core/files.h"
#include "platform/core/save_batch.h"
#include "platform/core/store_file.h"
#include "platform/core/text.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace saltmere {
namespace {

struct Purse {
  int gold = 0;
  RECORD_FIELDS(gold);
};

class Saves : public testing::Test {
 protected:
  std::unique_ptr<SaveFolder> Open() {
    return SaveFolder::Open(dir.Path(), failure, {.sync = false, .savedNames = {"accounts/*", "stalls"}});
  }
  void Save(SaveFolder& saves, const std::string& name, int gold) {
    saves.Save(name, Purse{gold}, JsonStyle::Compact, LogFailure("not saved: "));
  }
  int GoldIn(const std::string& name) { return ParseJson<Purse>(dir.Read(name)).value_or(Purse{-1}).gold; }

  // Says whether the process died, as it does unless the batch has fewer steps.
  bool WriteAndDieAt(int step) {
    if (fork() == 0) {
      BatchWriter writer(dir.Path(), {.sync = false, .betweenSteps = [&] { step-- || raise(SIGKILL); }});
      _exit(writer.Write({{"accounts/1", "new"}, {"accounts/2", std::nullopt}, {"stalls", "new"}}) ? 1 : 0);
    }
    int status = 0;
    wait(&status);
    return WIFSIGNALED(status);
  }

  std::unique_ptr<SaveFolder> OpenActingBetweenSteps(std::function<void()> betweenSteps) {
    return SaveFolder::Open(
        dir.Path(), failure,
        {.sync = false, .betweenSteps = std::move(betweenSteps), .savedNames = {"accounts/*", "stalls"}});
  }

  // Leaves the commit file of the changes standing, with all that it stages, as a crash just after it does,
  // or once it has moved that many of its files into place.
  void WriteAndDieOnceCommitted(const BatchWriter::Changes& changes, int moved = 0) {
    if (fork() == 0) {
      int steps = -1;
      BatchWriter writer(dir.Path(), {.sync = false, .betweenSteps = [&] {
                                        if (steps < 0 && !PathExists(dir.Path("commit.pending"))) return;
                                        if (++steps == moved) raise(SIGKILL);
                                      }});
      _exit(writer.Write(changes) ? 1 : 0);
    }
    int status = 0;
    wait(&status);
    ASSERT_TRUE(WIFSIGNALED(status));
  }

  // What the folder gives up while every descriptor below a small limit is taken, so that nothing can be
  // read for the comparison.
  static SaveFolder::Unsaved GiveUpWithoutDescriptors(SaveFolder& saves) {
    rlimit limit{};
    EXPECT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit scarce{std::min<rlim_t>(limit.rlim_cur, 256), limit.rlim_max};
    EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &scarce), 0);
    std::vector<int> taken;
    for (int descriptor; (descriptor = dup(STDIN_FILENO)) >= 0;) taken.push_back(descriptor);
    SaveFolder::Unsaved unsaved = saves.GiveUp();
    for (const int descriptor : taken) close(descriptor);
    EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    return unsaved;
  }

  int StagedCopies() const {
    namespace fs = std::filesystem;
    return static_cast<int>(std::ranges::count_if(
        fs::recursive_directory_iterator(dir.Path()),
        [](const auto& entry) { return entry.path().filename().string().ends_with(".tmp"); }));
  }

  LogCapture log;
  TempDir dir;
  std::string failure;
};

TEST_F(Saves, AProcessKilledAtAnyStepLeavesAllFilesOldOrAllNew) {
  std::set<std::string> seen;
  for (int step = 0, died = true; died; ++step) {
    for (const char* name : {"accounts/1", "accounts/2", "stalls"}) dir.Write(name, "old");
    died = WriteAndDieAt(step);
    const int staged = StagedCopies();
    log.Clear();
    ASSERT_TRUE(Open()) << failure;
    const std::string files =
        dir.Read("accounts/1") + "," + dir.Read("accounts/2") + "," + dir.Read("stalls");
    seen.insert(files);
    EXPECT_EQ(StagedCopies(), 0) << "step " << step << ": what a crash staged outlasts the opening";
    // What a commit file names is carried out instead.
    const bool strays = staged > 0 && files == "old,old,old";
    EXPECT_EQ(log.CountOf(fmt::format("Saltmere: yarim kalan kayitlardan {} gecici dosya silindi: ", staged)),
              strays ? 1 : 0)
        << "step " << step;
  }
  EXPECT_EQ(seen, (std::set<std::string>{"old,old,old", "new,,new"}));
}

// Root passes over a folder's permissions, but not over an immutable file.
bool SetImmutable(const std::string& path, bool on) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  int flags = 0;
  const bool changed =
      file >= 0 && ioctl(file, FS_IOC_GETFLAGS, &flags) == 0 &&
      ioctl(file, FS_IOC_SETFLAGS, &(flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL)) == 0;
  if (file >= 0) close(file);
  return changed;
}

// A save folder may be a home or sit among other programs' files: a start clears the staged copies of the
// files that its saves write, in their own folders, and touches nothing else.
TEST_F(Saves, AStartClearsTheStagedCopiesOfItsOwnFilesAndNothingElse) {
  const TempDir outside;
  outside.Write("precious", "theirs");
  outside.Write("1.tmp", "theirs");
  const char* others[] = {"photos/2026/edit.tmp", "notes/draft.tmp",    "report.tmp", "other/accounts/3.tmp",
                          "accounts/notes.tmp",   "accounts/1.bak.tmp", "stall.tmp"};
  for (const char* name : others) dir.Write(name, "theirs");
  dir.Write("accounts/7.tmp", "half");
  dir.Write("stalls.tmp", "half");
  std::filesystem::create_directories(dir.Path("accounts/8.tmp"));
  std::filesystem::create_symlink(outside.Path("precious"), dir.Path("accounts/9.tmp"));

  const auto saves =
      SaveFolder::Open(dir.Path(), failure, {.sync = false, .savedNames = {"accounts/*", "stalls"}});
  ASSERT_TRUE(saves) << failure;
  for (const char* name : others) EXPECT_EQ(dir.Read(name), "theirs") << name;
  for (const char* name : {"accounts/7.tmp", "accounts/8.tmp", "accounts/9.tmp", "stalls.tmp"})
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.Path(name)))) << name;
  EXPECT_EQ(outside.Read("precious"), "theirs") << "a link is removed, never what it leads to";
  EXPECT_EQ(outside.Read("1.tmp"), "theirs");
  EXPECT_TRUE(log.Has(fmt::format("Saltmere: yarim kalan kayitlardan 4 gecici dosya silindi: {}, {}, {}, {}",
                                  dir.Path("accounts/7.tmp"), dir.Path("accounts/8.tmp"),
                                  dir.Path("accounts/9.tmp"), dir.Path("stalls.tmp"))));
}

// What stays at a staged name would fail every save of its file, so the folder does not open: the reason
// names each such path. A folder that holds something is not the saves' to empty.
TEST_F(Saves, WhatCannotBeClearedFromAStagedNameKeepsTheFolderShutAndIsNamed) {
  dir.Write("accounts/9.tmp/kept", "theirs");
  dir.Write("accounts/8.tmp", "half");
  const bool immutable = SetImmutable(dir.Path("accounts/8.tmp"), true);
  EXPECT_FALSE(Open());
  if (immutable) {
    EXPECT_TRUE(SetImmutable(dir.Path("accounts/8.tmp"), false));
  }
  EXPECT_THAT(failure, testing::HasSubstr(dir.Path("accounts/9.tmp") + ": " + std::strerror(ENOTEMPTY)));
  EXPECT_EQ(failure.find(dir.Path("accounts/8.tmp")) != std::string::npos, immutable);
  EXPECT_EQ(dir.Read("accounts/9.tmp/kept"), "theirs");

  std::filesystem::remove_all(dir.Path("accounts/9.tmp"));
  const auto saves = Open();
  ASSERT_TRUE(saves) << failure;
  Save(*saves, "accounts/8", 7);
  EXPECT_TRUE(saves->Drain());
  EXPECT_EQ(GoldIn("accounts/8"), 7);
  if (!immutable) GTEST_SKIP() << "no file can be made immutable here, which takes root";
}

// Beyond a link or a mount point within the folder, what stands at a staged name may be anybody's: it is
// named, and stays.
TEST_F(Saves, WhatStandsAtAStagedNameBeyondALinkOrAMountStaysAndKeepsTheFolderShut) {
  const TempDir outside;
  outside.Write("1.tmp", "theirs");
  std::filesystem::create_symlink(outside.Path(), dir.Path("linked"));
  std::filesystem::create_directories(dir.Path("mounted"));
  const bool mounted =
      geteuid() == 0 && mount("tmpfs", dir.Path("mounted").c_str(), "tmpfs", 0, "size=64k") == 0;
  if (mounted) dir.Write("mounted/2.tmp", "theirs");
  const auto open = [&] {
    return SaveFolder::Open(dir.Path(), failure, {.sync = false, .savedNames = {"linked/*", "mounted/*"}});
  };
  EXPECT_FALSE(open());
  EXPECT_THAT(failure, testing::HasSubstr(dir.Path("linked/1.tmp") + ": bir baglantinin"));
  EXPECT_EQ(failure.find(dir.Path("mounted/2.tmp")) != std::string::npos, mounted);
  EXPECT_EQ(outside.Read("1.tmp"), "theirs");
  if (mounted) {
    EXPECT_EQ(dir.Read("mounted/2.tmp"), "theirs");
    umount2(dir.Path("mounted").c_str(), MNT_DETACH);
  }
  std::filesystem::remove(outside.Path("1.tmp"));
  EXPECT_TRUE(open()) << failure;
  if (!mounted) GTEST_SKIP() << "mounting a file system within the folder needs root";
}

// Once the folder is open, a save clears its own staged name as a start does, and a failure names the
// staged path that is in the way.
TEST_F(Saves, ASaveClearsItsStagedNameOrNamesWhatStaysThere) {
  const TempDir outside;
  outside.Write("precious", "theirs");
  const auto saves = Open();
  std::filesystem::create_directories(dir.Path("purse.tmp"));
  std::filesystem::create_symlink(outside.Path("precious"), dir.Path("stall.tmp"));
  Save(*saves, "purse", 7);
  Save(*saves, "stall", 8);
  EXPECT_TRUE(saves->Drain());
  EXPECT_EQ(GoldIn("purse"), 7);
  EXPECT_EQ(GoldIn("stall"), 8);
  EXPECT_EQ(outside.Read("precious"), "theirs") << "a save never writes through a link";
  EXPECT_TRUE(
      log.Has("Saltmere: kaydin gecici dosyasinin yerindeki sey silindi (duzenli dosya degil, bir "
              "baglanti): " +
              dir.Path("stall.tmp")));

  dir.BlockSaves("purse");
  Save(*saves, "purse", 9);
  EXPECT_FALSE(saves->Drain());
  EXPECT_TRUE(
      log.Has(fmt::format("bekleyen 1 dosya (purse): purse.tmp: {}; klasor ", std::strerror(ENOTEMPTY))));
}

TEST_F(Saves, AFailedFrameHoldsBackWhatDependsOnItAndIsRetried) {
  const auto saves = Open();
  dir.BlockSaves("stall");
  Save(*saves, "buyer", 900);
  Save(*saves, "stall", 100);
  Save(*saves, "seller", 100);
  EXPECT_FALSE(saves->Drain());
  EXPECT_EQ(log.CountOf("Saltmere: kayit yazilamadi, bekleyen 3 dosya (buyer, seller, stall): stall.tmp: "),
            1);
  EXPECT_FALSE(log.Has("not saved: ")) << "one line tells of the files that failed together";
  EXPECT_FALSE(dir.Has("buyer.tmp") || dir.Has("seller.tmp")) << "what was staged gives its room back";

  Save(*saves, "buyer", 950);
  saves->Drain();
  Save(*saves, "stranger", 5);
  saves->Drain();
  EXPECT_FALSE(dir.Has("buyer")) << "the charge must not land without the bid";
  EXPECT_EQ(GoldIn("stranger"), 5);

  dir.UnblockSaves("stall");
  EXPECT_TRUE(saves->Drain());
  EXPECT_EQ(GoldIn("buyer"), 950);
  EXPECT_EQ(GoldIn("stall"), 100);
}

// Each frame ends a second after the last, so that every fifth tries the waiting files again; it waits for
// the disk, and hears how that went, before the next.
TEST_F(Saves, AFullDiskIsToldOnceAPassThatTellsSomethingAndItsEndOnceNothingWaits) {
  const auto saves = Open();
  double now = 0;
  const auto frame = [&](const std::string& name, int gold) {
    Save(*saves, name, gold);
    saves->EndFrame(now);
    saves->Settle();
    saves->EndFrame(now++);
  };
  const auto failures = [&] {
    return log.CountOf("Saltmere: kayit yazilamadi, bekleyen 1 dosya (stall): stall.tmp: ");
  };
  dir.BlockSaves("stall");
  frame("stall", 100);
  frame("stall", 150);
  frame("purse", 7);
  EXPECT_EQ(failures(), 1) << "a newer save that fails alike tells nothing new";
  EXPECT_EQ(GoldIn("purse"), 7);

  frame("purse", 8);
  frame("purse", 9);
  frame("purse", 10);
  EXPECT_EQ(failures(), 2) << "a pass that tries the waiting file again tells of it";
  EXPECT_EQ(log.CountOf("; klasor " + dir.Path()), failures());

  dir.UnblockSaves("stall");
  frame("stall", 300);
  EXPECT_EQ(GoldIn("stall"), 300);
  EXPECT_EQ(log.CountOf("Saltmere: bekleyen 1 dosya kaydedildi."), 1)
      << "also when a newer save took its place";
  EXPECT_FALSE(log.Has("not saved: "));
  EXPECT_TRUE(saves->Drain());
}

TEST_F(Saves, GivingUpNamesWhatNeverLandedAndTriesItNoMore) {
  auto saves = Open();
  dir.BlockSaves("stall");
  Save(*saves, "stall", 100);
  Save(*saves, "buyer", 900);
  EXPECT_FALSE(saves->Drain());
  Save(*saves, "seller", 5);
  EXPECT_EQ(saves->GiveUp().lost, (std::set<std::string>{"buyer", "seller", "stall"}));

  dir.UnblockSaves("stall");
  saves.reset();
  EXPECT_FALSE(dir.Has("buyer") || dir.Has("seller") || dir.Has("stall"));
}

// A folder takes the place of the stall once the commit file stands, so that the buyer lands and the stall
// does not: the buyer holds what it waits for already.
TEST_F(Saves, GivingUpNamesWhatACommitFileHoldsAsCompletedAtTheNextOpening) {
  const std::string obstacle = dir.Path("stall/in-the-way");
  auto saves = SaveFolder::Open(dir.Path(), failure, {.sync = false, .betweenSteps = [&] {
                                                        if (PathExists(dir.Path("commit.pending")))
                                                          std::filesystem::create_directories(obstacle);
                                                      }});
  Save(*saves, "stall", 100);
  Save(*saves, "buyer", 900);
  EXPECT_FALSE(saves->Drain());
  dir.BlockSaves("seller");
  Save(*saves, "seller", 5);
  EXPECT_FALSE(saves->Drain());
  const SaveFolder::Unsaved unsaved = saves->GiveUp();
  EXPECT_EQ(unsaved.completedOnOpening, (std::set<std::string>{"stall"}));
  EXPECT_EQ(unsaved.lost, (std::set<std::string>{"seller"}));

  saves.reset();
  std::filesystem::remove_all(dir.Path("stall"));
  ASSERT_TRUE(Open()) << failure;
  EXPECT_EQ(GoldIn("buyer"), 900);
  EXPECT_EQ(GoldIn("stall"), 100);
}

// A commit whose first file cannot be moved into place, and whose copy of another has gone under both its
// names, is lost: while a folder stands where the first goes, nothing shows the commit unchanged, and once it
// is gone the next opening gives the commit up. Giving up names all of them as lost, none as completed.
TEST_F(Saves, GivingUpNamesAsLostAllThatTheNextOpeningGivesUp) {
  auto saves = SaveFolder::Open(dir.Path(), failure,
                                {.sync = false, .betweenSteps = [&] {
                                   if (PathExists(dir.Path("commit.pending")))
                                     std::filesystem::create_directories(dir.Path("buyer/in-the-way"));
                                 }});
  Save(*saves, "stall", 100);
  Save(*saves, "buyer", 900);
  EXPECT_FALSE(saves->Drain());
  for (const char* copy : {"stall.tmp", "stall.tmp.tmp"}) std::filesystem::remove(dir.Path(copy));
  const SaveFolder::Unsaved unsaved = saves->GiveUp();
  EXPECT_EQ(unsaved.lost, (std::set<std::string>{"buyer", "stall"}));
  EXPECT_TRUE(unsaved.completedOnOpening.empty());

  saves.reset();
  std::filesystem::remove_all(dir.Path("buyer"));
  ASSERT_TRUE(Open()) << failure;
  EXPECT_FALSE(dir.Has("buyer") || dir.Has("stall"));
}

// The chest's place is taken as its commit file stands, before either file of that batch is renamed; a
// newer save of the purse overtakes the commit, and the coins wait to be saved as they stand on the disk.
TEST_F(Saves, GivingUpNamesAsLostOnlyWhatTheNextOpeningWouldNotHold) {
  Save(*Open(), "coins", 5);
  auto saves = SaveFolder::Open(dir.Path(), failure,
                                {.sync = false, .betweenSteps = [&] {
                                   if (PathExists(dir.Path("commit.pending")))
                                     std::filesystem::create_directories(dir.Path("chest/in-the-way"));
                                 }});
  Save(*saves, "chest", 100);
  Save(*saves, "purse", 900);
  EXPECT_FALSE(saves->Drain());
  Save(*saves, "purse", 901);
  Save(*saves, "coins", 5);
  EXPECT_FALSE(saves->Drain());
  Save(*saves, "purse", 902);
  Save(*saves, "coins", 5);
  const SaveFolder::Unsaved unsaved = saves->GiveUp();
  EXPECT_EQ(unsaved.lost, (std::set<std::string>{"purse"})) << "902 is lost, though its commit holds 900";
  EXPECT_EQ(unsaved.completedOnOpening, (std::set<std::string>{"chest"}));
  EXPECT_TRUE(log.Has("chest: Is a directory; klasor ")) << "the file that cannot be renamed is named";

  saves.reset();
  std::filesystem::remove_all(dir.Path("chest"));
  ASSERT_TRUE(Open()) << failure;
  EXPECT_EQ(GoldIn("chest"), 100);
  EXPECT_EQ(GoldIn("purse"), 900);
  EXPECT_EQ(GoldIn("coins"), 5);
}

// A file that cannot be read for want of a descriptor is not taken for one that is absent, nor for one that
// holds what waits: a removal and a save of what the disk held, and the whole of a commit file that stands.
TEST_F(Saves, GivingUpNamesAsLostWhatCannotBeReadToCompare) {
  Save(*Open(), "coins", 5);
  dir.Write("old", "x");
  {
    auto saves = Open();
    dir.BlockSaves("seller");
    saves->Remove("old", LogFailure("not removed: "));
    Save(*saves, "coins", 5);
    Save(*saves, "seller", 1);
    EXPECT_FALSE(saves->Drain());
    EXPECT_EQ(GiveUpWithoutDescriptors(*saves).lost, (std::set<std::string>{"coins", "old", "seller"}));
    dir.UnblockSaves("seller");
  }
  auto saves = SaveFolder::Open(dir.Path(), failure,
                                {.sync = false, .betweenSteps = [&] {
                                   if (PathExists(dir.Path("commit.pending")))
                                     std::filesystem::create_directories(dir.Path("stall/in-the-way"));
                                 }});
  Save(*saves, "stall", 100);
  Save(*saves, "coins", 5);
  EXPECT_FALSE(saves->Drain());
  const SaveFolder::Unsaved unsaved = GiveUpWithoutDescriptors(*saves);
  EXPECT_EQ(unsaved.lost, (std::set<std::string>{"coins", "stall"}));
  EXPECT_TRUE(unsaved.completedOnOpening.empty());
}

// A commit file of an earlier build names its files without digests, and carries out as it did: only the
// regular files that it staged. A link at a staged name that it covers would make the account of whatever
// the link leads to, and a FIFO would take the account's place empty. The folder stays shut, naming the path,
// and nothing moves until it is removed.
TEST_F(Saves, AStandingCommitWithoutDigestsMovesNothingWhileANonRegularFileStandsAtItsStagedName) {
  const TempDir outside;
  const std::string staged = dir.Path("accounts/12.json.tmp");
  const std::string theirs = R"({"gold":999999999})";
  const std::pair<const char*, std::function<void()>> planted[] = {
      {"bir baglanti", [&] { std::filesystem::create_symlink(outside.Path("12.json"), staged); }},
      {"bir FIFO", [&] { ASSERT_EQ(mkfifo(staged.c_str(), 0600), 0); }},
  };
  for (const auto& [kind, plant] : planted) {
    outside.Write("12.json", theirs);
    dir.Write("accounts/12.json", R"({"gold":12})");
    dir.Write("stalls.tmp", R"({"gold":1})");
    dir.Write("commit.pending", R"({"replace":["accounts/12.json","stalls"],"remove":[]})");
    plant();

    EXPECT_FALSE(Open()) << kind;
    EXPECT_EQ(failure, "kayitlarin gecici dosya yerinde kaldirilamayan 1 sey var, kaldirin: " + staged +
                           ": duzenli dosya degil, " + kind);
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::symlink_status(dir.Path("accounts/12.json"))));
    EXPECT_EQ(GoldIn("accounts/12.json"), 12) << kind;
    EXPECT_EQ(outside.Read("12.json"), theirs);
    EXPECT_TRUE(dir.Has("commit.pending")) << "what it binds is not lost";
    EXPECT_FALSE(dir.Has("stalls")) << "nothing of the commit is carried out";

    std::filesystem::remove(staged);
    EXPECT_TRUE(Open()) << failure;
    EXPECT_EQ(GoldIn("stalls"), 1);
    EXPECT_FALSE(dir.Has("commit.pending"));
    std::filesystem::remove(dir.Path("stalls"));
  }
}

// A commit is carried out only where it can be shown whole: each copy by the digest that the commit gives it,
// under its staged name or its second one, each file carried out only where it holds that digest. Gold moves
// from an account to a stall in one commit, which a crash leaves standing, before or after the account moved
// into place; then something takes the place of a staged copy, of both its names, or of the account itself.
// Every start carries out all of the commit or gives all of it up, named, or refuses, naming what to do; done
// as it says, with nothing but what an operator has, the account and the stall hold the gold that they held
// before between them.
TEST_F(Saves, AStandingCommitIsCarriedOutOnlyWhereEachCopyHasItsDigest) {
  constexpr int Total = 700;
  const TempDir outside;
  outside.Write("theirs", R"({"gold":999999})");
  // Each takes the place of whatever stands at the name, as a rename over it does.
  const auto away = [](const std::string& path) { std::filesystem::remove(path); };
  const auto fifo = [&](const std::string& path) { away(path), mkfifo(path.c_str(), 0600); };
  const auto link = [&](const std::string& path) {
    away(path), std::filesystem::create_symlink(outside.Path("theirs"), path);
  };
  const auto junk = [&](const std::string& path) { away(path), (void)WriteFile(path, R"({"gold":999999})"); };
  const auto folder = [&](const std::string& path) { away(path), std::filesystem::create_directories(path); };
  const auto full = [&](const std::string& path) { folder(path), (void)WriteFile(path + "/kept", "theirs"); };
  // The staged name and the second one both.
  const auto both = [&](std::function<void(const std::string&)> take) {
    return [&, take](const std::string& path) { away(path + ".tmp"), take(path); };
  };
  // The operator's, at the account's own name: written into the file as it stands, or as a new file.
  const std::string edited = R"({"gold":600,"x":1})";
  const auto editInPlace = [&](const std::string&) {
    ASSERT_FALSE(WriteFile(dir.Path("accounts/1"), edited));
  };
  const auto editAsNew = [&](const std::string&) {
    ASSERT_FALSE(WriteFile(dir.Path("edited"), edited));
    std::filesystem::rename(dir.Path("edited"), dir.Path("accounts/1"));
  };
  // What an operator does as a refusal says: removes what it names, or takes back an edit.
  const auto removeNamed = [](const std::string& staged) { std::filesystem::remove_all(staged); };
  const auto undoEdit = [&](const std::string&) {
    ASSERT_FALSE(WriteFile(dir.Path("accounts/1"), R"({"gold":600})"));
  };
  enum Outcome { AllNew, AllOld, Refused };
  const struct {
    const char* what;
    // How many of its files the commit moved into place before the crash, the account first.
    int moved;
    const char* at;
    std::function<void(const std::string& staged)> take;
    Outcome outcome;
    // What the first start says, in its refusal or else in the log.
    std::string says;
    int refusals;
    // Else what a refusal names is removed.
    std::function<void(const std::string& staged)> follow = nullptr;
  } cases[] = {
      {"a FIFO for the account's copy", 0, "accounts/1", fifo, AllNew, "gecici dosya silindi", 0},
      {"a link for the stall's copy", 0, "stalls", link, AllNew, "gecici dosya silindi", 0},
      {"the account's copy moved away", 0, "accounts/1", away, AllNew, "", 0},
      {"an empty folder for the stall's copy", 0, "stalls", folder, AllNew, "gecici dosya silindi", 0},
      {"a folder holding a file for the account's copy", 0, "accounts/1", full, AllNew,
       std::strerror(ENOTEMPTY), 1},
      {"junk for the stall's copy", 0, "stalls", junk, AllNew, "gecici dosya silindi", 0},
      {"a FIFO for the account's copy, and its second name gone", 0, "accounts/1", both(fifo), AllOld,
       "birakildi, dosyalarindan hicbiri yerine konmamisti", 0},
      {"the stall's copy and its second name moved away", 0, "stalls", both(away), AllOld,
       "yerinde bir sey yok", 0},
      {"junk for the stall's copy and its second name", 0, "stalls", both(junk), AllOld,
       "baglanan kopya degil, baska bir dosya", 0},
      {"junk where the account was moved from", 1, "accounts/1", junk, AllNew, "gecici dosya silindi", 0},
      {"a FIFO where the account was moved from", 1, "accounts/1", fifo, AllNew, "gecici dosya silindi", 0},
      {"the stall's copy moved away once the account moved", 1, "stalls", away, AllNew, "", 0},
      {"a FIFO for the stall's copy once the account moved", 1, "stalls", fifo, AllNew,
       "gecici dosya silindi", 0},
      {"the account edited as a new file once it moved", 1, "accounts/1", editAsNew, AllNew,
       "Saltmere: yarim kalan commit, ne oncekini ne bagladigini tasiyan dosyanin yerine kopyasini koydu: " +
           dir.Path("accounts/1") + ": sha256 ozeti " + ToHex(Sha256(edited)),
       0},
      {"the account edited in place once it moved", 1, "accounts/1", editInPlace, AllNew,
       "kopyasi bulunamayan 1 dosya var ve 1 dosyanin eskisi gibi durdugu gosterilemiyor, ne onceki ne de "
       "commit'in bagladigi icerigi tasiyor; her birini bu ikisinden birine dondurun (sha256sum gosterir), "
       "okunamiyorsa okunur kilin: " +
           dir.Path("accounts/1") + ": sha256 ozeti " + ToHex(Sha256(edited)) + "; onceki sha256 ozeti " +
           ToHex(Sha256(R"({"gold":700})")) + ", commit'in bagladigi sha256 ozeti " +
           ToHex(Sha256(R"({"gold":600})")),
       1, undoEdit},
      {"the stall's copy and its second name gone once the account moved", 1, "stalls", both(away), Refused,
       "kopyasi bulunamayan 1 dosya var ve oteki dosyalari yerine kondu; her birinin kopyasini gecici adina "
       "geri koyun, yerinde baska bir sey varsa kaldirin: " +
           dir.Path("stalls.tmp") + ": yerinde bir sey yok, kopyanin sha256 ozeti ",
       3},
      {"a FIFO for the stall's copy and its second name gone once the account moved", 1, "stalls", both(fifo),
       Refused, dir.Path("stalls.tmp") + ": duzenli dosya degil, bir FIFO, kopyanin sha256 ozeti ", 3},
  };
  for (const auto& [what, moved, at, take, outcome, says, refusals, follow] : cases) {
    SCOPED_TRACE(what);
    for (const char* stray : {"accounts/1.tmp", "accounts/1.tmp.tmp", "stalls.tmp", "stalls.tmp.tmp"})
      std::filesystem::remove_all(dir.Path(stray));
    dir.Write("accounts/1", R"({"gold":700})");
    dir.Write("stalls", R"({"gold":0})");
    std::filesystem::remove(dir.Path("commit.pending"));
    const BatchWriter::Changes donation{{"accounts/1", R"({"gold":600})"}, {"stalls", R"({"gold":100})"}};
    WriteAndDieOnceCommitted(donation, moved);
    const std::string staged = dir.Path(std::string(at) + ".tmp");
    EXPECT_EQ(dir.Read(std::string(at) + ".tmp.tmp"), *donation.at(at)) << "its second name holds the copy";
    take(staged);
    log.Clear();

    int refused = 0;
    std::unique_ptr<SaveFolder> saves;
    for (int start = 0; start < 3 && !(saves = Open()); ++start) {
      if (start == 0) {
        EXPECT_THAT(failure, testing::HasSubstr(says));
      }
      EXPECT_THAT(failure, testing::HasSubstr("kaldirin: ")) << "names what to do";
      if (!dir.Has("commit.pending")) {
        EXPECT_EQ(GoldIn("accounts/1") + GoldIn("stalls"), Total) << "nothing moved";
      }
      ++refused;
      (follow ? follow : removeNamed)(staged);
    }
    EXPECT_EQ(refused, refusals);
    if (refusals == 0 && !says.empty()) {
      EXPECT_TRUE(log.Has(says));
    }
    if (outcome == Refused) {
      EXPECT_FALSE(saves);
      EXPECT_EQ(GoldIn("accounts/1"), 600);
      EXPECT_EQ(GoldIn("stalls"), 0);
      EXPECT_TRUE(dir.Has("commit.pending")) << "what it binds is not lost";
      continue;
    }
    ASSERT_TRUE(saves) << failure;
    EXPECT_EQ(GoldIn("accounts/1"), outcome == AllNew ? 600 : 700);
    EXPECT_EQ(GoldIn("stalls"), outcome == AllNew ? 100 : 0);
    EXPECT_FALSE(dir.Has("commit.pending"));
    EXPECT_EQ(StagedCopies(), 0);
    EXPECT_EQ(outside.Read("theirs"), R"({"gold":999999})");
  }
}

// A start moves only the copy whose digest it took: what takes that copy's name between the look and the move
// refuses the start, naming it, with nothing moved, and the next start finds the copy under its second name.
TEST_F(Saves, AStartMovesOnlyTheCopyWhoseDigestItTook) {
  dir.Write("accounts/1", R"({"gold":700})");
  dir.Write("stalls", R"({"gold":0})");
  WriteAndDieOnceCommitted({{"accounts/1", R"({"gold":600})"}, {"stalls", R"({"gold":100})"}});
  bool swapped = false;
  EXPECT_FALSE(OpenActingBetweenSteps([&] {
    if (std::exchange(swapped, true)) return;
    ASSERT_FALSE(WriteFile(dir.Path("junk"), R"({"gold":999999})"));
    std::filesystem::rename(dir.Path("junk"), dir.Path("accounts/1.tmp"));
  }));
  EXPECT_EQ(failure, dir.Path("accounts/1.tmp") +
                         ": ozeti alindiktan sonra yerine baska bir sey kondu, hicbir sey tasinmadi; yeniden "
                         "baslatin");
  EXPECT_EQ(GoldIn("accounts/1"), 700);
  EXPECT_EQ(GoldIn("stalls"), 0);
  ASSERT_TRUE(Open()) << failure;
  EXPECT_EQ(GoldIn("accounts/1"), 600);
  EXPECT_EQ(GoldIn("stalls"), 100);
}

// A commit file that no writer of this folder wrote, or one that a rename cannot carry out, moves nothing and
// refuses the start, naming what to remove; once it is removed, the start goes on.
TEST_F(Saves, AStandingCommitThatCannotBeCarriedOutNamesWhatToRemove) {
  const auto plant = [&](std::string commit) { return [&, commit] { dir.Write("commit.pending", commit); }; };
  const auto folderAtRemoved = [&] {
    WriteAndDieOnceCommitted({{"accounts/1", "new"}, {"accounts/2", std::nullopt}});
    std::filesystem::remove(dir.Path("accounts/2"));
    dir.Write("accounts/2/kept", "theirs");
  };
  const struct {
    const char* what;
    std::function<void()> plant;
    std::string says;
    std::string removed;
  } cases[] = {
      {"digests for fewer names than it replaces",
       plant(R"({"replace":["accounts/1","stalls"],"remove":[],"sha256":[],"before":["",""]})"),
       dir.Path("commit.pending") +
           ": ozetleri adlarina uymuyor, bu sunucunun yazdigi bir commit dosyasi degil; kimin yazdigina bakin "
           "ve kaldirin: " +
           dir.Path("commit.pending"),
       "commit.pending"},
      {"a digest that is none",
       plant(R"({"replace":["accounts/1"],"remove":[],"sha256":["yeni"],"before":[""]})"),
       "ozetleri adlarina uymuyor", "commit.pending"},
      {"a folder where it removes a file", folderAtRemoved,
       "kaldirin: " + dir.Path("accounts/2") + ": commit'in sildigi dosyanin yerinde bir klasor",
       "accounts/2"},
  };
  for (const auto& [what, plantIt, says, removed] : cases) {
    SCOPED_TRACE(what);
    for (const char* name : {"accounts/1", "accounts/2"}) dir.Write(name, "old");
    plantIt();
    EXPECT_FALSE(Open());
    EXPECT_THAT(failure, testing::HasSubstr(says));
    EXPECT_EQ(dir.Read("accounts/1"), "old") << "nothing moved";
    std::filesystem::remove_all(dir.Path(removed));
    ASSERT_TRUE(Open()) << failure;
    EXPECT_FALSE(dir.Has("commit.pending"));
  }
  EXPECT_EQ(dir.Read("accounts/1"), "new");
}

// What stood at a name before a commit, the writer tells without reading it where that is a file that it
// moved into place itself: with every descriptor taken as the commit is staged, the commit still tells each
// file's digest, and the next start, finding a copy gone, shows every file unchanged and gives the commit up.
TEST_F(Saves, WhatTheWriterMovedIntoPlaceItTellsAsBeforeWithoutReadingIt) {
  for (const char* name : {"accounts/1", "stalls"}) dir.Write(name, "0");
  if (fork() == 0) {
    int steps = -1;
    rlimit limit{};
    std::vector<int> taken;
    BatchWriter writer(dir.Path(),
                       {.sync = false, .betweenSteps = [&] {
                          if (steps < 0) return;
                          // Once both files are staged, until the first is given its second name.
                          if (++steps == 2) {
                            getrlimit(RLIMIT_NOFILE, &limit);
                            const rlimit scarce{std::min<rlim_t>(limit.rlim_cur, 256), limit.rlim_max};
                            setrlimit(RLIMIT_NOFILE, &scarce);
                            for (int descriptor; (descriptor = dup(STDIN_FILENO)) >= 0;)
                              taken.push_back(descriptor);
                          } else if (steps == 3) {
                            for (const int descriptor : taken) close(descriptor);
                            setrlimit(RLIMIT_NOFILE, &limit);
                          }
                          if (PathExists(dir.Path("commit.pending"))) raise(SIGKILL);
                        }});
    if (writer.Write({{"accounts/1", "1"}, {"stalls", "1"}})) _exit(1);
    steps = 0;
    _exit(writer.Write({{"accounts/1", "2"}, {"stalls", "2"}}) ? 1 : 0);
  }
  int status = 0;
  wait(&status);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_THAT(dir.Read("commit.pending"), testing::Not(testing::HasSubstr(R"("?")")));
  for (const char* copy : {"stalls.tmp", "stalls.tmp.tmp"}) std::filesystem::remove(dir.Path(copy));
  ASSERT_TRUE(Open()) << failure;
  EXPECT_TRUE(log.Has("Saltmere: yarim kalan commit birakildi"));
  EXPECT_EQ(dir.Read("accounts/1") + "," + dir.Read("stalls"), "1,1");
}

// A file that the commit writes as it held it already tells nothing of how far the commit came: with the
// copy of another found nowhere, the commit is given up rather than refused. So is one whose removal finds
// nothing to remove.
TEST_F(Saves, AFileThatACommitLeavesAsItWasTellsNothingOfHowFarItCame) {
  dir.Write("accounts/1", "old");
  dir.Write("stalls", "same");
  WriteAndDieOnceCommitted({{"accounts/1", "new"}, {"accounts/2", std::nullopt}, {"stalls", "same"}});
  for (const char* copy : {"accounts/1.tmp", "accounts/1.tmp.tmp"}) std::filesystem::remove(dir.Path(copy));
  ASSERT_TRUE(Open()) << failure;
  EXPECT_TRUE(log.Has("Saltmere: yarim kalan commit birakildi"));
  EXPECT_EQ(dir.Read("accounts/1"), "old");
  EXPECT_EQ(dir.Read("stalls"), "same");

  // Where the file that it removes was there and is gone, the commit has changed something.
  dir.Write("accounts/2", "old");
  WriteAndDieOnceCommitted({{"accounts/1", "new"}, {"accounts/2", std::nullopt}});
  for (const char* copy : {"accounts/1.tmp", "accounts/1.tmp.tmp"}) std::filesystem::remove(dir.Path(copy));
  std::filesystem::remove(dir.Path("accounts/2"));
  EXPECT_FALSE(Open());
  EXPECT_THAT(failure, testing::HasSubstr(dir.Path("accounts/1.tmp") + ": yerinde bir sey yok"));
  dir.Write("accounts/1.tmp", "new");
  ASSERT_TRUE(Open()) << failure;
  EXPECT_EQ(dir.Read("accounts/1"), "new");
}

// At run time the writer knows what it staged: a link that takes a staged file's place once the commit
// binds is removed itself, named, and the file is staged again from what the writer holds, so the save lands.
// What the link leads to is neither read nor written, even where it holds the same.
TEST_F(Saves, ALinkAtAStagedNameOfARunningCommitIsRemovedNamedAndTheFileStagedAgain) {
  const TempDir outside;
  const std::string staged = dir.Path("accounts/12.json.tmp");
  bool planted = false;
  auto saves = OpenActingBetweenSteps([&] {
    if (planted || !PathExists(dir.Path("commit.pending"))) return;
    planted = true;
    outside.Write("copy", dir.Read("accounts/12.json.tmp"));
    std::filesystem::remove(staged);
    std::filesystem::create_symlink(outside.Path("copy"), staged);
  });
  Save(*saves, "accounts/12.json", 13);
  Save(*saves, "stalls", 1);
  EXPECT_TRUE(saves->Drain());
  EXPECT_TRUE(planted);
  EXPECT_TRUE(log.Has(
      "Saltmere: kaydin gecici dosyasinin yerindeki sey silindi (duzenli dosya degil, bir baglanti), dosya "
      "yeniden yaziliyor: " +
      staged));
  EXPECT_TRUE(
      std::filesystem::is_regular_file(std::filesystem::symlink_status(dir.Path("accounts/12.json"))));
  EXPECT_EQ(GoldIn("accounts/12.json"), 13);
  EXPECT_EQ(GoldIn("stalls"), 1);
  EXPECT_FALSE(PathExists(staged) || PathExists(dir.Path("commit.pending")));
  EXPECT_EQ(outside.Read("copy"), R"({"gold":13})");
}

// A commit that binds and cannot be carried out yet is carried out first, with what it bound, before anything
// newer of its files is staged: a link that has come to one of its staged names meanwhile is removed, named,
// and that file is staged again from what the writer holds, never with newer content.
TEST_F(Saves, ABoundCommitIsCarriedOutWithWhatItBoundBeforeANewerOneIsStaged) {
  const TempDir outside;
  outside.Write("precious", "theirs");
  const std::string obstacle = dir.Path("accounts/12.json/in-the-way");
  bool blocked = false;
  std::string whenNewerStaged;
  BatchWriter writer(dir.Path(), {.sync = false, .betweenSteps = [&] {
                                    if (!blocked && PathExists(dir.Path("commit.pending"))) {
                                      blocked = true;
                                      std::filesystem::create_directories(obstacle);
                                    }
                                    if (whenNewerStaged.empty() && dir.Read("accounts/12.json.tmp") == "14")
                                      whenNewerStaged =
                                          dir.Read("accounts/12.json") + "," + dir.Read("stalls");
                                  }});
  ASSERT_FALSE(writer.Replay());
  EXPECT_TRUE(writer.Write({{"accounts/12.json", "13"}, {"stalls", "1"}}));
  EXPECT_TRUE(writer.Bound());
  std::filesystem::remove(dir.Path("stalls.tmp"));
  std::filesystem::create_symlink(outside.Path("precious"), dir.Path("stalls.tmp"));

  const BatchWriter::Changes newer{{"accounts/12.json", "14"}, {"stalls", "2"}};
  EXPECT_TRUE(writer.Write(newer));
  EXPECT_FALSE(writer.Bound()) << "the newer changes wait for the commit before them";
  EXPECT_EQ(dir.Read("accounts/12.json.tmp"), "13");

  std::filesystem::remove_all(dir.Path("accounts/12.json"));
  EXPECT_FALSE(writer.Write(newer));
  EXPECT_EQ(whenNewerStaged, "13,1");
  EXPECT_EQ(dir.Read("accounts/12.json"), "14");
  EXPECT_EQ(dir.Read("stalls"), "2");
  EXPECT_EQ(outside.Read("precious"), "theirs");
  EXPECT_TRUE(log.Has(
      "Saltmere: kaydin gecici dosyasinin yerindeki sey silindi (duzenli dosya degil, bir baglanti), dosya "
      "yeniden yaziliyor: " +
      dir.Path("stalls.tmp")));
  EXPECT_EQ(StagedCopies(), 0);
}

// A commit that binds and then finds its staged copy of a file replaced, by a link or by nothing, stages that
// file again, from its second name where that still holds it; a crash at any step of that leaves the next
// opening all of the commit or none of it: carried out while the copy is whole under either name, which the
// second name makes sure of, and given up only where something took both. Nothing is ever taken for carried
// out while the others move, and the opening never waits for an operator.
TEST_F(Saves, AProcessKilledAtAnyStepOfStagingABoundFileAgainLeavesAllFilesOldOrAllNew) {
  const TempDir outside;
  outside.Write("theirs", "theirs");
  const struct {
    const char* what;
    bool link;
    bool second;
    std::set<std::string> outcomes;
    // Once the stall has moved into place, rather than as the commit stands, a link is moved into its place,
    // as one renamed over the staged name in that instant would be.
    bool intoPlace = false;
  } cases[] = {
      {"a link", true, false, {"new,,new"}},
      {"nothing", false, false, {"new,,new"}},
      {"a link, and nothing at the second name", true, true, {"old,old,old", "new,,new"}},
      {"nothing at either name", false, true, {"old,old,old", "new,,new"}},
      {"a link moved into the file's place", true, false, {"new,,new"}, true},
  };
  for (const auto& [what, link, second, outcomes, intoPlace] : cases) {
    std::set<std::string> seen;
    for (int step = 0, died = true; died; ++step) {
      for (const char* name : {"accounts/1", "accounts/2", "stalls"}) dir.Write(name, "old");
      if (fork() == 0) {
        int after = -1;
        bool moved = false;
        BatchWriter writer(dir.Path(),
                           {.sync = false, .betweenSteps = [&] {
                              if (intoPlace && after >= 0 && !moved && dir.Read("stalls") == "new") {
                                moved = true;
                                std::filesystem::create_symlink(outside.Path("theirs"), dir.Path("planted"));
                                std::filesystem::rename(dir.Path("planted"), dir.Path("stalls"));
                              }
                              if (after < 0) {
                                if (!PathExists(dir.Path("commit.pending"))) return;
                                if (!intoPlace) {
                                  std::filesystem::remove(dir.Path("stalls.tmp"));
                                  if (second) std::filesystem::remove(dir.Path("stalls.tmp.tmp"));
                                  if (link)
                                    std::filesystem::create_symlink(outside.Path("theirs"),
                                                                    dir.Path("stalls.tmp"));
                                }
                              }
                              if (++after == step) raise(SIGKILL);
                            }});
        _exit(writer.Write({{"accounts/1", "new"}, {"accounts/2", std::nullopt}, {"stalls", "new"}}) ? 1 : 0);
      }
      int status = 0;
      wait(&status);
      died = WIFSIGNALED(status);
      ASSERT_TRUE(Open()) << what << ", step " << step << ": " << failure;
      seen.insert(dir.Read("accounts/1") + "," + dir.Read("accounts/2") + "," + dir.Read("stalls"));
      EXPECT_EQ(StagedCopies(), 0) << what << ", step " << step;
      EXPECT_FALSE(PathExists(dir.Path("stalls.tmp.tmp"))) << what << ", step " << step;
      EXPECT_EQ(outside.Read("theirs"), "theirs") << what;
    }
    EXPECT_EQ(seen, outcomes) << what;
  }
}

// A bound file whose staged name something took is staged again from its second name, which writes nothing,
// so a full disk neither stops that nor, should the server give up there, leaves the copy anywhere but whole
// where the next start finds it. Where the second name is gone too, the file is written again: on a disk that
// takes only part of it that try fails, and the next stages it whole; what was cut short is never carried
// out in its place.
TEST_F(Saves, AFileStagedAgainOnAFullDiskIsNeverCarriedOutCutShort) {
  const TempDir outside;
  const std::string obstacle = dir.Path("accounts/12.json/in-the-way");
  const std::string whole = "the whole of the stall";
  // A file grown past the limit stops there, as on a full disk; the signal would end the test.
  const auto onAFullDisk = [](const std::function<Refusal()>& call) {
    constexpr rlim_t Room = 4;
    rlimit limit{};
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const sighandler_t before = signal(SIGXFSZ, SIG_IGN);
    const rlimit small{Room, limit.rlim_max};
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Refusal outcome = call();
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    signal(SIGXFSZ, before);
    return outcome;
  };
  for (const bool second : {true, false}) {
    SCOPED_TRACE(second ? "the second name holds the copy" : "neither name holds it");
    std::filesystem::remove_all(dir.Path("accounts"));
    std::filesystem::remove(dir.Path("stalls"));
    bool blocked = false;
    auto writer = std::make_unique<BatchWriter>(
        dir.Path(), BatchWriter::Options{.sync = false, .betweenSteps = [&] {
                                           if (blocked || !PathExists(dir.Path("commit.pending"))) return;
                                           blocked = true;
                                           std::filesystem::create_directories(obstacle);
                                         }});
    ASSERT_FALSE(writer->Replay());
    EXPECT_TRUE(writer->Write({{"accounts/12.json", "13"}, {"stalls", whole}}));
    ASSERT_TRUE(writer->Bound());
    std::filesystem::remove(dir.Path("stalls.tmp"));
    std::filesystem::create_symlink(outside.Path("stall"), dir.Path("stalls.tmp"));
    if (second) {
      // Still in the way: the server gives up with the commit held, and a start carries it out.
      EXPECT_THAT(onAFullDisk([&] { return writer->Finish(); }),
                  testing::Optional(testing::HasSubstr("accounts/12.json")));
      writer.reset();
      std::filesystem::remove_all(dir.Path("accounts/12.json"));
      ASSERT_FALSE(BatchWriter(dir.Path(), {.sync = false}).Replay());
    } else {
      std::filesystem::remove_all(dir.Path("accounts/12.json"));
      std::filesystem::remove(dir.Path("stalls.tmp.tmp"));
      EXPECT_THAT(onAFullDisk([&] { return writer->Finish(); }),
                  testing::Optional(testing::HasSubstr("stalls.tmp: ")));
      EXPECT_FALSE(dir.Has("stalls")) << "nothing cut short stands in its place";
      EXPECT_FALSE(writer->Finish());
    }
    EXPECT_EQ(dir.Read("stalls"), whole);
    EXPECT_EQ(dir.Read("accounts/12.json"), "13");
    EXPECT_FALSE(dir.Has("commit.pending"));
    EXPECT_FALSE(PathExists(outside.Path("stall")));
  }
}

// Once the folder is open only its writer binds, so what comes to stand at the commit file's name is nobody's
// commit: it is cleared, the link itself, named, and never carried out. What cannot be cleared fails the
// saves until it is gone, as a full disk does.
TEST_F(Saves, WhatIsPlantedAtTheCommitFilesNameWhileTheFolderIsOpenIsClearedAndNamed) {
  const TempDir outside;
  const std::string removal = R"({"replace":[],"remove":["stalls"]})";
  outside.Write("precious", removal);
  const std::string commit = dir.Path("commit.pending");
  const std::pair<const char*, std::function<void()>> planted[] = {
      {"duzenli dosya degil, bir baglanti",
       [&] { std::filesystem::create_symlink(outside.Path("precious"), commit); }},
      {"duzenli dosya degil, bir FIFO", [&] { ASSERT_EQ(mkfifo(commit.c_str(), 0600), 0); }},
      {"duzenli dosya degil, bir klasor", [&] { std::filesystem::create_directories(commit); }},
      {"duzenli bir dosya", [&] { dir.Write("commit.pending", removal); }},
  };
  const auto saves = Open();
  int gold = 0;
  for (const auto& [kind, plant] : planted) {
    plant();
    Save(*saves, "stalls", ++gold);
    Save(*saves, "accounts/1", gold);
    EXPECT_TRUE(saves->Drain()) << kind;
    EXPECT_TRUE(log.Has(
        fmt::format("Saltmere: kayitlarin baglamadigi bir commit dosyasi silindi ({}): {}", kind, commit)))
        << kind;
    EXPECT_EQ(GoldIn("stalls"), gold) << kind;
    EXPECT_FALSE(PathExists(commit)) << kind;
  }
  EXPECT_EQ(outside.Read("precious"), removal);

  dir.Write("commit.pending/kept", "theirs");
  Save(*saves, "stalls", 10);
  Save(*saves, "accounts/1", 10);
  EXPECT_FALSE(saves->Drain());
  EXPECT_TRUE(log.Has(fmt::format("commit.pending: {}; klasor ", std::strerror(ENOTEMPTY))));
  EXPECT_EQ(dir.Read("commit.pending/kept"), "theirs");
  std::filesystem::remove_all(commit);
  EXPECT_TRUE(saves->Drain());
  EXPECT_EQ(GoldIn("stalls"), 10);
}

// The system reads a name up to its first NUL, so a commit name that holds one would be checked as one name
// and carried out as another: a name with any control character is refused as one beyond the folder is.
TEST_F(Saves, AStandingCommitThatNamesAFileWithAControlCharacterMovesAndRemovesNothing) {
  dir.Write("accounts/12.json", "kept");
  dir.Write("stalls.tmp", "staged");
  const std::pair<const char*, const char*> names[] = {
      {R"({"replace":[],"remove":["accounts/12.json\u0000.bak"]})", R"(accounts/12.json\u0000.bak)"},
      {R"({"replace":["stalls\u0000x"],"remove":[]})", R"(stalls\u0000x)"},
      {R"({"replace":[],"remove":["accounts/12.json\n"]})", R"(accounts/12.json\u000a)"},
      {R"({"replace":[],"remove":["accounts/12.json\u007f"]})", R"(accounts/12.json\u007f)"},
  };
  for (const auto& [standing, shown] : names) {
    dir.Write("commit.pending", standing);
    EXPECT_FALSE(Open()) << shown;
    EXPECT_EQ(failure, dir.Path("commit.pending") + ": denetim karakteri olan bir ad: " + shown);
  }
  EXPECT_EQ(dir.Read("accounts/12.json"), "kept");
  EXPECT_EQ(dir.Read("stalls.tmp"), "staged");
  EXPECT_FALSE(dir.Has("stalls"));
}

// Nothing at a name may hold the writer: a FIFO, or a link to one, is refused unopened, and one renamed over
// a staged file between its write and its sync is cleared, named, and the file staged again. A call that
// waits anyway is let go by opening the FIFO's other end under a second name.
TEST_F(Saves, NoSyncWaitsOnAFifoAtTheNameThatItSyncs) {
  const std::string fifo = dir.Path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const auto waits = [&](const std::function<void()>& call) {
    auto done = std::async(std::launch::async, call);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return false;
    close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    done.wait();
    return true;
  };
  std::filesystem::create_symlink(fifo, dir.Path("to-fifo"));
  for (const char* name : {"fifo", "to-fifo"}) {
    Refusal synced;
    EXPECT_FALSE(waits([&] { synced = SyncToDisk(dir.Path(name)); })) << name;
    EXPECT_TRUE(synced) << name;
  }
  std::filesystem::create_directories(dir.Path("folder"));
  std::filesystem::create_symlink(dir.Path("folder"), dir.Path("to-folder"));
  EXPECT_EQ(SyncToDisk(dir.Path("to-folder")), std::nullopt) << "a save folder may be a link";

  const std::string staged = dir.Path("saves/stalls.tmp");
  bool planted = false;
  auto saves = SaveFolder::Open(dir.Path("saves"), failure,
                                {.betweenSteps =
                                     [&] {
                                       if (planted || !PathExists(staged)) return;
                                       planted = true;
                                       const std::string other = dir.Path("saves/other");
                                       ASSERT_EQ(link(fifo.c_str(), other.c_str()), 0);
                                       std::filesystem::rename(other, staged);
                                     },
                                 .savedNames = {"stalls"}});
  ASSERT_TRUE(saves) << failure;
  Save(*saves, "stalls", 4);
  bool landed = false;
  EXPECT_FALSE(waits([&] { landed = saves->Drain(); }));
  EXPECT_TRUE(planted);
  EXPECT_TRUE(landed);
  EXPECT_EQ(GoldIn("saves/stalls"), 4);
  EXPECT_TRUE(
      log.Has("Saltmere: kaydin gecici dosyasinin yerindeki sey silindi (duzenli dosya degil, bir FIFO), "
              "dosya yeniden yaziliyor: " +
              staged));
}

// A folder of the saved names that is no folder would fail every save of its files: the folder does not
// open, and names it. A link to a folder is one, as onto a larger disk, and a missing one is made.
TEST_F(Saves, AFolderOfTheSavedNamesThatIsNoFolderKeepsTheFolderShutNamed) {
  const TempDir outside;
  outside.Write("file", "theirs");
  const struct {
    const char* name;
    std::function<void(const std::string& path)> plant;
    const char* says;
  } cases[] = {
      {"accounts", [](const std::string& path) { ASSERT_TRUE(WriteFile(path, "x") == std::nullopt); },
       "klasor degil, bir dosya"},
      {"accounts", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
       "klasor degil, bir FIFO"},
      {"accounts",
       [&](const std::string& path) { std::filesystem::create_symlink(outside.Path("file"), path); },
       "klasor degil, bir baglanti ve ardinda bir dosya"},
      {"accounts",
       [&](const std::string& path) { std::filesystem::create_symlink(outside.Path("none"), path); },
       "klasor degil, hicbir yere varmayan bir baglanti"},
      {"chat", [](const std::string& path) { ASSERT_TRUE(WriteFile(path, "x") == std::nullopt); },
       "klasor degil, bir dosya"},
  };
  const auto open = [&] {
    return SaveFolder::Open(
        dir.Path(), failure,
        {.sync = false, .savedNames = {"accounts/*.json", "chat/private.json", "stalls"}});
  };
  for (const auto& [name, plant, says] : cases) {
    plant(dir.Path(name));
    EXPECT_FALSE(open()) << name << ": " << says;
    EXPECT_EQ(failure, fmt::format("kayitlarin klasorunun yerinde baska bir sey var, kaldirin: {}: {}",
                                   dir.Path(name), says));
    std::filesystem::remove_all(dir.Path(name));
    EXPECT_TRUE(open()) << failure;
    for (const char* made : {"accounts", "chat"}) std::filesystem::remove_all(dir.Path(made));
  }
  EXPECT_EQ(outside.Read("file"), "theirs");
  std::filesystem::remove_all(dir.Path("accounts"));
  std::filesystem::create_directories(outside.Path("larger"));
  std::filesystem::create_symlink(outside.Path("larger"), dir.Path("accounts"));
  EXPECT_TRUE(open()) << failure;
  EXPECT_TRUE(IsFolder(dir.Path("chat")));
}

// The commit's own staged copy is cleared and then written only as a new file: a link that comes to stand at
// its name in between fails the save, is removed itself, and the save lands at its next try.
TEST_F(Saves, TheCommitIsNeverWrittenThroughALinkThatComesAfterItsStagedNameIsCleared) {
  const TempDir outside;
  outside.Write("precious", "theirs");
  const std::string staged = dir.Path("commit.pending.tmp");
  bool planted = false;
  auto saves = OpenActingBetweenSteps([&] {
    if (planted || PathExists(staged)) return;
    planted = true;
    std::filesystem::create_symlink(outside.Path("precious"), staged);
  });
  dir.Write("commit.pending.tmp", "left behind");
  Save(*saves, "accounts/1", 5);
  Save(*saves, "stalls", 6);
  EXPECT_FALSE(saves->Drain());
  EXPECT_TRUE(planted);
  EXPECT_TRUE(log.Has(fmt::format("commit.pending.tmp: {}; klasor ", std::strerror(EEXIST))));
  EXPECT_EQ(outside.Read("precious"), "theirs");
  EXPECT_FALSE(PathExists(staged)) << "the link itself gives way, never what it leads to";

  EXPECT_TRUE(saves->Drain());
  EXPECT_EQ(GoldIn("accounts/1"), 5);
  EXPECT_EQ(GoldIn("stalls"), 6);
  EXPECT_EQ(outside.Read("precious"), "theirs");
}

// Every descriptor below the limit is taken, as by a crowd of connections, until they come back.
TEST_F(Saves, ASaveThatFindsNoDescriptorIsRetriedOnceTheyComeBack) {
  const auto saves = Open();
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  const rlimit scarce{std::min<rlim_t>(limit.rlim_cur, 256), limit.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &scarce), 0);
  // Queued first: a sanitizer's checks of the fixture's calls need a descriptor of their own.
  Save(*saves, "purse", 7);
  std::vector<int> taken;
  for (int descriptor; (descriptor = dup(STDIN_FILENO)) >= 0;) taken.push_back(descriptor);
  saves->EndFrame(0);
  saves->Settle();
  saves->EndFrame(1);
  for (const int descriptor : taken) close(descriptor);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
  EXPECT_TRUE(
      log.Has("Saltmere: kayit yazilamadi, bekleyen 1 dosya (purse): purse.tmp: Too many open files"));
  EXPECT_FALSE(dir.Has("purse"));

  saves->EndFrame(SaveFolder::RetryDelay + 1);
  saves->Settle();
  saves->EndFrame(SaveFolder::RetryDelay + 2);
  EXPECT_EQ(GoldIn("purse"), 7);
  EXPECT_TRUE(log.Has("Saltmere: bekleyen 1 dosya kaydedildi."));
}

TEST_F(Saves, AnUnreadableStoreIsKeptBesideTheNewOne) {
  dir.Write("purse.json", "{\"gold\":12,");
  {
    const auto saves = Open();
    StoreFile<Purse> purse(*saves, {"purse.json", JsonStyle::Compact, "unreadable: ", "unwritable: "});
    purse->gold = 3;
    purse.SaveNow();
  }
  EXPECT_TRUE(log.Has("unreadable: "));
  EXPECT_EQ(GoldIn("purse.json"), 3);
  const std::string kept = ListFiles(dir.Path(), "").at(1);
  EXPECT_TRUE(kept.starts_with("purse.json.bad-"));
  EXPECT_EQ(dir.Read(kept), "{\"gold\":12,");
}

TEST_F(Saves, OnlyOneServerHoldsAFolder) {
  auto first = Open();
  EXPECT_FALSE(Open());
  EXPECT_EQ(failure, "baska bir sunucu kullaniyor");
  first.reset();
  EXPECT_TRUE(Open());
}

// The lock is only held, never written: what stands at its name is neither emptied nor followed, a file
// linked from elsewhere included, and what is no regular file keeps the folder shut, named.
// A commit file names files within the folder alone: one that names a path beyond it moves and removes
// nothing there, and keeps the folder shut.
TEST_F(Saves, AStandingCommitThatNamesAPathBeyondTheFolderIsCarriedOutNowhere) {
  dir.Write("outside.json", "theirs");
  dir.Write("outside.json.tmp", "planted");
  for (const char* name : {"../outside.json", "/etc/passwd", "accounts/../../outside.json", ""}) {
    dir.Write("saves/commit.pending", fmt::format(R"({{"replace":["{}"],"remove":[]}})", name));
    EXPECT_FALSE(SaveFolder::Open(dir.Path("saves"), failure, {.sync = false})) << name;
    EXPECT_EQ(failure, dir.Path("saves/commit.pending") + ": klasorun disinda bir ad: " + name);
  }
  EXPECT_EQ(dir.Read("outside.json"), "theirs");
  EXPECT_EQ(dir.Read("outside.json.tmp"), "planted");
}

// What is no regular file at the lock's name is no server's lock: it is cleared as a staged name is, the link
// itself, and only what cannot be cleared keeps the folder shut. A regular file is opened as it stands.
TEST_F(Saves, TheLockEmptiesNothingAndClearsWhatIsNoRegularFileThere) {
  const TempDir outside;
  const std::string account = R"({"gold":70})";
  outside.Write("7.json", account);
  const std::string lock = dir.Path("server.lock");
  const std::pair<const char*, std::function<void()>> planted[] = {
      {"bir baglanti", [&] { std::filesystem::create_symlink(outside.Path("7.json"), lock); }},
      {"bir FIFO", [&] { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }},
      {"bir klasor", [&] { std::filesystem::create_directories(lock); }},
  };
  for (const auto& [kind, plant] : planted) {
    plant();
    const LogCapture log;
    EXPECT_TRUE(Open()) << kind << ": " << failure;
    EXPECT_TRUE(log.Has(
        fmt::format("kilit dosyasinin yerindeki sey silindi (duzenli dosya degil, {}): {}", kind, lock)))
        << kind;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(lock))) << kind;
    std::filesystem::remove(lock);
  }
  EXPECT_EQ(outside.Read("7.json"), account);

  std::filesystem::create_directories(lock + "/inside");
  EXPECT_FALSE(Open());
  EXPECT_THAT(failure, testing::StartsWith("kilit dosyasinin yerinde baska bir sey var, kaldirin: " + lock +
                                           ": duzenli dosya degil, bir klasor: "));
  std::filesystem::remove_all(lock);

  std::filesystem::create_hard_link(outside.Path("7.json"), lock);
  EXPECT_TRUE(Open()) << failure;
  EXPECT_EQ(outside.Read("7.json"), account);
}

}  // namespace
}  // namespace saltmere
