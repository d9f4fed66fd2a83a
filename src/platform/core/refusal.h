// The answer of an operation that may say no.
#pragma once

#include <optional>
#include <string>

namespace saltmere {

// Empty on success; otherwise the reason, in words for whoever asked.
using Refusal = std::optional<std::string>;

}  // namespace saltmere
