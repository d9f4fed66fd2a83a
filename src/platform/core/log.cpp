#include "platform/core/log.h"

#include <poll.h>
#include <signal.h>
#include <spdlog/pattern_formatter.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <utility>

namespace saltmere::Log {
namespace {

// What may wait for a standard error that takes nothing; lines beyond it are counted instead, as are those
// that a write failed to carry.
constexpr size_t MaxWaitingBytes = 1 << 20;
// How long the end of the program waits for the last lines to be written.
constexpr std::chrono::seconds EndPatience{2};
// How long a write to a standard error that another program made non-blocking waits for room at a time.
constexpr int RoomPollMs = 1000;

// Writes the whole text, unless standard error is gone: a terminal that hung up, a pipe that nobody reads.
// Gives how many lines, whole or in part, it could not write.
size_t WriteAll(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
    if (written > 0) {
      text.remove_prefix(written);
    } else if (written < 0 && errno == EAGAIN) {
      pollfd room{.fd = STDERR_FILENO, .events = POLLOUT, .revents = 0};
      poll(&room, 1, RoomPollMs);
    } else if (written == 0 || errno != EINTR) {
      return std::count(text.begin(), text.end(), '\n') + (text.ends_with('\n') ? 0 : 1);
    }
  }
  return 0;
}

// Standard error is written on a thread of its own, so that a terminal that is gone, or a reader that stops
// reading, fails or stalls that thread and never the one that logs.
class StandardError {
 public:
  StandardError() : formatter("%Y-%m-%d %H:%M:%S.%e %L %v") {
    std::thread(&StandardError::Run, this).detach();
  }

  void Push(spdlog::level::level_enum level, std::string_view line) {
    spdlog::memory_buf_t text;
    const std::lock_guard guard(mutex);
    if (waiting.size() + line.size() > MaxWaitingBytes) {
      ++dropped;
      return;
    }
    if (dropped > 0) {
      const std::string notice =
          fmt::format("Saltmere: gunluk yazilamadigi icin {} satir atlandi", std::exchange(dropped, 0));
      formatter.format(spdlog::details::log_msg("", spdlog::level::warn, notice), text);
    }
    formatter.format(spdlog::details::log_msg("", level, spdlog::string_view_t(line.data(), line.size())),
                     text);
    waiting.append(text.data(), text.size());
    changed.notify_all();
  }

  void Flush(std::chrono::steady_clock::duration patience) {
    std::unique_lock guard(mutex);
    changed.wait_for(guard, patience, [&] { return waiting.empty() && !writing; });
  }

 private:
  void Run() {
    // Signals are for the threads that answer them.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    std::unique_lock guard(mutex);
    for (;;) {
      changed.wait(guard, [&] { return !waiting.empty(); });
      const std::string text = std::exchange(waiting, {});
      writing = true;
      guard.unlock();
      const size_t lost = WriteAll(text);
      guard.lock();
      dropped += lost;
      writing = false;
      changed.notify_all();
    }
  }

  std::mutex mutex;  // Guards all below.
  spdlog::pattern_formatter formatter;
  std::condition_variable changed;
  std::string waiting;
  size_t dropped = 0;
  bool writing = false;
};

struct Output {
  std::mutex mutex;
  Sink redirected;
  StandardError standardError;
};

// Never destroyed: its thread may be stuck in a write when the program ends.
Output& TheOutput() {
  static Output* const output = [] {
    auto* made = new Output;
    std::atexit([] { Flush(); });
    return made;
  }();
  return *output;
}

}  // namespace

void Write(Level level, fmt::string_view format, fmt::format_args arguments) {
  std::string line = fmt::vformat(format, arguments);
  // Text from a player must not forge a line of its own.
  std::replace_if(
      line.begin(), line.end(), [](unsigned char byte) { return byte < ' '; }, ' ');

  Output& output = TheOutput();
  const std::lock_guard lock(output.mutex);
  if (output.redirected) return output.redirected(level, line);
  constexpr spdlog::level::level_enum Levels[] = {spdlog::level::info, spdlog::level::warn,
                                                  spdlog::level::err};
  output.standardError.Push(Levels[static_cast<int>(level)], line);
}

Sink Redirect(Sink sink) {
  Output& output = TheOutput();
  const std::lock_guard lock(output.mutex);
  return std::exchange(output.redirected, std::move(sink));
}

void Flush() { TheOutput().standardError.Flush(EndPatience); }

}  // namespace saltmere::Log
