#include "support/protocol_document.h"

#include "platform/core/files.h"

namespace saltmere {

std::optional<std::string> ProtocolSection(std::string_view start, std::string_view end) {
  // The documents lie beside the assets, at the top of the source tree.
  const std::string text = ReadFile(AssetPath("../docs/protocol.md")).value_or("");
  const size_t first = text.find(start);
  const size_t last = text.find(end);
  if (first == std::string::npos || last == std::string::npos || last < first) return std::nullopt;
  return text.substr(first + start.size(), last - first - start.size());
}

}  // namespace saltmere
