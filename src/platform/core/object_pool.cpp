#include "platform/core/object_pool.h"

#include <utility>

namespace saltmere {

ObjectPool::~ObjectPool() {
  // Every life ends first, so that no destructor can reach a neighbour that is freed already.
  for (Slot& slot : slots) ++slot.generation;
  for (Slot& slot : slots) slot.object.reset();
  EndFrame();
}

Object& ObjectPool::Adopt(std::unique_ptr<Object> object) {
  if (freeSlots.empty()) {
    freeSlots.push_back(static_cast<uint32_t>(slots.size()));
    slots.emplace_back();
  }
  object->slot = freeSlots.back();
  freeSlots.pop_back();

  Slot& slot = slots[object->slot];
  object->life = Life(&slot.generation);
  slot.object = std::move(object);
  return *slot.object;
}

void ObjectPool::Destroy(Object& object) {
  if (!object.Alive()) return;
  Slot& slot = slots[object.slot];
  ++slot.generation;
  destroyed.push_back(std::move(slot.object));
  freeSlots.push_back(object.slot);
  object.OnDestroy();
}

void ObjectPool::EndFrame() {
  // A destructor may destroy further objects.
  while (!destroyed.empty()) std::exchange(destroyed, {}).clear();
}

}  // namespace saltmere
