// How many connects each line, each IPv6 /48 and each block, an IPv4 /16 or an IPv6 /32, made of late, as
// the accept side counts them at their accept: what waits for the frame is judged lightest first, so that a
// player, whose line has made one or two, never waits behind a flood's lines, each of which makes many, and a
// full wait sheds the heaviest. A count halves every `HalfLife` without connects. The tables of lines and of
// /48s hold at most `MaxKeys` each and forget, a slice at a time, what has faded; a line that a full table
// cannot hold weighs as a new one would, no more, unless its block weighs more. The blocks are a fixed
// array, which counts the fresh connects of its lines, a line's first in a while and every one of a line that
// the tables cannot hold: the lines of a flood from more lines than the tables keep apart weigh as their
// blocks do, while a line that the table holds, a player's among them, weighs as its own count alone, however
// a flood fills its block. A flood of fresh lines each of which has made only its first connect weighs as new
// lines do; what tells it from players is that it is silent (waiting_connects.h).
// Private to this folder; whoever shares it locks it; no call allocates but Count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/net/address_keys.h"

namespace saltmere {

class LineWeights {
 public:
  static constexpr double HalfLife = 10;
  // Well above the lines of a flood of many addresses; a line beyond it weighs as a new one, or as its
  // block.
  static constexpr int MaxKeys = 1 << 16;
  // The blocks of each family: every IPv4 /16, and the IPv6 /32s, as many as share a place; and how many
  // times a line's count a block weighs as one line.
  static constexpr int Blocks = 1 << 16;
  static constexpr double BlockShare = 16;
  // A connect counts toward its block while its line's count, this one counted, is below this.
  static constexpr double FreshCount = 2;
  // Keys looked at by each Forget, and the weight below which a key is forgotten.
  static constexpr int SliceKeys = 256;
  static constexpr double Faded = 0.125;

  // Counts a connect of the line at `now`, seconds: its weight, which counts it, is the most of the line's
  // count, or where the table cannot hold it of one and its block's over BlockShare, the block counting it
  // only while it is fresh, and of its /48's over WideShare.
  double Count(const LineKey& line, double now);
  // Looks at the next slice of each table, and forgets what has faded.
  void Forget(double now);
  int Keys() const { return lines.Keys() + wides.Keys(); }
  // What the tables and the blocks take at most, and now: each key's tally and its place, and the blocks
  // from the first connect on.
  static size_t MostBytes();
  size_t Bytes() const;

  // The /48 of an IPv6 line; none of any other.
  static bool HasWide(const LineKey& line) { return line.v6; }
  static LineKey WideOf(const LineKey& line);
  // The place of its block: the IPv4 /16s first, then the places that the IPv6 /32s share.
  static size_t BlockOf(const LineKey& line);

 private:
  // A count and when it was last counted, which halves in each half-life.
  struct Fading {
    double count = 0;
    double at = 0;

    double At(double now) const;
    // Counts one at `now`; the count.
    double Add(double now);
  };

  class Table {
   public:
    // Nothing, when it is full and does not hold the key.
    std::optional<double> Count(const LineKey& key, double now);
    void Forget(double now);
    int Keys() const { return static_cast<int>(tallies.size()); }
    size_t Bytes() const;
    static size_t MostBytes();

   private:
    struct Tally {
      LineKey key;
      Fading fading;
    };
    void Erase(size_t index);

    std::vector<Tally> tallies;
    std::unordered_map<LineKey, size_t, LineKeyHash> places;
    size_t cursor = 0;
  };

  Table lines;
  Table wides;
  // Of the IPv4 /16s, then of the IPv6 /32s; empty until the first connect.
  std::vector<Fading> blocks;
};

}  // namespace saltmere
