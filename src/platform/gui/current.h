// Short ways to the parts of the current Platform, for code that draws or reads input.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/clock.h"
#include "platform/core/vector.h"

namespace saltmere {

class Audio;
class Input;
class Preferences;
class Random;
class Resources;
class TextEditor;
class Texture;

namespace Gui {

const FrameClock& Clock();
inline double Time() { return Clock().Time(); }
// Swings between 0 and 1: 0.5 + 0.5 sin(speed × time).
inline float Pulse(float speed) { return static_cast<float>(0.5 + 0.5 * std::sin(speed * Time())); }

Audio& GetAudio();
Input& GetInput();
Preferences& Prefs();
Random& GetRandom();
Resources& GetResources();
// Picture("UI/coin"); null when it is missing.
const Texture* Picture(std::string_view name);

// In pixels.
Vec2 ScreenSize();
bool IsPhone();
bool IsDev();

namespace Detail {
size_t NewStateSlot();
std::shared_ptr<void>& StateIn(size_t slot);
}  // namespace Detail

// One T for each client, made on first use and gone with its Platform.
template <class T>
T& State() {
  static const size_t slot = Detail::NewStateSlot();
  std::shared_ptr<void>& state = Detail::StateIn(slot);
  if (!state) state = std::make_shared<T>();
  return *static_cast<T*>(state.get());
}

}  // namespace Gui
}  // namespace saltmere
