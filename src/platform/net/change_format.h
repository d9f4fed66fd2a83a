// The parts of one object's change in an update, for the server that writes it and the client that reads it.
#pragma once

#include "platform/net/pose_track.h"
#include "platform/net/wire.h"

namespace saltmere::Change {

inline constexpr uint64_t Moved = 1;
inline constexpr uint64_t Turned = 2;
// The exact pose, to jump to. It stands in for the first two.
inline constexpr uint64_t Snapped = 4;
// Each block has two further bits.
constexpr uint64_t FieldsOf(size_t block) { return uint64_t{8} << 2 * block; }
constexpr uint64_t ListsOf(size_t block) { return uint64_t{16} << 2 * block; }

void WritePose(WireWriter& out, uint64_t parts, const Pose& pose);
// What the parts leave out stays as it is.
void ReadPose(WireReader& in, uint64_t parts, Pose& pose);

}  // namespace saltmere::Change
