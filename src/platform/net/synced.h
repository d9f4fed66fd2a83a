// Replicated state: fields and lists that the server sets and every observer reads.
//
// Declare them as members, in wire order: `Synced<int> hp{this, 100};`. A field reads like its value
// (`*ship.hp` where a template needs the plain type), and only a change of value is sent.
#pragma once

#include <fmt/core.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/signal.h"
#include "platform/net/wire.h"

namespace saltmere {

class SyncField;
class SyncListBase;

// Who is sent a list's content. A list of the owner's alone reads as empty everywhere else.
enum class ListReaders : uint8_t { Observers, Owner };

// The fields and lists of one class, at most 64 of each.
class SyncBlock {
 public:
  SyncBlock() = default;
  SyncBlock(const SyncBlock&) = delete;
  SyncBlock& operator=(const SyncBlock&) = delete;

  bool FieldsChanged() const { return dirtyFields != 0; }
  bool ListsChanged(ListReaders reader) const { return (dirtyLists & ListsFor(reader)) != 0; }
  bool HasOwnerLists() const { return ownerLists != 0; }
  bool OwnerListsChanged() const { return (dirtyLists & ownerLists) != 0; }

  void WriteState(WireWriter& out, ListReaders reader) const;
  void ReadState(WireReader& in);
  void WriteFieldChanges(WireWriter& out) const;
  void ReadFieldChanges(WireReader& in);
  void WriteListChanges(WireWriter& out, ListReaders reader) const;
  void ReadListChanges(WireReader& in);
  void ForgetChanges();

 protected:
  ~SyncBlock() = default;

  // From now on each change sets this block's bit in that mask, so that finding what changed need not visit
  // the blocks that did not.
  void ReportChangesTo(uint64_t& changed, size_t index) {
    changedBlocks = &changed;
    blockBit = uint64_t{1} << index;
    if (dirtyFields || dirtyLists) NoteChange();
  }

 private:
  friend class SyncField;
  friend class SyncListBase;
  friend struct SyncSection;

  void NoteChange() {
    if (changedBlocks) *changedBlocks |= blockBit;
  }

  uint64_t ListsFor(ListReaders reader) const {
    return reader == ListReaders::Owner ? ~uint64_t{0} : ~ownerLists;
  }

  std::vector<SyncField*> fields;
  std::vector<SyncListBase*> lists;
  // The bits of the fields before which a change carries the mask.
  uint64_t sectionStarts = 1;
  uint64_t ownerLists = 0;
  uint64_t dirtyFields = 0;
  uint64_t dirtyLists = 0;
  uint64_t* changedBlocks = nullptr;
  uint64_t blockBit = 0;
};

// Stands before the fields that a derived class adds to those of its base.
struct SyncSection {
  explicit SyncSection(SyncBlock* block) { block->sectionStarts |= uint64_t{1} << block->fields.size(); }
};

class SyncField {
 public:
  SyncField(const SyncField&) = delete;

  virtual void Write(WireWriter& out) const = 0;
  virtual void Read(WireReader& in) = 0;

 protected:
  explicit SyncField(SyncBlock* block);
  ~SyncField() = default;

  void MarkDirty() {
    block->dirtyFields |= uint64_t{1} << bit;
    block->NoteChange();
  }

 private:
  SyncBlock* block;
  uint8_t bit;
};

template <class T>
class Synced : public SyncField {
 public:
  explicit Synced(SyncBlock* block, T initial = {}) : SyncField(block), value(std::move(initial)) {}

  operator const T&() const { return value; }
  const T& operator*() const { return value; }
  const T* operator->() const { return &value; }

  Synced& operator=(const T& next) {
    if (value == next) return *this;
    value = next;
    MarkDirty();
    return *this;
  }
  Synced& operator=(const Synced& other) { return *this = other.value; }

  // Saturates instead of wrapping.
  void operator+=(int64_t amount)
    requires std::is_integral_v<T>
  {
    *this = SaturatingAdd(value, amount);
  }
  void operator-=(int64_t amount)
    requires std::is_integral_v<T>
  {
    *this += -amount;
  }

