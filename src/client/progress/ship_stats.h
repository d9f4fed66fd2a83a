// A ship's statistics in words, each with the lines that explain how it comes about.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/color.h"

namespace saltmere {

class ShipCombat;

struct TipLine {
  static constexpr Color Green{0.45f, 0.95f, 0.40f, 1};
  static constexpr Color Red{1, 0.45f, 0.40f, 1};
  static constexpr Color Total{1, 0.85f, 0.40f, 1};
  static constexpr Color Grey{0.80f, 0.82f, 0.88f, 1};

  // Empty for a note.
  std::string val;
  std::string text;
  Color col = Grey;
};

struct ShipStat {
  const char* label;
  std::string (*value)(const ShipCombat&);
  // Null for a value that needs no explaining.
  std::vector<TipLine> (*breakdown)(const ShipCombat&) = nullptr;
};

std::span<const ShipStat> ShipStats();

}  // namespace saltmere
