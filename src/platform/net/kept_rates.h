// The connect rates that the accept side keeps for lines that the frame has found over theirs (link.h,
// KeptRate), so that it resets their next connects itself, with no trip to the frame, and lets one through
// once the line's rate is free or the frame would tell or log a refusal again, for the frame to judge by all
// its limits: what it refuses counts as the frame counts a refused attempt. A line that it lets through is
// the frame's again, with the attempts that it refused meanwhile. It holds at most `MaxLines` and forgets, a
// slice at a time, the lines none of whose attempts count any more. Private to this folder; whoever shares it
// locks it; no call allocates but Keep.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/net/address_keys.h"
#include "platform/net/link.h"

namespace saltmere {

class KeptRates {
 public:
  // Well above the lines of a flood of many addresses, each over its rate; beyond it the frame judges.
  static constexpr int MaxLines = 1 << 16;
  // Lines looked at by each Forget.
  static constexpr int SliceLines = 256;

  // The frame's judgement at `at`, seconds on the accept side's clock. A line kept already keeps the
  // attempts that it refused, which the frame has not seen.
  void Keep(const LineKey& line, const KeptRate& rate, double at);
  // Whether a connect of that line at `now` is refused here; it is counted if so. If not, and the line was
  // kept, `refusedAt` gets the times of the attempts refused here, oldest first, and the line is forgotten.
  bool Refuses(const LineKey& line, double now, std::vector<double>& refusedAt);
  // Looks at the next slice of lines, and forgets those none of whose attempts lie within the window.
  void Forget(double now);
  int Lines() const { return static_cast<int>(lines.size()); }

 private:
  struct Line {
    LineKey key;
    // The frame's attempts, and those refused here, the latest `limit`: oldest first, on this side's clock.
    std::vector<double> judged;
    std::vector<double> refused;
    int limit = 0;
    double window = 0;
    double quietUntil = 0;

    int RecentCount(double now) const;
  };

  void Erase(size_t index);

  std::vector<Line> lines;
  std::unordered_map<LineKey, size_t, LineKeyHash> places;
  size_t cursor = 0;
};

}  // namespace saltmere
