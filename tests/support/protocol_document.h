// What docs/protocol.md holds between two markers, for the tests that keep its tables equal to the code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace saltmere {

// Nothing when the document has lost either marker.
std::optional<std::string> ProtocolSection(std::string_view start, std::string_view end);

}  // namespace saltmere
