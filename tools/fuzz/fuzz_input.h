// What the fuzz targets share: an input read as a row of choices, and a world that outlasts it.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "support/game/test_world.h"

namespace saltmere {

// Past its end it gives zeros.
class FuzzInput {
 public:
  explicit FuzzInput(std::string_view bytes) : bytes(bytes) {}

  bool HasMore() const { return !bytes.empty(); }
  std::string_view Take(size_t count) {
    const std::string_view taken = bytes.substr(0, count);
    bytes.remove_prefix(taken.size());
    return taken;
  }
  uint8_t Byte() { return HasMore() ? Take(1)[0] : 0; }
  // One of 0..count - 1.
  size_t Below(size_t count) {
    size_t number = Byte();
    if (count > 256) number = number << 8 | Byte();
    return number % count;
  }
  // Up to 255 bytes, after their count.
  std::string_view Piece() { return Take(Byte()); }

 private:
  std::string_view bytes;
};

// Making a world takes far longer than an input does, so one serves many. `Scene` holds it, and says in
// `Usable` whether the last input has left it fit for another.
template <class Scene>
Scene& SharedScene() {
  constexpr int InputsPerScene = 2000;
  static std::unique_ptr<Scene>& scene = *new std::unique_ptr<Scene>;
  static int inputs = 0;
  if (!scene || ++inputs % InputsPerScene == 0 || !scene->Usable()) {
    scene.reset();
    scene = std::make_unique<Scene>();
    [[maybe_unused]] static const int cleanUp = std::atexit([] { scene.reset(); });
  }
  return *scene;
}

// Each target defines this. A fault ends the process.
void Fuzz(FuzzInput input);

}  // namespace saltmere
