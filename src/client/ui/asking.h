// How a window asks the server again for what it shows: every few seconds, and soon after the player
// changes what it shows, but never sooner than the request's pace lets the server take another.
#pragma once

#include "platform/core/clock.h"
#include "platform/net/messages.h"

namespace saltmere {

class Asking {
 public:
  Asking(double period, double pace) : period(period), pace(pace) {}

  // Whether to ask now; when it answers yes, the request counts as sent.
  bool Due(double now) {
    if (wanted ? now < earliest : !period.Due(now)) return false;
    if (wanted) {
      period.MakeDue();
      period.Due(now);
    }
    wanted = false;
    earliest = now + pace + PaceRoom;
    return true;
  }
  // The next request goes as soon as the server takes it.
  void MakeDue() { wanted = true; }

 private:
  Interval period;
  double pace;
  double earliest = 0;
  bool wanted = false;
};

}  // namespace saltmere
