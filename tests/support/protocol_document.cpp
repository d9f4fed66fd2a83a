/*
 * Reads docs/protocol.md afresh on each call and compares the text between two markers with what a
 * test has made. A missing document fails the test but then counts as empty text, so callers carry
 * on without a crash.
 */
#include "support/protocol_document.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/files.h"

namespace saltmere {
namespace {

std::string ProtocolText() {
  // The documents lie beside the assets, at the top of the source tree.
  const std::optional<std::string> text = ReadFile(AssetPath("../docs/protocol.md"));
  EXPECT_TRUE(text) << "docs/protocol.md is missing";
  return text.value_or("");
}

}  // namespace

std::vector<std::string> ProtocolLines() {
  std::istringstream in(ProtocolText());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::optional<std::string> ProtocolSection(std::string_view start, std::string_view end) {
  const std::string text = ProtocolText();
  const size_t first = text.find(start);
  const size_t last = text.find(end);
  // Both searches begin at the top, so an end marker that stands before the start marker gives
  // nothing, even if another one follows.
  if (first == std::string::npos || last == std::string::npos || last < first) return std::nullopt;
  // With a start marker of 3 characters at 10 and the end marker at 20, this takes the 7
  // characters from 13 on.
  return text.substr(first + start.size(), last - first - start.size());
}

// The start marker includes its line break but the end marker has none before it, so `made` must
// bring its own final line break.
void ExpectProtocolSection(std::string_view name, std::string_view maker, const std::string& made) {
  const std::string start = "<!-- " + std::string(name) + ": made by " + std::string(maker) + " -->\n";
  const std::string end = "<!-- end of " + std::string(name) + " -->";
  const std::optional<std::string> shown = ProtocolSection(start, end);
  EXPECT_TRUE(shown && *shown == made) << "Put this in docs/protocol.md:\n"
                                       << start << made << end << "\n"
                                       << "instead of:\n"
                                       << shown.value_or("nothing");
}

}  // namespace saltmere
