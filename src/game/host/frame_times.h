// How long frames took, in a fixed amount of memory however many there were.
#pragma once

#include <algorithm>
#include <array>

#include "platform/core/numbers.h"

namespace saltmere {

// All times are seconds.
class FrameTimes {
 public:
  void Add(double seconds) {
    ++counts[Clamp(ToInt(seconds / Resolution), 0, Count(counts) - 1)];
    ++frames;
    longest = std::max(longest, seconds);
  }

  int64_t FrameCount() const { return frames; }
  double Longest() const { return longest; }

  // The time within which that share of the frames was done.
  double Quantile(double share) const {
    int bin = 0;
    for (int64_t left = ToLong(std::ceil(share * static_cast<double>(frames))); left > 0;)
      left -= counts[bin++];
    return std::min(longest, bin * Resolution);
  }

 private:
  static constexpr double Resolution = 0.0001;

  std::array<int64_t, 2000> counts{};
  int64_t frames = 0;
  double longest = 0;
};

}  // namespace saltmere
