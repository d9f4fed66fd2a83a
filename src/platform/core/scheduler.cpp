/*
 * Keeps waiting actions in two ordered maps, by clock time and by frame count, and has Tick take
 * out all that are due, those by frame first, before it runs any.
 */
#include "platform/core/scheduler.h"

#include <vector>

#include "platform/core/clock.h"

namespace saltmere {
namespace {

template <class Key>
void TakeDue(std::multimap<Key, Scheduler::Action>& waiting, Key now, std::vector<Scheduler::Action>& due) {
  while (!waiting.empty() && waiting.begin()->first <= now) {
    due.push_back(std::move(waiting.extract(waiting.begin()).mapped()));
  }
}

}  // namespace

void Scheduler::After(double seconds, Action action) {
  byTime.emplace(clock.Time() + (seconds > 0 ? seconds : 0), std::move(action));
}

void Scheduler::AfterFrames(int frames, Action action) {
  byFrame.emplace(clock.FrameCount() + frames, std::move(action));
}

Scheduler::Action Scheduler::WhileAlive(Life life, Action action) {
  return [life, action = std::move(action)] {
    // Asked when the action falls due, as the owner may have gone since it was scheduled.
    if (life.Alive()) action();
  };
}

void Scheduler::Tick() {
  std::vector<Action> due;
  TakeDue(byFrame, clock.FrameCount(), due);
  TakeDue(byTime, clock.Time(), due);
  for (const Action& action : due) action();
}

}  // namespace saltmere
