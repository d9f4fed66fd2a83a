// How many connects each line, and each IPv6 /48, made of late, as the accept side counts them at their
// accept: what waits for the frame is judged lightest first, so that a player, whose line has made one or
// two, never waits behind a flood's lines, each of which makes many, and a full wait sheds the heaviest. A
// line's count halves every `HalfLife` without connects; the tables hold at most `MaxKeys` each and forget, a
// slice at a time, what has faded. Private to this folder; whoever shares it locks it; no call allocates but
// Count.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/net/address_keys.h"

namespace saltmere {

class LineWeights {
 public:
  static constexpr double HalfLife = 10;
  // Well above the lines of a flood of many addresses; a line beyond it weighs as a new one.
  static constexpr int MaxKeys = 1 << 16;
  // Keys looked at by each Forget, and the weight below which a key is forgotten.
  static constexpr int SliceKeys = 256;
  static constexpr double Faded = 0.125;

  // Counts a connect of the line at `now`, seconds: its weight, which counts it, is the line's count or its
  // /48's over WideShare, whichever is more.
  double Count(const LineKey& line, double now);
  // Looks at the next slice of each table, and forgets what has faded.
  void Forget(double now);
  int Keys() const { return lines.Keys() + wides.Keys(); }

  // The /48 of an IPv6 line; none of any other.
  static bool HasWide(const LineKey& line) { return line.v6; }
  static LineKey WideOf(const LineKey& line);

 private:
  class Table {
   public:
    double Count(const LineKey& key, double now);
    void Forget(double now);
    int Keys() const { return static_cast<int>(tallies.size()); }

   private:
    struct Tally {
      LineKey key;
      double count = 0;
      double at = 0;

      double At(double now) const;
    };
    void Erase(size_t index);

    std::vector<Tally> tallies;
    std::unordered_map<LineKey, size_t, LineKeyHash> places;
    size_t cursor = 0;
  };

  Table lines;
  Table wides;
};

}  // namespace saltmere
