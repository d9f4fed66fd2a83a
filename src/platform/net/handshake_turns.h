// Which unfinished handshakes step next, and for how long: one measure for a network thread and for a
// listener without threads. Private to this folder.
//
// A handshake queues each time that its socket has something to read, so they go first come first served,
// and a turn ends after a millisecond or a number of steps. A stranger's step over a byte or a record's
// header costs microseconds and a real handshake's that signs about half the turn, so however many
// strangers trickle bytes, a real handshake waits no more than a few turns at each step.
#pragma once

#include <chrono>
#include <deque>
#include <vector>

namespace saltmere {

template <typename Key>
class HandshakeTurns {
 public:
  static constexpr auto Turn = std::chrono::milliseconds(1);

  enum class Step {
    Taken,
    // Ended, or with nothing to read: it queues again when it has.
    Gone,
    // Keeps its place for the next turn.
    Later,
  };

  // Its socket has become readable, or its last step left something unread.
  void Queue(Key key) { waiting.push_back(key); }

  // `step(key)` steps that handshake, or says why not; only steps taken count against the turn. Says
  // whether some are left for the next turn.
  template <typename Stepper>
  bool Take(int mostSteps, Stepper&& step) {
    const auto end = std::chrono::steady_clock::now() + Turn;
    for (int steps = 0;
         steps < mostSteps && !waiting.empty() && (steps == 0 || std::chrono::steady_clock::now() < end);) {
      const Key key = waiting.front();
      waiting.pop_front();
      const Step taken = step(key);
      if (taken == Step::Taken) ++steps;
      if (taken == Step::Later) later.push_back(key);
    }
    waiting.insert(waiting.begin(), later.begin(), later.end());
    later.clear();
    return !waiting.empty();
  }

 private:
  std::deque<Key> waiting;
  std::vector<Key> later;
};

}  // namespace saltmere
