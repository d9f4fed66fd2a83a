// Connects whose peers had reset or closed them before the accept side handed them over, held by their line
// until the frame counts them. Amid a flood's first burst, before the accept side keeps the rates of its
// lines, some 30 come from each line at once; handed over one by one they would cost the frame a millisecond
// for every two thousand, and counted so a millisecond for every few hundred. Held, a line costs the frame
// one count of all of its own, which the frame spreads over frames, oldest line first, and a line's live
// connect takes along what its line held from before it, so that it is judged after them. Past its bound of
// lines, a connect of another line is let go, counted only here among those let go and, at its accept, in its
// line's weight or its block's: it never counts against its line's rate or its /48's, so such a line's rate
// is kept later than it would be. It held no handshake, and every live connect of its line is still counted
// and refused past the line's rate and its open connections, so no line gets more handshakes than its
// limits for it; and a flood from more lines than that, handed to the frame one by one, would cost the
// frame what the lines held are there to spare it. Private to this folder; whoever shares it locks it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/address_keys.h"

namespace saltmere {

class GoneConnects {
 public:
  // Past this many lines a gone connect of another line is let go.
  static constexpr size_t MostLines = 1 << 16;
  // A line's latest, well above any line's connect rate: the earlier ones could only count against it.
  static constexpr size_t MostStamps = 64;

  struct Line {
    LineKey key;
    // Of its first connect held.
    std::string address;
    AddressKeys keys;
    // As seconds before now, oldest first.
    std::vector<double> ages;
  };

  bool Full() const { return lines.size() >= MostLines; }
  bool Holds(const LineKey& line) const { return lines.contains(line); }
  size_t Lines() const { return lines.size(); }
  // A connect of the line accepted at `at`, on the clock of `now` below; false when it is let go.
  bool Hold(const LineKey& line, std::string& address, AddressKeys& keys, double at);
  // Those let go so far.
  int64_t LetGo() const { return letGo; }
  // What the lines held take: each line's entry, its place in the order, its stamps and its texts beyond
  // what a string holds in itself.
  size_t Bytes() const;
  // The most that a line's stamps take.
  static constexpr size_t MostStampBytes = MostStamps * sizeof(double);
  // Appends the ages of what the line holds from up to `until` to `ages`, oldest first, and forgets the line
  // unless later ones are left.
  void Take(const LineKey& line, double now, double until, std::vector<double>& ages);
  // The line held longest; false when none is.
  bool TakeOldest(double now, Line& taken);

 private:
  struct Held {
    std::string address;
    AddressKeys keys;
    // Oldest first: a few, which a vector holds in a fraction of the least that a deque takes, and never more
    // than MostStamps, for which it never takes more room.
    std::vector<double> at;
    // Its place in `order`.
    std::list<LineKey>::iterator place;
  };

  // A line's entry in `lines` and in `order`, each a node with its links and, for `lines`, its hash.
  static constexpr size_t LineBytes =
      sizeof(std::pair<const LineKey, Held>) + 3 * sizeof(void*) + sizeof(LineKey) + 2 * sizeof(void*);
  // How far back from the latest a new line's place in `order` is looked for.
  static constexpr size_t LinesLookedBack = 64;

  static void AgesOf(const Held& held, double now, std::vector<double>& ages);
  // Where a line whose first connect came at `at` goes in `order`, looking back from `place`.
  std::list<LineKey>::iterator PlaceOf(std::list<LineKey>::iterator place, double at);

  std::unordered_map<LineKey, Held, LineKeyHash> lines;
  // By when each line's first held connect came, but for lines held more than a few places late.
  std::list<LineKey> order;
  int64_t letGo = 0;
};

}  // namespace saltmere
