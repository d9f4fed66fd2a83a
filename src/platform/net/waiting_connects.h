// The live connects that wait for the frame's judgement: the others before those whose peers were silent
// when the accept side looked, amid a flood, and each of the two in levels by the weight of each one's line
// at its accept (line_weights.h). The frame takes the others first, the lightest of them first, the oldest of
// a level first, and a full wait sheds the newest of the heaviest silent, and of the others only once no
// silent one is left. A real client sends its first bytes as soon as it is connected, so no number of silent
// lines, however new, puts a player's connect behind them or gets it shed; amid a flood that speaks, it waits
// behind none of the flood's lines, only behind other lines as new as his. Private to this folder; whoever
// shares it locks it.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <utility>

namespace saltmere {

// A weight, rounded up, doubles from one level to the next; the last holds all beyond.
inline constexpr size_t WaitingLevels = 24;
size_t WaitingLevelOf(double weight);

// `Connect` has its weight as `weight`, and whether its peer was silent as `silent`.
template <typename Connect>
class WaitingConnects {
 public:
  void Push(Connect connect) {
    Levels& kind = connect.silent ? silent : spoken;
    kind[WaitingLevelOf(connect.weight)].push_back(std::move(connect));
    ++size;
  }
  // The oldest of the lightest not silent, or of the lightest silent where all are; false when none waits.
  bool TakeLightest(Connect& connect) {
    return TakeLightest(spoken, connect) || TakeLightest(silent, connect);
  }
  // The newest of the heaviest silent, or of the heaviest of the others where none is silent.
  bool TakeHeaviest(Connect& connect) {
    return TakeHeaviest(silent, connect) || TakeHeaviest(spoken, connect);
  }
  size_t Size() const { return size; }

 private:
  using Levels = std::array<std::deque<Connect>, WaitingLevels>;

  bool TakeLightest(Levels& kind, Connect& connect) {
    for (std::deque<Connect>& level : kind) {
      if (level.empty()) continue;
      connect = std::move(level.front());
      level.pop_front();
      --size;
      return true;
    }
    return false;
  }
  bool TakeHeaviest(Levels& kind, Connect& connect) {
    for (auto level = kind.rbegin(); level != kind.rend(); ++level) {
      if (level->empty()) continue;
      connect = std::move(level->back());
      level->pop_back();
      --size;
      return true;
    }
    return false;
  }

  Levels spoken;
  Levels silent;
  size_t size = 0;
};

}  // namespace saltmere
