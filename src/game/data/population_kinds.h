// The kinds of population of which every map keeps a stock.
#pragma once

#include <string>

#include "game/data/npc_gemi_db.h"

namespace saltmere {

class GameData;

namespace PopulationKind {

inline constexpr int Sparkle = 0;
inline constexpr int Chest = 1;
inline constexpr int Creature = 2;
inline constexpr int Wreck = 3;
inline constexpr int Pirate = 4;
inline constexpr int Boat = 5;
inline constexpr int Calico = 6;
inline constexpr int Sparrow = 7;
inline constexpr int Rackham = 8;
inline constexpr int IceChest = 9;
// The numbered ships follow from here.
inline constexpr int GemiFirst = 10;
inline constexpr int CandyCane = 51;
inline constexpr int Cookie = 52;
inline constexpr int IceBox = 53;
inline constexpr int Snowman = 54;
inline constexpr int KindCount = 55;

constexpr bool IsGemi(int kind) { return kind >= GemiFirst && kind < GemiFirst + NpcGemiDB::Count; }
constexpr int GemiNumber(int kind) { return kind - GemiFirst + 1; }

// -1 for a kind that is no ship.
int NpcKindOf(int kind);
// As the administrator's page shows it; empty for what is no kind.
std::string Name(const GameData& data, int kind);

}  // namespace PopulationKind
}  // namespace saltmere
