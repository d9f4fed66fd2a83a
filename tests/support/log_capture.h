// Collects the log while it exists, and prints it when the test has failed.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace saltmere {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();

  // Of the lines that contain the text.
  int CountOf(std::string_view text) const;
  bool Has(std::string_view text) const { return CountOf(text) > 0; }
  void Clear();

 private:
  mutable std::mutex mutex;
  std::vector<std::string> lines;
  Log::Sink previous;
};

}  // namespace saltmere
