/*
 * Keeps timed poses in order and blends the two around the time asked for. Add appends and At
 * discards, and both read the front or back sample, so Reset must come first.
 */
#include "platform/net/pose_track.h"

#include "platform/net/net_peer.h"

namespace saltmere {
namespace {

constexpr double SendPeriod = 1.0 / NetPeer::SendRate;
// A longer silence than this means that the object stood still.
constexpr double LongestStep = 4 * SendPeriod;
constexpr size_t MaxSamples = 64;

}  // namespace

void PoseTrack::Reset(Pose pose) { samples.assign(1, {0, pose}); }

void PoseTrack::Add(double time, Pose pose) {
  // After a silence of ten periods the old pose is repeated one period before the new one, so the
  // object moves during the last period instead of creeping through all ten.
  if (time - samples.back().time > LongestStep) samples.push_back({time - SendPeriod, samples.back().pose});
  samples.push_back({time, pose});
  if (samples.size() > MaxSamples) samples.erase(samples.begin(), samples.end() - MaxSamples);
}

Pose PoseTrack::At(double time) {
  while (samples.size() > 1 && samples[1].time <= time) samples.erase(samples.begin());
  const Sample& from = samples.front();
  if (samples.size() == 1 || time <= from.time) return from.pose;

  const Sample& to = samples[1];
  // The loop left `to` later than `time`, so the divisor is positive and t lies between 0 and 1.
  const auto t = static_cast<float>((time - from.time) / (to.time - from.time));
  return {Lerp(from.pose.position, to.pose.position, t),
          Repeat(LerpAngle(from.pose.heading, to.pose.heading, t), 360.0f)};
}

}  // namespace saltmere
