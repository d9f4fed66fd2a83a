// Actions that wait for a later time or frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/core/object.h"

namespace saltmere {

class FrameClock;

// An action holds other objects than its owner by handle, never by pointer or reference.
class Scheduler {
 public:
  using Action = std::function<void()>;

  explicit Scheduler(const FrameClock& clock) : clock(clock) {}

  void After(double seconds, Action action);
  void AfterFrames(int frames, Action action);

  // An action that belongs to an object, and dies with it.
  template <class Owner>
  void After(const Owner& owner, double seconds, Action action) {
    After(seconds, WhileAlive(owner.GetLife(), std::move(action)));
  }
  template <class Owner>
  void AfterFrames(const Owner& owner, int frames, Action action) {
    AfterFrames(frames, WhileAlive(owner.GetLife(), std::move(action)));
  }

  // Runs what is due, earliest first. What those actions schedule waits for the next call.
  void Tick();

 private:
  static Action WhileAlive(Life life, Action action);

  const FrameClock& clock;
  std::multimap<double, Action> byTime;
  std::multimap<int64_t, Action> byFrame;
};

}  // namespace saltmere
