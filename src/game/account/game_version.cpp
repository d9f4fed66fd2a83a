/*
 * Reads the build number from its asset and formats it for display.
 */
#include "game/account/game_version.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/core/files.h"
#include "platform/core/text.h"

namespace saltmere::GameVersion {
namespace {

constexpr const char* ResourceName = "game_version.txt";

}  // namespace

int Current() {
  // Read on the first call only; a changed file counts after a restart.
  static const int cached = ParseInt(ReadFile(AssetPath(ResourceName)).value_or("")).value_or(0);
  return cached;
}

std::string Format(int version) {
  const int shown = std::max(version, 0);
  // Two digits keep 105, "1.05", apart from 150, "1.50".
  return fmt::format("{}.{:02}", shown / 100, shown % 100);
}

std::string Text(int version) { return "Sürüm " + Format(version); }

}  // namespace saltmere::GameVersion
