/*
 * Carries a block's fields and lists over the wire, whole or as changes since the last
 * ForgetChanges. Members register themselves on construction, so declaration order sets both their
 * mask bits and the wire order, which writer and reader must share. Writing changes leaves them
 * pending, so several readers can be served before ForgetChanges drops them.
 */
#include "platform/net/synced.h"

#include <cassert>

namespace saltmere {
namespace {

constexpr size_t MaskBits = 64;

bool HasBit(uint64_t mask, size_t bit) { return mask >> bit & 1; }

}  // namespace

SyncField::SyncField(SyncBlock* block) : block(block), bit(block->fields.size()) {
  assert(bit < MaskBits);
  block->fields.push_back(this);
}

SyncListBase::SyncListBase(SyncBlock* block, ListReaders readers) : block(block), bit(block->lists.size()) {
  assert(bit < MaskBits);
  block->lists.push_back(this);
  if (readers == ListReaders::Owner) block->ownerLists |= uint64_t{1} << bit;
}

// The caller must write the operation's arguments next, since they follow its code in the same
// buffer.
WireWriter SyncListBase::Note(Operation operation) {
  block->dirtyLists |= uint64_t{1} << bit;
  block->NoteChange();
  ++operationCount;
  WireWriter out(operations);
  out.Write(operation);
  return out;
}

void SyncBlock::WriteState(WireWriter& out, ListReaders reader) const {
  for (const SyncField* field : fields) field->Write(out);
  for (const SyncListBase* list : lists) {
    if (HasBit(ListsFor(reader), list->bit)) {
      list->WriteState(out);
    } else {
      // The reader expects every list here, with no mask to skip one, so a withheld list still
      // takes its place.
      out.Write(std::vector<uint8_t>());
    }
  }
}

void SyncBlock::ReadState(WireReader& in) {
  for (SyncField* field : fields) field->Read(in);
  for (SyncListBase* list : lists) list->ReadState(in);
}

void SyncBlock::WriteFieldChanges(WireWriter& out) const {
  for (size_t bit = 0; bit < fields.size(); ++bit) {
    // Each section repeats the whole mask: with two base fields and one derived, it goes out
    // before bits 0 and 2.
    if (HasBit(sectionStarts, bit)) out.VarUnsigned(dirtyFields);
    if (HasBit(dirtyFields, bit)) fields[bit]->Write(out);
  }
}

void SyncBlock::ReadFieldChanges(WireReader& in) {
  uint64_t mask = 0;
  for (size_t bit = 0; bit < fields.size(); ++bit) {
    if (HasBit(sectionStarts, bit)) mask = in.VarUnsigned();
    if (HasBit(mask, bit)) fields[bit]->Read(in);
  }
}

void SyncBlock::WriteListChanges(WireWriter& out, ListReaders reader) const {
  // With lists 0 and 1 dirty and 1 the owner's, observers get mask 1, the owner 3.
  const uint64_t sent = dirtyLists & ListsFor(reader);
  out.VarUnsigned(sent);
  for (const SyncListBase* list : lists) {
    if (!HasBit(sent, list->bit)) continue;
    out.VarUnsigned(list->operationCount + 1);
    out.Raw(list->operations);
  }
}

void SyncBlock::ReadListChanges(WireReader& in) {
  const uint64_t mask = in.VarUnsigned();
  for (SyncListBase* list : lists) {
    if (!HasBit(mask, list->bit)) continue;
    for (size_t left = in.ElementCount(); left > 0 && !in.Failed(); --left) list->ReadOperation(in);
  }
}

void SyncBlock::ForgetChanges() {
  dirtyFields = 0;
  if (std::exchange(dirtyLists, 0) == 0) return;
  for (SyncListBase* list : lists) {
    list->operationCount = 0;
    // Swapping, unlike clear(), also releases the buffer's memory.
    std::string().swap(list->operations);
  }
}

}  // namespace saltmere
