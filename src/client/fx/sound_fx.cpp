/*
 * Plays numbered sound clips and works out how loud a distant one is. Play checks the player's
 * settings, gets the clips of a prefix from a cache and picks one at random. The distance
 * functions play nothing; they give a volume that a caller can hand to the functions that do.
 */
#include "client/fx/sound_fx.h"

#include <map>
#include <vector>

#include "client/ui/game_settings.h"
#include "platform/audio/audio.h"
#include "platform/core/random.h"
#include "platform/gfx/resources.h"
#include "platform/gui/current.h"

namespace saltmere::SoundFx {
namespace {

constexpr int MaxClips = 16;
constexpr float FireLoudness = 0.9f;
constexpr float HitLoudness = 0.8f;
constexpr float NearHitRange = 5;

struct ClipSets {
  // A set ends before its first missing number.
  const std::vector<std::string>& Clips(const std::string& prefix) {
    // Only a new prefix is searched for. A set without clips is kept as an empty list, so its
    // files are not looked for again.
    const auto [entry, fresh] = cache.try_emplace(prefix);
    for (int i = 0; fresh && i < MaxClips; ++i) {
      std::string name = "Sounds/" + prefix + "_" + std::to_string(i);
      if (!Gui::GetResources().Bytes(name + ".wav")) break;
      entry->second.push_back(std::move(name));
    }
    return entry->second;
  }

  std::map<std::string, std::vector<std::string>> cache;
  // One for all sets.
  int lastIndex = -1;
};

}  // namespace

void Play(const std::string& prefix, float volume) {
  const float level = static_cast<float>(GameSettings::EffectsVolume()) / 100;
  if (!GameSettings::EffectsOn() || volume <= 0 || level <= 0) return;
  auto& sets = Gui::State<ClipSets>();
  const std::vector<std::string>& clips = sets.Clips(prefix);
  if (clips.empty()) return;
  int index = Gui::GetRandom().Range(0, Count(clips));
  // With three clips a repeated 2 becomes 0. A set of one clip comes back to 0 and plays again.
  if (index == sets.lastIndex) index = (index + 1) % Count(clips);
  sets.lastIndex = index;
  Gui::GetAudio().Play(clips[index], level * volume);
}

void CannonFire(float volume) { Play("cannon_fire", volume * FireLoudness); }

void CannonHit(float volume) { Play("cannon_hit", volume * HitLoudness); }

float DistanceVolume(Vec3 listener, Vec3 point) {
  // Half volume at 25 units and zero from 50 on, which Play drops.
  return Clamp01(1 - DistanceXZ(listener, point) / HearRange);
}

float RemoteHitVolume(Vec3 listener, Vec3 point) {
  // Full up to 5 units; just beyond, the volume steps down to 1 - 5 / 50 = 0.9.
  return DistanceXZ(listener, point) <= NearHitRange ? 1 : DistanceVolume(listener, point);
}

}  // namespace saltmere::SoundFx
