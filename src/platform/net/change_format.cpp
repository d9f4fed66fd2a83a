/*
 * Packs an object's pose into an update and unpacks it; both sides must branch on the same `parts`
 * in the same order, since the bytes carry no marks of their own. Coordinates and headings travel
 * as whole steps, so a pose read back is rounded.
 */
#include "platform/net/change_format.h"

namespace saltmere::Change {
namespace {

// Poses are most of what a player is sent, so a coordinate takes 24 bits and a heading 16.
constexpr float StepsPerUnit = 512;
constexpr int MaxSteps = (1 << 23) - 1;
constexpr float HeadingStep = 360.0f / 65536;

// The low byte goes first, unsigned, then the signed upper 16 bits: -5 steps go as 251 and -1,
// read back as -1 * 256 + 251.
void WriteCoordinate(WireWriter& out, float value) {
  const int steps = Clamp(RoundToInt(value * StepsPerUnit), -MaxSteps, MaxSteps);
  out.Fixed(static_cast<uint8_t>(steps));
  out.Fixed(static_cast<int16_t>(steps >> 8));
}

float ReadCoordinate(WireReader& in) {
  const int low = in.Fixed<uint8_t>();
  return static_cast<float>(in.Fixed<int16_t>() * 256 + low) / StepsPerUnit;
}

}  // namespace

void WritePose(WireWriter& out, uint64_t parts, const Pose& pose) {
  if (parts & Snapped) return out.WriteAll(pose.position, pose.heading);
  if (parts & Moved) {
    WriteCoordinate(out, pose.position.x);
    WriteCoordinate(out, pose.position.z);
  }
  // The cast wraps whole turns: -90 degrees is -16384 steps, sent as 49152 and read as 270.
  if (parts & Turned) out.Fixed(static_cast<uint16_t>(RoundToInt(pose.heading / HeadingStep)));
}

void ReadPose(WireReader& in, uint64_t parts, Pose& pose) {
  if (parts & Snapped) return in.ReadAll(pose.position, pose.heading);
  if (parts & Moved) {
    pose.position.x = ReadCoordinate(in);
    pose.position.z = ReadCoordinate(in);
  }
  if (parts & Turned) pose.heading = in.Fixed<uint16_t>() * HeadingStep;
}

}  // namespace saltmere::Change
