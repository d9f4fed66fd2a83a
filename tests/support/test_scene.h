// A scene on a clock that a test moves.
#pragma once

#include <gmock/gmock.h>

#include "platform/scene/scene.h"

namespace saltmere {

// The clock is built on the time and the scene on the clock, so the order of these members must
// stay.
struct TestScene {
  FakeTime time{0};
  FrameClock clock{time};
  Scene scene{clock, 1};

  // The default step has an exact binary value, so 32 frames add up to one second without
  // rounding.
  void RunFrames(int frames, double secondsEach = 1.0 / 32) {
    for (int i = 0; i < frames; ++i) {
      time.Advance(secondsEach);
      clock.BeginFrame();
      scene.Update();
      scene.Simulate();
      scene.LateUpdate();
      scene.EndFrame();
    }
  }
};

MATCHER_P3(IsAt, x, y, z, "") {
  *result_listener << "is at " << arg.x << ", " << arg.y << ", " << arg.z;
  return glm::distance(arg, Vec3(x, y, z)) < 0.01f;
}

}  // namespace saltmere
