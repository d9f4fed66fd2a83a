// Prints the manifest of a game folder: make_manifest BUILD-NUMBER FOLDER
#include <fmt/core.h>

#include "client/login/update/manifest.h"
#include "platform/core/text.h"

int main(int count, char** arguments) {
  using namespace saltmere;
  const auto version = count == 3 ? ParseInt(arguments[1]) : std::nullopt;
  if (!version) {
    fmt::print(stderr, "usage: make_manifest BUILD-NUMBER FOLDER\n");
    return 2;
  }
  fmt::print("{}", FormatManifest({*version, ScanDir(arguments[2])}));
  return 0;
}
