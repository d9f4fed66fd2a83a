/*
 * Polls a condition about every millisecond until it holds or the seconds run out.
 */
#include "support/wait.h"

#include <unistd.h>

#include "platform/core/clock.h"

namespace saltmere {

bool WaitUntil(const std::function<bool()>& done, double seconds) {
  const SystemTime time;
  const double deadline = time.Seconds() + seconds;
  // The condition is tested before the deadline, so it gets one try even with zero seconds.
  while (!done()) {
    if (time.Seconds() > deadline) return false;
    usleep(1000);
  }
  return true;
}

bool StepUntil(const std::function<void()>& step, const std::function<bool()>& done, double seconds) {
  return WaitUntil(
      [&] {
        step();
        return done();
      },
      seconds);
}

}  // namespace saltmere
