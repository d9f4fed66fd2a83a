// The poses that a client has received for one object, from which it shows one a little in the past.
#pragma once

#include <vector>

#include "platform/core/vector.h"

namespace saltmere {

struct Pose {
  Vec3 position;
  float heading = 0;
};

class PoseTrack {
 public:
  void Reset(Pose pose);
  void Add(double time, Pose pose);

  Pose Latest() const { return samples.back().pose; }

  // Forgets what lies before that time.
  Pose At(double time);

 private:
  struct Sample {
    double time;
    Pose pose;
  };

  // Never empty after the first Reset.
  std::vector<Sample> samples;
};

}  // namespace saltmere
