// The three sail types.
#pragma once

#include <span>
#include <string>

namespace saltmere::SailDB {

inline constexpr int Count = 3;

struct Sail {
  // Players are shown GameData::SailName.
  const char* defaultName;
  // Added to the ship's speed for each such sail aboard.
  float speed;
  const char* story;
};

constexpr bool IsValid(int sail) { return sail >= 0 && sail < Count; }

std::span<const Sail, Count> All();
// The picture is "UI/" + this key.
std::string IconName(int sail);

}  // namespace saltmere::SailDB
