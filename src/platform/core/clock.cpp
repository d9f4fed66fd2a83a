/*
 * Reads steady and wall time from the system, moves the fake clock by whole ticks, and takes the
 * snapshot that a frame's getters return.
 */
#include "platform/core/clock.h"

#include <algorithm>
#include <chrono>

#include "platform/core/numbers.h"

namespace saltmere {

double SystemTime::Seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Ticks SystemTime::UtcNow() const {
  using TickCount = std::chrono::duration<Ticks, std::ratio<1, TicksPerSecond>>;
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return UnixEpochTicks + std::chrono::duration_cast<TickCount>(sinceEpoch).count();
}

void FakeTime::Advance(double seconds) {
  // Rounded up, so that thirty frames of 1/30 s are not a hair short of a second.
  const Ticks step = ToLong(std::ceil(seconds * TicksPerSecond));
  elapsed += step;
  utc += step;
}

FrameClock::FrameClock(const TimeSource& source)
    : source(source), start(source.Seconds()), utc(source.UtcNow()) {}

void FrameClock::BeginFrame() {
  const double now = RealTime();
  // Needs the old time, so it comes before the assignment. Only the step is capped: after a stall
  // of 2 s DeltaTime gives 1/3, while Time moves on by 2.
  deltaTime = std::min(static_cast<float>(now - time), MaxDeltaTime);
  time = now;
  utc = source.UtcNow();
  ++frameCount;
}

}  // namespace saltmere
