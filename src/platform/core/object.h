// Things that come and go during the game, and the handles that can tell when they have gone.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace saltmere {

class ObjectPool;

// One life of one object. It can be asked for as long as the object's pool exists.
class Life {
 public:
  Life() = default;
  explicit Life(const uint32_t* counter) : counter(counter), generation(*counter) {}

  bool Alive() const { return counter && *counter == generation; }
  bool operator==(const Life&) const = default;

 private:
  const uint32_t* counter = nullptr;
  uint32_t generation = 0;
};

// Made, owned and destroyed by an ObjectPool. Its constructor runs before it has a life.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  Life GetLife() const { return life; }
  // False from the moment of its destruction, though its memory lasts to the end of that frame.
  bool Alive() const { return life.Alive(); }

  // What a feature keeps for this object: made on first use, gone with the object.
  template <class T>
  T& State() {
    if (T* known = FindState<T>()) return *known;
    auto made = std::make_shared<T>();
    states.push_back({&StateTag<T>, made});
    return *made;
  }

  template <class T>
  T* FindState() const {
    for (const AttachedState& state : states) {
      if (state.tag == &StateTag<T>) return static_cast<T*>(state.value.get());
    }
    return nullptr;
  }

 protected:
  // Runs at the moment of destruction, when handles already read as gone.
  virtual void OnDestroy() {}

 private:
  friend class ObjectPool;

  // Its address stands for the type.
  template <class T>
  static inline char StateTag = 0;

  struct AttachedState {
    const char* tag;
    std::shared_ptr<void> value;
  };

  Life life;
  uint32_t slot = 0;
  std::vector<AttachedState> states;
};

// The way to keep an object, or a part of one, beyond the present call. It is in one of three states:
// none, alive, or set but missing.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* object) : object(object), life(object ? object->GetLife() : Life()) {}
  Handle(T& object) : Handle(&object) {}

  // Null when there is none or it has gone.
  T* Get() const { return life.Alive() ? object : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return life.Alive(); }

  bool IsSet() const { return object != nullptr; }
  bool Is(const T& other) const { return Get() == &other; }
  bool operator==(const Handle&) const = default;

 private:
  T* object = nullptr;
  Life life;
};

}  // namespace saltmere
