#include "platform/core/log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace saltmere {
namespace {

// More than a stalled reader's pipe and the lines that may wait for it hold together.
constexpr int Lines = 20'000;
// A frame's whole budget, and far more than the lines take to format.
constexpr std::chrono::milliseconds Budget{500};

// Standard error is a pipe that its reader stops reading, as a terminal's session that is frozen, and then
// one whose reader is gone, as a terminal that hung up.
TEST(Log, AStandardErrorThatStallsOrIsGoneNeitherHoldsUpNorEndsTheOneThatLogs) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  fcntl(ends[1], F_SETPIPE_SZ, 4096);
  const int kept = dup(STDERR_FILENO);
  dup2(ends[1], STDERR_FILENO);
  close(ends[1]);

  const auto logMany = [] {
    const auto start = std::chrono::steady_clock::now();
    for (int line = 0; line < Lines; ++line) Log::Info("Saltmere: satir {} {}", line, std::string(100, 'x'));
    return std::chrono::steady_clock::now() - start;
  };
  const auto stalled = logMany();
  close(ends[0]);
  const auto gone = logMany();
  Log::Flush();

  dup2(kept, STDERR_FILENO);
  close(kept);
  EXPECT_LT(stalled, Budget);
  EXPECT_LT(gone, Budget);
  Log::Info("Saltmere: standart hata yerinde");
  Log::Flush();
}

}  // namespace
}  // namespace saltmere
