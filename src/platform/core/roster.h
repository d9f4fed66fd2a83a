// The living objects of one kind, in the order in which they came.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/object.h"

namespace saltmere {

// An object is off the roster from the moment of its destruction, so a loop over it may create and
// destroy freely; it does not visit those that come while it runs.
template <class T>
class Roster {
 public:
  class Iterator {
   public:
    Iterator(const Roster& roster, size_t end) : roster(roster), end(end) {
      ++roster.loops;
      SkipGone();
    }
    Iterator(const Iterator&) = delete;
    ~Iterator() { --roster.loops; }

    T& operator*() const { return *roster.members[index]; }
    void operator++() {
      ++index;
      SkipGone();
    }
    bool operator!=(std::nullptr_t) const { return index < end; }

   private:
    void SkipGone() {
      while (index < end && !roster.members[index]) ++index;
    }

    const Roster& roster;
    size_t index = 0;
    size_t end;
  };

  void Add(T& object) {
    // Sweeping only before the vector would grow keeps adding cheap.
    if (loops == 0 && members.size() == members.capacity()) {
      std::erase_if(members, [](const Handle<T>& member) { return !member; });
    }
    members.emplace_back(object);
  }

  Iterator begin() const { return Iterator(*this, members.size()); }
  std::nullptr_t end() const { return nullptr; }

  // The first for which the test holds, or null.
  template <class Test>
  T* Find(Test test) const {
    for (T& member : *this) {
      if (test(member)) return &member;
    }
    return nullptr;
  }

  int CountAlive() const {
    int count = 0;
    for (const Handle<T>& member : members) count += member ? 1 : 0;
    return count;
  }

 private:
  std::vector<Handle<T>> members;
  mutable int loops = 0;
};

}  // namespace saltmere
