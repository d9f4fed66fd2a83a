// One client's sound: short clips that may overlap. Without a device it is silent, and all else works.
#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/core/signal.h"

struct Mix_Chunk;

namespace saltmere {

class Audio {
 public:
  enum class Output { Device, Silent };

  explicit Audio(Output output);
  Audio(const Audio&) = delete;
  ~Audio();

  // "Sounds/cannon" is Sounds/cannon.wav among the assets; a missing clip is silent. Volumes are 0..1.
  void Play(std::string_view name, float volume = 1);
  // Also for the clips of this object that are playing.
  void SetMasterVolume(float volume);
  float MasterVolume() const { return masterVolume; }
  bool HasDevice() const { return hasDevice; }

  // With the name and volume of every Play, device or none.
  Signal<std::string_view, float> played;

 private:
  static constexpr int Voices = 32;

  // What this object started on a voice, which another client of the process may take over.
  struct Voice {
    Mix_Chunk* clip = nullptr;
    float volume = 0;
  };

  Mix_Chunk* Clip(std::string_view name);
  int Level(float volume) const;

  bool hasDevice = false;
  float masterVolume = 1;
  std::array<Voice, Voices> voices{};
  std::map<std::string, Mix_Chunk*, std::less<>> clips;
};

}  // namespace saltmere
