// The crew members that a captain can hire.
#pragma once

#include <span>

namespace saltmere::CrewDB {

inline constexpr int Count = 1;
inline constexpr int Scout = 0;

struct Member {
  // Players are shown GameData::CrewName.
  const char* defaultName;
  // The picture is "UI/" + this key.
  const char* icon;
  // Added to the ship's sight while the member serves aboard.
  float sight;
  const char* story;
};

constexpr bool IsValid(int member) { return member >= 0 && member < Count; }

std::span<const Member, Count> All();

}  // namespace saltmere::CrewDB