  void Write(WireWriter& out) const override { out.Write(value); }
  void Read(WireReader& in) override { in.Read(value); }

 private:
  T value;
};

// A field that tells a client when it receives another value.
template <class T>
class HookedSynced final : public Synced<T> {
 public:
  using Synced<T>::Synced;
  using Synced<T>::operator=;

  void Read(WireReader& in) override {
    const T old = **this;
    Synced<T>::Read(in);
    if (!in.Failed() && old != **this) changed(old, **this);
  }

  // The old value and the new.
  Signal<const T&, const T&> changed;
};

// A list sends the operations done to it.
class SyncListBase {
 public:
  SyncListBase(const SyncListBase&) = delete;

 protected:
  enum class Operation : uint8_t { Clear, Add, Set, RemoveAt };

  SyncListBase(SyncBlock* block, ListReaders readers);
  ~SyncListBase() = default;

  // Gives the writer for the operation's arguments.
  WireWriter Note(Operation operation);

 private:
  friend class SyncBlock;

  virtual void WriteState(WireWriter& out) const = 0;
  virtual void ReadState(WireReader& in) = 0;
  virtual void ReadOperation(WireReader& in) = 0;

  SyncBlock* block;
  uint8_t bit;
  uint32_t operationCount = 0;
  std::string operations;
};

template <class T>
class SyncedList final : public SyncListBase {
 public:
  explicit SyncedList(SyncBlock* block, ListReaders readers = ListReaders::Observers)
      : SyncListBase(block, readers) {}

  const std::vector<T>& operator*() const { return elements; }
  auto begin() const { return elements.begin(); }
  auto end() const { return elements.end(); }
  size_t size() const { return elements.size(); }
  bool empty() const { return elements.empty(); }

  // An index outside the list reads as an empty element, and changes nothing.
  const T& operator[](int index) const {
    static const T Missing{};
    return HasIndex(elements, index) ? elements[index] : Missing;
  }

  void Set(int index, T element) {
    if (!HasIndex(elements, index) || elements[index] == element) return;
    Note(Operation::Set).WriteAll(index, element);
    elements[index] = std::move(element);
  }

  // Changes a counter, saturating instead of wrapping.
  void Increase(int index, int64_t amount)
    requires std::is_integral_v<T>
  {
    Set(index, SaturatingAdd((*this)[index], amount));
  }

  void Add(T element) {
    Note(Operation::Add).Write(element);
    elements.push_back(std::move(element));
  }

  void RemoveAt(int index) {
    if (!HasIndex(elements, index)) return;
    Note(Operation::RemoveAt).Write(index);
    elements.erase(elements.begin() + index);
  }

  void Clear() {
    if (elements.empty()) return;
    Note(Operation::Clear);
    elements.clear();
  }

  void Assign(std::vector<T> replacement) {
    if (replacement == elements) return;
    Clear();
    for (T& element : replacement) Add(std::move(element));
  }

 private:
  void WriteState(WireWriter& out) const override { out.Write(elements); }
  void ReadState(WireReader& in) override { in.Read(elements); }

  void ReadOperation(WireReader& in) override {
    const auto operation = in.Next<Operation>();
    if (operation == Operation::Clear) return elements.clear();
    if (operation == Operation::Add) return elements.push_back(in.Next<T>());

    const int index = in.Next<int>();
    if (operation > Operation::RemoveAt || !HasIndex(elements, index)) return in.Fail();
    if (operation == Operation::Set) return in.Read(elements[index]);
    elements.erase(elements.begin() + index);
  }

  std::vector<T> elements;
};

}  // namespace saltmere

// A field formats as its value, with a plain {}.
template <class T>
struct fmt::formatter<saltmere::Synced<T>> {
  constexpr auto parse(fmt::format_parse_context& context) { return context.begin(); }
  auto format(const saltmere::Synced<T>& field, fmt::format_context& context) const {
    return fmt::format_to(context.out(), "{}", *field);
  }
};
