// What the fuzz targets share: an input read as a row of choices, and a world that outlasts it.
#pragma once

#include <array>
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

inline constexpr std::array OddValues{"-1",
                                      "0",
                                      "1",
                                      "7",
                                      "255",
                                      "2147483647",
                                      "-2147483648",
                                      "9223372036854775807",
                                      "-9223372036854775808",
                                      "1e308",
                                      "-1e39",
                                      "0.5",
                                      "null",
                                      "true",
                                      "\"\"",
                                      "\"../x\"",
                                      "[]",
                                      "{}",
                                      "[{}]",
                                      "[-1,2147483647]"};

// Most edits keep the text JSON, so that they get past the parser and reach the rules.
inline void Tamper(std::string& text, FuzzInput& input) {
  const size_t from = text.size() * input.Below(65536) / 65536;
  const size_t choice = input.Below(OddValues.size() + 1);
  if (choice == OddValues.size()) {
    const size_t replaced = input.Byte();
    text.replace(from, replaced, input.Piece());
    return;
  }
  const size_t before = text.find_first_of(":[,", from);
  const size_t start = before == std::string::npos ? before : text.find_first_not_of(" \n", before + 1);
  if (start == std::string::npos || text[start] == '{' || text[start] == '[') return;
  const size_t end = text.find_first_of(",]}:\n", start);
  if (end != std::string::npos && text[end] != ':') text.replace(start, end - start, OddValues[choice]);
}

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
