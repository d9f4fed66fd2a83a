#include "platform/net/line_weights.h"

#include <algorithm>
#include <cmath>

namespace saltmere {

namespace {
// The bits of a /64 beyond its /48.
constexpr uint64_t WideMask = ~uint64_t{0xffff};
}  // namespace

LineKey LineWeights::WideOf(const LineKey& line) { return {.bits = line.bits & WideMask, .v6 = true}; }

double LineWeights::Count(const LineKey& line, double now) {
  const double own = lines.Count(line, now);
  if (!HasWide(line)) return own;
  return std::max(own, wides.Count(WideOf(line), now) / WideShare);
}

void LineWeights::Forget(double now) {
  lines.Forget(now);
  wides.Forget(now);
}

// A clock that steps back fades nothing.
double LineWeights::Table::Tally::At(double now) const {
  return count * std::exp2(-std::max(now - at, 0.0) / HalfLife);
}

double LineWeights::Table::Count(const LineKey& key, double now) {
  const auto found = places.find(key);
  if (found == places.end()) {
    if (std::ssize(tallies) >= MaxKeys) return 1;
    places.emplace(key, tallies.size());
    tallies.push_back({.key = key, .count = 1, .at = now});
    return 1;
  }
  Tally& tally = tallies[found->second];
  tally.count = tally.At(now) + 1;
  tally.at = std::max(tally.at, now);
  return tally.count;
}

void LineWeights::Table::Forget(double now) {
  for (int looked = 0; looked < SliceKeys && !tallies.empty(); ++looked) {
    if (cursor >= tallies.size()) cursor = 0;
    if (tallies[cursor].At(now) < Faded) {
      // The last key comes here, and is looked at next.
      Erase(cursor);
    } else {
      ++cursor;
    }
  }
}

void LineWeights::Table::Erase(size_t index) {
  places.erase(tallies[index].key);
  if (index + 1 != tallies.size()) {
    tallies[index] = tallies.back();
    places[tallies[index].key] = index;
  }
  tallies.pop_back();
}

}  // namespace saltmere
