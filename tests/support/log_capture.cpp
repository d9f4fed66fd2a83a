/*
 * Takes over the log's sink while the object lives, gathers the lines under a mutex that counting
 * and clearing share, and puts the former sink back at the end.
 */
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "platform/core/text.h"

namespace saltmere {

// The mutex and the lines are declared before `previous`, whose initializer installs the sink that
// uses them.
LogCapture::LogCapture()
    : previous(Log::Redirect([this](Log::Level, std::string_view line) {
        const std::lock_guard lock(mutex);
        lines.emplace_back(line);
      })) {}

LogCapture::~LogCapture() {
  Log::Redirect(std::move(previous));
  if (!testing::Test::HasFailure()) return;
  for (const std::string& line : lines) std::cerr << "log: " << line << '\n';
}

int LogCapture::CountOf(std::string_view text) const {
  const std::lock_guard lock(mutex);
  return static_cast<int>(
      std::ranges::count_if(lines, [&](const auto& line) { return Contains(line, text); }));
}

void LogCapture::Clear() {
  const std::lock_guard lock(mutex);
  lines.clear();
}

}  // namespace saltmere
