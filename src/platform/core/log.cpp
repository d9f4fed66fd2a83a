#include "platform/core/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace saltmere::Log {
namespace {

struct Output {
  std::mutex mutex;
  Sink redirected;
  spdlog::logger standardError{"", std::make_shared<spdlog::sinks::stderr_sink_st>()};

  Output() { standardError.set_pattern("%Y-%m-%d %H:%M:%S.%e %L %v"); }
};

Output& TheOutput() {
  static Output output;
  return output;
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
  output.standardError.log(Levels[static_cast<int>(level)], spdlog::string_view_t(line));
}

Sink Redirect(Sink sink) {
  Output& output = TheOutput();
  const std::lock_guard lock(output.mutex);
  return std::exchange(output.redirected, std::move(sink));
}

}  // namespace saltmere::Log
