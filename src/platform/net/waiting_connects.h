// The live connects that wait for the frame's judgement, in levels by the weight of each one's line at its
// accept (line_weights.h): the frame takes the lightest first, the oldest of a level first, and a full wait
// sheds the newest of the heaviest, so that a player's connect waits behind none of a flood's lines, only
// behind other lines as new as his. Private to this folder; whoever shares it locks it.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <utility>

namespace saltmere {

// A weight, rounded up, doubles from one level to the next; the last holds all beyond.
inline constexpr size_t WaitingLevels = 24;
size_t WaitingLevelOf(double weight);

// `Connect` has its weight as `weight`.
template <typename Connect>
class WaitingConnects {
 public:
  void Push(Connect connect) {
    levels[WaitingLevelOf(connect.weight)].push_back(std::move(connect));
    ++size;
  }
  // The oldest of the lightest, and the newest of the heaviest; false when none waits.
  bool TakeLightest(Connect& connect) {
    for (std::deque<Connect>& level : levels) {
      if (level.empty()) continue;
      connect = std::move(level.front());
      level.pop_front();
      --size;
      return true;
    }
    return false;
  }
  bool TakeHeaviest(Connect& connect) {
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
      if (level->empty()) continue;
      connect = std::move(level->back());
      level->pop_back();
      --size;
      return true;
    }
    return false;
  }
  size_t Size() const { return size; }

 private:
  std::array<std::deque<Connect>, WaitingLevels> levels;
  size_t size = 0;
};

}  // namespace saltmere
