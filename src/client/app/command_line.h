// The program's flags.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/refusal.h"

namespace saltmere {

struct CommandLine {
  static const char* Usage();

  // Says what is wrong with the arguments, if anything. The program's own name is not among them.
  [[nodiscard]] Refusal Parse(const std::vector<std::string>& arguments);

  bool server = false;
  bool dev = false;
  bool phone = false;
  bool help = false;
  // Empty when not given.
  std::optional<int> port;
  std::optional<int> netThreads;
  std::optional<int> maxUnsentMiB;
  std::string saveDir;
  std::string bind;
  std::string address;
  std::string fingerprint;
};

}  // namespace saltmere
