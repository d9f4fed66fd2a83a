#include "platform/net/waiting_connects.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace saltmere {

// A line's second connect weighs a little less than two once the first has faded a little, and is a second
// all the same.
size_t WaitingLevelOf(double weight) {
  const double most = static_cast<double>(uint64_t{1} << WaitingLevels);
  const auto whole = static_cast<uint64_t>(std::ceil(std::clamp(weight, 0.0, most)));
  return std::min(static_cast<size_t>(std::bit_width(whole)), WaitingLevels - 1);
}

}  // namespace saltmere
