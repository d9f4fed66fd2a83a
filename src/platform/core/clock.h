// Where time comes from, and the frame's view of it.
#pragma once

#include <cstdint>

#include "platform/core/date.h"

namespace saltmere {

class TimeSource {
 public:
  virtual ~TimeSource() = default;
  // Never runs backwards; its zero is arbitrary.
  virtual double Seconds() const = 0;
  virtual Ticks UtcNow() const = 0;
};

class SystemTime final : public TimeSource {
 public:
  double Seconds() const override;
  Ticks UtcNow() const override;
};

// Time that passes only when told to.
class FakeTime final : public TimeSource {
 public:
  explicit FakeTime(Ticks utc) : utc(utc) {}

  double Seconds() const override { return TicksToSeconds(elapsed); }
  Ticks UtcNow() const override { return utc; }

  void Advance(double seconds);
  void SetUtc(Ticks now) { utc = now; }

 private:
  Ticks elapsed = 0;
  Ticks utc;
};

// Reads its source once a frame, so that everything in one frame happens at one time.
class FrameClock {
 public:
  // After a stall nothing moves farther in one frame than it would in this time.
  static constexpr float MaxDeltaTime = 1.0f / 3.0f;

  explicit FrameClock(const TimeSource& source);

  void BeginFrame();

  // Seconds since the clock was made. The game never pauses or slows, so this is both its game time
  // and its unscaled time, and on the server also the network time.
  double Time() const { return time; }
  float DeltaTime() const { return deltaTime; }
  int64_t FrameCount() const { return frameCount; }
  Ticks UtcNow() const { return utc; }

  // Like Time, but running on within the frame.
  double RealTime() const { return source.Seconds() - start; }

 private:
  const TimeSource& source;
  double start;
  double time = 0;
  float deltaTime = 0;
  int64_t frameCount = 0;
  Ticks utc;
};

// Paces work that is done at most once in a period; it is due at once at first.
class Interval {
 public:
  explicit Interval(double seconds) : period(seconds) {}

  // Starts the next period when it answers yes.
  bool Due(double now) {
    if (now < next) return false;
    next = now + period;
    return true;
  }
  void MakeDue() { next = 0; }

 private:
  double period;
  double next = 0;
};

}  // namespace saltmere
