// What docs/protocol.md holds, whole or between two markers, for the tests that keep it equal to the code.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace saltmere {

// Empty, and a failure of the test, when the document is missing.
std::vector<std::string> ProtocolLines();
// Nothing when the document has lost either marker.
std::optional<std::string> ProtocolSection(std::string_view start, std::string_view end);

}  // namespace saltmere
