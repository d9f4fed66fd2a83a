#include "platform/core/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include "support/temp_dir.h"

namespace saltmere {
namespace {

// No write waits on a FIFO at its path, and ReplaceFile writes its staged copy through nothing that stands at
// its name: it clears that, the link itself and never what it leads to. A call that waits anyway is let go
// by opening the FIFO's other end.
TEST(Files, NoWriteWaitsOnAFifoNorReplacesThroughALinkAtItsStagedName) {
  const TempDir dir;
  dir.Write("outside", "precious");
  const struct {
    const char* name;
    std::function<void(const std::string& path)> plant;
    std::function<Refusal(const std::string& path)> write;
    bool written;
  } cases[] = {
      {"a FIFO at a file", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
       [](const std::string& path) { return WriteFile(path, "new"); }, false},
      {"a FIFO at a staged copy",
       [](const std::string& path) { ASSERT_EQ(mkfifo((path + ".tmp").c_str(), 0600), 0); },
       [](const std::string& path) { return ReplaceFile(path, "new"); }, true},
      {"a link at a staged copy",
       [&](const std::string& path) { std::filesystem::create_symlink(dir.Path("outside"), path + ".tmp"); },
       [](const std::string& path) { return ReplaceFile(path, "new"); }, true},
      {"a link at a file that is replaced",
       [&](const std::string& path) { std::filesystem::create_symlink(dir.Path("outside"), path); },
       [](const std::string& path) { return ReplaceFile(path, "new"); }, true},
      {"a link at a file that is written",
       [&](const std::string& path) { std::filesystem::create_symlink(dir.Path("outside"), path); },
       [](const std::string& path) { return WriteFile(path, "new"); }, false},
      {"a link at a file that is appended to",
       [&](const std::string& path) { std::filesystem::create_symlink(dir.Path("outside"), path); },
       [](const std::string& path) { return AppendToFile(path, "new"); }, false},
      {"a link to nothing at a file that is written",
       [&](const std::string& path) { std::filesystem::create_symlink(dir.Path("nowhere"), path); },
       [](const std::string& path) { return WriteFile(path, "new"); }, false},
  };
  for (const auto& c : cases) {
    const std::string path = dir.Path(std::string("files/") + c.name);
    std::filesystem::create_directories(dir.Path("files"));
    c.plant(path);
    const std::string fifo = PathExists(path + ".tmp") ? path + ".tmp" : path;
    Refusal failure;
    auto done = std::async(std::launch::async, [&] { failure = c.write(path); });
    if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << c.name << ": waits";
      const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      done.wait();
      close(reader);
    }
    EXPECT_EQ(failure == std::nullopt, c.written) << c.name << ": " << failure.value_or("");
    if (!c.written && std::filesystem::is_symlink(path)) {
      EXPECT_EQ(failure, "duzenli dosya degil, bir baglanti") << c.name;
    }
    EXPECT_EQ(dir.Read("outside"), "precious") << c.name;
    EXPECT_FALSE(PathExists(dir.Path("nowhere"))) << c.name << ": nothing is made where a link leads";
    if (c.written) {
      EXPECT_EQ(dir.Read(std::string("files/") + c.name), "new") << c.name;
      EXPECT_FALSE(PathExists(path + ".tmp")) << c.name;
    }
  }
}

// The operator's own file may be a link to where the operator wants it, and is appended to there.
TEST(Files, AnAppendToTheOperatorsFileGoesThroughALink) {
  const TempDir dir;
  dir.Write("kept/out.log", "old\n");
  std::filesystem::create_symlink(dir.Path("kept/out.log"), dir.Path("out.log"));
  EXPECT_EQ(AppendToOperatorFile(dir.Path("out.log"), "new\n"), std::nullopt);
  EXPECT_EQ(dir.Read("kept/out.log"), "old\nnew\n");
}

// A save file is read only as a regular file at its own name, and never past its bound: what is no regular
// file, a link to one or to a device among them, is named and never opened, and a file that holds more than
// the bound, which a sparse one of any length does at no cost, is refused without being read. The operator's
// link is followed, and one that leads nowhere is named rather than taken for no file.
TEST(Files, ASaveFileIsReadOnlyAsARegularFileWithinItsBound) {
  const TempDir dir;
  constexpr uint64_t Bound = 1000;
  dir.Write("full", std::string(Bound, 'x'));
  dir.Write("over", std::string(Bound + 1, 'x'));
  dir.Write("sparse", "");
  ASSERT_EQ(truncate(dir.Path("sparse").c_str(), off_t{1} << 32), 0);
  std::filesystem::create_symlink("/dev/zero", dir.Path("zero"));
  std::filesystem::create_symlink(dir.Path("full"), dir.Path("linked"));
  std::filesystem::create_symlink(dir.Path("nowhere"), dir.Path("dangling"));
  std::filesystem::create_directory(dir.Path("folder"));
  ASSERT_EQ(mkfifo(dir.Path("fifo").c_str(), 0600), 0);
  const struct {
    std::string path;
    std::optional<std::string> saved;
    std::optional<std::string> operators;
  } cases[] = {
      {dir.Path("full"), std::string(Bound, 'x'), std::string(Bound, 'x')},
      {dir.Path("missing"), std::nullopt, std::nullopt},
      {dir.Path("over"), "dosya cok buyuk, en fazla 1000 bayt okunur",
       "dosya cok buyuk, en fazla 1000 bayt okunur"},
      {dir.Path("sparse"), "dosya cok buyuk, en fazla 1000 bayt okunur",
       "dosya cok buyuk, en fazla 1000 bayt okunur"},
      {dir.Path("zero"), "duzenli dosya degil, bir baglanti", "duzenli dosya degil, bir aygit"},
      {"/dev/zero", "duzenli dosya degil, bir aygit", "duzenli dosya degil, bir aygit"},
      {dir.Path("linked"), "duzenli dosya degil, bir baglanti", std::string(Bound, 'x')},
      {dir.Path("dangling"), "duzenli dosya degil, bir baglanti", "bir baglanti, gosterdigi yerde dosya yok"},
      {dir.Path("folder"), "duzenli dosya degil, bir klasor", "duzenli dosya degil, bir klasor"},
      {dir.Path("fifo"), "duzenli dosya degil, bir FIFO", "duzenli dosya degil, bir FIFO"},
  };
  // A read or a refusal, as one text.
  const auto outcome = [](const Refusal& failure, const std::optional<std::string>& content) {
    EXPECT_FALSE(failure && content) << "a refusal gives no content";
    return failure ? failure : content;
  };
  for (const auto& [path, saved, operators] : cases) {
    std::optional<std::string> content = "stale";
    Refusal failure = ReadRegularFileIfThere(path, content, Bound);
    EXPECT_EQ(outcome(failure, content), saved) << path;
    content = "stale";
    failure = ReadOperatorFileIfThere(path, content, Bound);
    EXPECT_EQ(outcome(failure, content), operators) << path << ", the operator's";
  }
}

}  // namespace
}  // namespace saltmere
