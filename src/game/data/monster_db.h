// The species of sea monster: the creatures, and after them the wreck, the dragon and the ice chest.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace saltmere::MonsterDB {

inline constexpr int CreatureCount = 14;
inline constexpr int Wreck = 14;
inline constexpr int Dragon = 15;
inline constexpr int IceChest = 16;
inline constexpr int Count = 17;

// By map tier - 1.
inline constexpr std::array TierHpMul{1.0f, 2.5f, 5.0f, 9.0f};
inline constexpr std::array TierRewardMul{1.0f, 1.5f, 2.2f, 3.0f};
inline constexpr std::array WreckHp{5000, 8000, 12000, 17000};
// The hit points of a wreck that is worth one roll of its table.
inline constexpr int WreckBaseHp = 5000;

inline constexpr int DragonCoral = 100'000;
inline constexpr int DragonXp = 50'000;
inline constexpr float DragonGemChance = 0.1f;
// In a large fight, the share of the damage from which a helper is rewarded.
inline constexpr float DragonGemMinShare = 0.15f;

struct Species {
  // The built-in name, which quests match; players are shown GameData::MonsterName.
  std::string_view name;
  // The key of its pictures under "Monsters/".
  std::string_view file;
  // 0 and 1 both mean one.
  int variants = 0;
  int hp = 0;
  int gold = 0;
  int coral = 0;
  int xp = 0;
  float size = 0;
  // The size of the selection ring; 0 means `size`.
  float ring = 0;
  // 0 for a still picture of each variant.
  int frames = 0;
  float frameTime = 0;
  // The map tiers on which it is placed, both included; 0 for none.
  int firstTier = 0;
  int lastTier = 0;
  // Has four facings, each with its own frames.
  bool directional = false;
  bool flying = false;
  // The fraction of its height at which a flying picture is cut in two; 0 for uncut.
  float split = 0;
};

constexpr bool IsValid(int species) { return species >= 0 && species < Count; }
constexpr bool IsCreature(int species) {
  return species != Wreck && species != Dragon && species != IceChest;
}

std::span<const Species, Count> All();
// What is no species reads as the first.
const Species& Get(int species);
// The creatures of a map tier; the first species for a tier that has none.
std::vector<int> ForTier(int tier);
bool IsCreatureName(std::string_view name);
bool IsSpeciesName(std::string_view name);

}  // namespace saltmere::MonsterDB
