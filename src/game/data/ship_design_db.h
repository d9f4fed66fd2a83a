// The ship designs: a hull's look, and what it adds to the base values of a ship.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace saltmere::ShipDesignDB {

inline constexpr int Count = 22;

inline constexpr int BaseCannonCapacity = 60;
inline constexpr float BaseHarpoonReload = 4;
inline constexpr int BaseHp = 80'000;
inline constexpr float BaseSpeed = 8;
inline constexpr float BaseHarpoonRange = 15;
inline constexpr int BaseSailSlots = 1;

// Every captain owns this one.
inline constexpr int StarterDesign = 0;
inline constexpr int LotteryDesign = 2;
inline constexpr int ChestDesign = 4;
inline constexpr int BlackPearlDesign = 15;
inline constexpr int SunlightDesign = 16;
inline constexpr int BloodShadowDesign = 17;
inline constexpr int NightJudgeDesign = 18;
inline constexpr int FrostBiteDesign = 19;
inline constexpr int GhostRiderDesign = 20;
inline constexpr int FrostieDesign = 21;

// The client's preference for the design last chosen in the ship window.
inline constexpr const char* PrefKey = "Saltmere.Tasarim";

struct Design {
  // Players are shown GameData::DesignName.
  const char* defaultName = "";
  int cannonCapacity = 0;
  // A fraction: -0.25 reloads a quarter faster.
  float harpoonReloadPercent = 0;
  int hp = 0;
  float speed = 0;
  float harpoonRange = 0;
  int sailSlots = 0;
  // The tier, from 1; such a design is owned by whoever has its elite points.
  int elite = 0;
  int64_t elitePoints = 0;
  bool eventOnly = false;
  // The key of its sprite set; empty for a design that is a model.
  const char* sprite = "";
  const char* desc = "";
  const char* story = "";
};

constexpr bool IsValid(int design) { return design >= 0 && design < Count; }

std::span<const Design, Count> All();
// Here and below, what is no design reads as the starter design.
const Design& Get(int design);
bool IsSprite(int design);
// Of a ship of the design, before what its crew, items and sails add.
float HarpoonRange(const Design& design);
float HarpoonReload(const Design& design);
float Speed(const Design& design);
int CannonCapacity(int design);
std::vector<std::string> BonusLines(int design);

// The designs that are not elite, and how many of them stand before the first elite one.
std::vector<int> Normals();
int NormalCount();

// The name of the node that holds the design's model within a ship.
std::string ChildName(int design);
std::string ThumbPath(int design);

}  // namespace saltmere::ShipDesignDB
