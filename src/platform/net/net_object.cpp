/*
 * Tracks what changed in an object and writes it to the wire, whole for a spawn or as a mask
 * followed by the parts it names. Setters gather pose bits in poseParts, while blocks are flagged
 * in changedBlocks. Changes folds both into one mask for the owner and one for everyone else,
 * since their lists can differ. ForgetSentChanges wipes the record, so it has to come after the
 * masks are taken and written.
 */
#include "platform/net/net_object.h"

#include <algorithm>
#include <bit>

#include "platform/net/change_format.h"
#include "platform/net/net_server.h"

namespace saltmere {

void NetObject::SetPosition(Vec3 next) {
  if (std::exchange(position, next) != next) poseParts |= Change::Moved;
}

void NetObject::SetHeading(float degrees) {
  degrees = Repeat(degrees, 360.0f);
  // Less than this would not show on the wire.
  constexpr float LeastTurn = 0.002f;
  // Measured against the stored heading, which a skipped turn leaves alone, so small turns add up:
  // from 10, 10.001 is dropped but 10.003 is kept.
  if (std::abs(degrees - heading) < LeastTurn) return;
  heading = degrees;
  poseParts |= Change::Turned;
}

void NetObject::Teleport(Vec3 to, float degrees) {
  SetPosition(to);
  SetHeading(degrees);
  // Set even when the pose stays the same, so the jump itself still counts as a change.
  poseParts |= Change::Snapped;
}

double NetObject::NetworkTime() const { return peer->NetworkTime(); }
Ticks NetObject::UtcNow() const { return peer->Clock().UtcNow(); }

NetObject* NetObject::Lookup(NetId other) const {
  return peer && other != NetId::None ? peer->FindObject(other) : nullptr;
}

bool NetObject::TakesView(uint32_t call) const {
  return !server || !owner || server->TakesView(*owner, call);
}

void NetObject::Deliver(Audience audience, const std::string& message, std::optional<uint32_t> view) {
  if (server && Alive()) server->Deliver(*this, audience, message, view);
}

void NetObject::WriteSpawn(WireWriter& out, ListReaders reader) const {
  out.WriteAll(id, type, position, heading);
  for (const SyncBlock* block : blocks) block->WriteState(out, reader);
}

bool NetObject::HasOwnerLists() const {
  return std::any_of(blocks.begin(), blocks.end(),
                     [](const SyncBlock* block) { return block->HasOwnerLists(); });
}

// Only the blocks that changed are visited: they lie apart in memory.
NetObject::ChangedParts NetObject::Changes() const {
  ChangedParts parts{.owner = poseParts, .others = poseParts};
  // Each round clears the lowest set bit, so 0b101 visits blocks 0 and 2.
  for (uint64_t left = changedBlocks; left != 0; left &= left - 1) {
    const auto i = static_cast<size_t>(std::countr_zero(left));
    const SyncBlock& block = *blocks[i];
    if (block.FieldsChanged()) {
      parts.owner |= Change::FieldsOf(i);
      parts.others |= Change::FieldsOf(i);
    }
    if (block.ListsChanged(ListReaders::Owner)) parts.owner |= Change::ListsOf(i);
    if (block.ListsChanged(ListReaders::Observers)) parts.others |= Change::ListsOf(i);
    parts.ownerListsChanged |= block.OwnerListsChanged();
  }
  return parts;
}

void NetObject::ForgetSentChanges() {
  poseParts = 0;
  for (uint64_t left = std::exchange(changedBlocks, 0); left != 0; left &= left - 1)
    blocks[std::countr_zero(left)]->ForgetChanges();
}

void NetObject::WriteChange(WireWriter& out, uint64_t parts, ListReaders reader) const {
  out.Write(id);
  out.VarUnsigned(parts);
  Change::WritePose(out, parts, {position, heading});
  // The mask went out first and tells which parts follow, in block order, fields before lists.
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (parts & Change::FieldsOf(i)) blocks[i]->WriteFieldChanges(out);
    if (parts & Change::ListsOf(i)) blocks[i]->WriteListChanges(out, reader);
  }
}

}  // namespace saltmere
