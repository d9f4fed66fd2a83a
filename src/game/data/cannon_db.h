// The ten cannon types as they are built in. The ones in force are GameData's.
#pragma once

#include <array>
#include <span>
#include <string>

namespace saltmere::CannonDB {

inline constexpr int Count = 10;
inline constexpr int ThunderCannon3 = 5;
inline constexpr int ChestCannon = 7;
inline constexpr int IceBreakerCannon = 8;
inline constexpr int KingCannon = 9;

inline constexpr std::array<int, Count> StarterEquipped{60};
inline constexpr std::array<int, Count> StarterDepot{};

struct Cannon {
  // Without the level.
  std::string name;
  // 0 for a cannon that belongs to no family.
  int level = 0;
  // The picture is "UI/" + this key.
  const char* icon = "";
  // A fraction, added to the damage multiplier of each ball.
  float damageBonus = 0;
  float hitChance = 0;
  float range = 0;
  float reload = 0;
  // Its special bonus with ice balls; above 0 they also earn double elite points.
  float iceBonus = 0;
  const char* story = "";

  // "II. Seviye Derebeyi Topu".
  std::string FullName() const;
};

// What a cannon adds to its damage multiplier when it fires one kind of ammunition.
struct Special {
  int cannon = 0;
  int ammo = 0;
  float bonus = 0;
};

constexpr bool IsValid(int cannon) { return cannon >= 0 && cannon < Count; }

std::span<const Cannon, Count> BuiltIn();
// A Roman numeral; empty for no level.
const char* LevelText(int level);

}  // namespace saltmere::CannonDB
