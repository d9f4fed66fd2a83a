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
// A failure, which shows what to put in its place, unless the section `name` that the test file `maker` makes
// holds `made`.
void ExpectProtocolSection(std::string_view name, std::string_view maker, const std::string& made);

}  // namespace saltmere
