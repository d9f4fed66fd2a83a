// The kinds of thing that float on the sea to be picked up.
#pragma once

#include <string>

namespace saltmere::TreasureKind {

inline constexpr int SparkleType = 0;
// A chest has two looks.
inline constexpr int ChestType = 1;
inline constexpr int SecondChestType = 2;
inline constexpr int CandyType = 3;
inline constexpr int CookieType = 4;
inline constexpr int IceBoxType = 5;
inline constexpr int GiftType = 6;

// The seasonal kinds have names; the others go by their number.
std::string PickupName(int kind);

}  // namespace saltmere::TreasureKind
