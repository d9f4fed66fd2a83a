// The kinds of NPC ship, with their values before any override.
#pragma once

#include <string>
#include <vector>

namespace saltmere {

inline constexpr int KindPirate = 0;
inline constexpr int KindBoat = 1;
inline constexpr int KindCalico = 2;
inline constexpr int KindSparrow = 3;
inline constexpr int KindRackham = 4;
inline constexpr int KindBlackPearl = 5;
// The numbered ships of NpcGemiDB lie between.
inline constexpr int KindSnowman = 47;
inline constexpr int NpcKindCount = 48;

// Seconds between two volleys.
inline constexpr float NpcFireInterval = 5;

struct NpcDefaults {
  int hp;
  int minDmg;
  int maxDmg;
  int gold;
  int coral;
  int xp;
  float range;
};

constexpr bool IsNpcKind(int kind) { return kind >= 0 && kind < NpcKindCount; }

// The built-in name, which quests match; players are shown GameData::NpcName.
std::string NpcKindName(int kind);
// What is no kind reads as the pirate ship when it is negative, and else as the Black Pearl.
NpcDefaults NpcDefaultsOf(int kind);

// The names that the autopilot can be told to hunt, and those that it hunts unless told otherwise.
std::vector<std::string> ApNpcNames();
std::vector<std::string> ApNpcDefault();

}  // namespace saltmere
