#include "platform/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <array>
#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr int SampleRate = 44100;
constexpr int Stereo = 2;
constexpr int BufferSamples = 1024;
constexpr int AnyVoice = -1;

std::atomic<bool> deviceOpen = false;

// While SDL tries the sound devices, ALSA prints each step of a search that finds none, and our own line
// gives SDL's reason in their place. What it says of an open device goes to the log.
[[gnu::format(printf, 5, 6)]] void AlsaSays(const char*, int, const char* function, int, const char* format,
                                            ...) {
  if (!deviceOpen) return;
  std::array<char, 512> text{};
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text.data(), text.size(), format, arguments);
  va_end(arguments);
  Log::Warning("Saltmere: ALSA ({}): {}", function, Trim(text.data()));
}

// SDL opens this same copy of the library later, so it keeps the handler set here.
void HearAlsa() {
  using Handler = decltype(&AlsaSays);
  static void* const library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  auto setHandler =
      library ? reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler")) : nullptr;
  if (setHandler) setHandler(AlsaSays);
}

bool OpenDevice(int voices) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  HearAlsa();
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // With no changes allowed, a second client of this process shares the device instead of reopening it.
  if (started &&
      Mix_OpenAudioDevice(SampleRate, MIX_DEFAULT_FORMAT, Stereo, BufferSamples, nullptr, 0) == 0) {
    Mix_AllocateChannels(voices);
    deviceOpen = true;
    return true;
  }
  Log::Info("Saltmere: ses aygiti yok, oyun sessiz calisacak ({})", SDL_GetError());
  if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

Audio::Audio(Output output) : hasDevice(output == Output::Device && OpenDevice(Voices)) {}

Audio::~Audio() {
  if (!hasDevice) return;
  for (const auto& [name, clip] : clips) Mix_FreeChunk(clip);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::Play(std::string_view name, float volume) {
  played(name, volume);
  const int level = Level(volume);
  Mix_Chunk* clip = hasDevice && level > 0 ? Clip(name) : nullptr;
  if (!clip) return;
  int voice = Mix_GroupAvailable(AnyVoice);
  if (voice < 0) voice = Mix_GroupOldest(AnyVoice);
  if (!HasIndex(voices, voice)) return;
  Mix_Volume(voice, level);
  Mix_PlayChannel(voice, clip, 0);
  voices[voice] = {clip, volume};
}

void Audio::SetMasterVolume(float volume) {
  if (volume == masterVolume) return;
  masterVolume = volume;
  if (!hasDevice) return;
  for (int voice = 0; voice < Voices; ++voice) {
    const Voice& mine = voices[voice];
    if (mine.clip && Mix_Playing(voice) && Mix_GetChunk(voice) == mine.clip)
      Mix_Volume(voice, Level(mine.volume));
  }
}

int Audio::Level(float volume) const {
  return RoundToInt(Clamp01(volume) * Clamp01(masterVolume) * MIX_MAX_VOLUME);
}

Mix_Chunk* Audio::Clip(std::string_view name) {
  if (const auto found = clips.find(name); found != clips.end()) return found->second;
  Mix_Chunk* clip = Mix_LoadWAV(AssetPath(std::string(name) + ".wav").c_str());
  if (!clip) Log::Warning("Saltmere: ses okunamadi ({}): {}", name, SDL_GetError());
  clips.emplace(name, clip);
  return clip;
}

}  // namespace saltmere
