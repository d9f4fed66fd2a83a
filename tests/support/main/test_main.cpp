// The main of every test program: the framework's own, and a line for ./run with the reason of each skip.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// What begins the line; no line of the game's log begins so, as each begins with its date.
constexpr std::string_view Marker = "Skipped because:";

// The reason on one line, of at most PIPE_BUF bytes with its line break, cut between characters.
std::string SkipLine(std::string_view reason) {
  std::string line(Marker);
  line += ' ';
  for (const unsigned char byte : reason) line += byte < ' ' ? ' ' : static_cast<char>(byte);
  while (line.back() == ' ') line.pop_back();
  if (line.size() >= PIPE_BUF) {
    size_t cut = PIPE_BUF - 1;
    while ((static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    line.resize(cut);
  }
  return line + '\n';
}

// The game logs from a thread of its own, so its lines may land amid the framework's. A write to a pipe of
// at most PIPE_BUF bytes is never split by another's, so the marked line stays whole, one reason alone.
class SkipReasons : public testing::EmptyTestEventListener {
  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (!result.skipped()) return;
    const std::string line = SkipLine(result.message());
    std::fflush(stdout);
    std::string_view left = line;
    while (!left.empty()) {
      const ssize_t written = write(STDOUT_FILENO, left.data(), left.size());
      if (written > 0) {
        left.remove_prefix(written);
      } else if (written == 0 || errno != EINTR) {
        return;
      }
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new SkipReasons);
  return RUN_ALL_TESTS();
}
