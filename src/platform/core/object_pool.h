// Owns objects. Destroying one ends its life at once; its memory is freed at the end of the frame.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "platform/core/object.h"

namespace saltmere {

class ObjectPool {
 public:
  ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  // Frees what is left without telling it.
  ~ObjectPool();

  template <class T, class... Args>
  T& Create(Args&&... arguments) {
    return static_cast<T&>(Adopt(std::make_unique<T>(std::forward<Args>(arguments)...)));
  }
  Object& Adopt(std::unique_ptr<Object> object);

  // Does nothing to one that is destroyed already.
  void Destroy(Object& object);
  void EndFrame();

  int AliveCount() const { return static_cast<int>(slots.size() - freeSlots.size()); }

 private:
  struct Slot {
    uint32_t generation = 0;
    std::unique_ptr<Object> object;
  };

  // A deque, because lives point at the generations.
  std::deque<Slot> slots;
  std::vector<uint32_t> freeSlots;
  std::vector<std::unique_ptr<Object>> destroyed;
};

}  // namespace saltmere
