#include "platform/net/line_weights.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace saltmere {

namespace {
// The bits of a /64 beyond its /48, and how many bits of an IPv4 address, and of a /64, lie beyond its block.
constexpr uint64_t WideMask = ~uint64_t{0xffff};
constexpr int Ipv4BlockShift = 16;
constexpr int Ipv6BlockShift = 32;
// The node of a key's place: the key, its place, the link to the next node and the hash kept beside it.
constexpr size_t PlaceNodeBytes = sizeof(std::pair<const LineKey, size_t>) + 2 * sizeof(void*);
}  // namespace

LineKey LineWeights::WideOf(const LineKey& line) { return {.bits = line.bits & WideMask, .v6 = true}; }

size_t LineWeights::BlockOf(const LineKey& line) {
  const auto places = static_cast<size_t>(Blocks);
  if (!line.v6) return static_cast<size_t>(line.bits >> Ipv4BlockShift) % places;
  const LineKey block{.bits = line.bits >> Ipv6BlockShift, .v6 = true};
  return places + LineKeyHash{}(block) % places;
}

// A new line weighs one, as it always did, and so does one that the table cannot hold unless its block, which
// fresh lines fill, weighs more. A line that the table holds weighs as its own count, whatever its block: a
// player is never weighed for the flood of his neighbours. A line that connects again and again counts toward
// its block only at its first, so that its own count alone tells against it.
double LineWeights::Count(const LineKey& line, double now) {
  if (blocks.empty()) blocks.resize(2 * static_cast<size_t>(Blocks));
  const std::optional<double> own = lines.Count(line, now);
  Fading& block = blocks[BlockOf(line)];
  const double ofBlock = !own || *own < FreshCount ? block.Add(now) : block.At(now);
  double weight = own ? *own : std::max(1.0, ofBlock / BlockShare);
  if (HasWide(line)) weight = std::max(weight, wides.Count(WideOf(line), now).value_or(1) / WideShare);
  return weight;
}

void LineWeights::Forget(double now) {
  lines.Forget(now);
  wides.Forget(now);
}

size_t LineWeights::MostBytes() {
  return 2 * Table::MostBytes() + 2 * static_cast<size_t>(Blocks) * sizeof(Fading);
}

size_t LineWeights::Bytes() const {
  return lines.Bytes() + wides.Bytes() + blocks.capacity() * sizeof(Fading);
}

// A clock that steps back fades nothing.
double LineWeights::Fading::At(double now) const {
  return count * std::exp2(-std::max(now - at, 0.0) / HalfLife);
}

double LineWeights::Fading::Add(double now) {
  count = At(now) + 1;
  at = std::max(at, now);
  return count;
}

std::optional<double> LineWeights::Table::Count(const LineKey& key, double now) {
  const auto found = places.find(key);
  if (found == places.end()) {
    if (std::ssize(tallies) >= MaxKeys) return std::nullopt;
    places.emplace(key, tallies.size());
    tallies.push_back({.key = key, .fading = {.count = 1, .at = now}});
    return 1;
  }
  return tallies[found->second].fading.Add(now);
}

// The tallies grow to the bound by doubling, and the places' buckets to the first prime past it.
size_t LineWeights::Table::MostBytes() {
  const auto most = static_cast<size_t>(MaxKeys);
  return 2 * most * sizeof(Tally) + most * PlaceNodeBytes + 2 * most * sizeof(void*);
}

size_t LineWeights::Table::Bytes() const {
  return tallies.capacity() * sizeof(Tally) + places.size() * PlaceNodeBytes +
         places.bucket_count() * sizeof(void*);
}

void LineWeights::Table::Forget(double now) {
  for (int looked = 0; looked < SliceKeys && !tallies.empty(); ++looked) {
    if (cursor >= tallies.size()) cursor = 0;
    if (tallies[cursor].fading.At(now) < Faded) {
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
