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
    EXPECT_EQ(dir.Read("outside"), "precious") << c.name;
    if (c.written) {
      EXPECT_EQ(dir.Read(std::string("files/") + c.name), "new") << c.name;
      EXPECT_FALSE(PathExists(path + ".tmp")) << c.name;
    }
  }
}

}  // namespace
}  // namespace saltmere
