// The numbered hostile ships. Each map tier has ten, the last eleven, and each is a step above the one
// before.
#pragma once

#include <span>
#include <string>

namespace saltmere::NpcGemiDB {

inline constexpr int Count = 41;
// The NPC kind of ship 1.
inline constexpr int KindBase = 6;
// How many of each sail on a map of their tier.
inline constexpr int PerMapDefault = 2;
inline constexpr int AdmiralOf16 = 17;

// Ships are numbered from 1; 0 says that the NPC kind is no numbered ship.
constexpr int FromKind(int kind) {
  return kind >= KindBase && kind < KindBase + Count ? kind - KindBase + 1 : 0;
}
constexpr int KindOf(int number) { return KindBase + number - 1; }

std::string Name(int number);
std::span<const std::string> AllNames();
std::string SpriteKey(int number);

// A number beyond either end has the values of the ship at that end.
int Tier(int number);
int Hp(int number);
int MinDmg(int number);
int MaxDmg(int number);
int Gold(int number);
int Coral(int number);
int Xp(int number);
float Range(int number);

}  // namespace saltmere::NpcGemiDB
