// The texts of the interface that an administrator can restyle. A part's key is "window.part".
#pragma once

#include <string_view>
#include <vector>

namespace saltmere {

namespace LootDB {
struct FontOv;
}

namespace UiFonts {

using LootDB::FontOv;

inline constexpr int MinPercent = 50;
inline constexpr int MaxPercent = 300;
inline constexpr int NormalWeight = 1;
inline constexpr int BoldWeight = 2;

struct PartDef {
  std::string_view key;
  std::string_view name;
  std::string_view sample;
};

struct WinDef {
  std::string_view key;
  std::string_view name;
  std::vector<PartDef> parts;

  const PartDef* Find(std::string_view partKey) const;
};

const std::vector<WinDef>& Wins();
const WinDef* FindWin(std::string_view key);
const PartDef* FindPart(std::string_view key);
inline bool Valid(std::string_view key) { return FindPart(key) != nullptr; }

// Older documents name whole windows: such a record becomes one for each part that has none of its own.
std::vector<FontOv> Migrate(const std::vector<FontOv>& list);
// Migrated, within the limits, and without unknown, repeated and idle records.
std::vector<FontOv> Sanitize(const std::vector<FontOv>& list);

}  // namespace UiFonts
}  // namespace saltmere
