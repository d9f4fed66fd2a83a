// Where the island towers stand ("towers.json"), and the size and the gun positions of their pictures.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/tower_stats.h"
#include "platform/core/record.h"
#include "platform/core/vector.h"

namespace saltmere {
namespace TowerDB {

inline constexpr const char* ResourceName = "towers";
inline constexpr float WorldPerPixel = 0.2f;
// The pictures of all levels have this size, which the server must know without loading one.
inline constexpr Vec2 PicturePixels{192, 272};
// With this share of its hit points or less, a tower shows its damaged picture.
inline constexpr float DamagedRatio = 0.3f;

// An offset on the sea: `y` runs north.
struct Point {
  float x = 0;
  float y = 0;

  RECORD_FIELDS(x, y);
};

struct Entry {
  std::string id;
  int map = 0;
  // While its island has no owner.
  int level = 1;
  float x = 0;
  float z = 0;
  float scale = 1;
  // Its one muzzle when `muzzles` is empty. Offsets are in world units, at the entry's scale.
  float mx = 0;
  float mz = 0;
  std::vector<Point> muzzles;
  // Where it explodes.
  float bx = 0;
  float bz = 0;

  RECORD_FIELDS(id, map, level, x, z, scale, mx, mz, muzzles, bx, bz);
};

float ScaleOf(const Entry& entry);
// Never empty.
std::vector<Vec3> MuzzlesOf(const Entry& entry);

// The picture's width and height in world units.
constexpr Vec2 WorldSize(float scale) { return PicturePixels * (WorldPerPixel * scale); }
// The picture's resource; its pivot is at the bottom centre.
std::string SpriteOf(int level, bool damaged);

}  // namespace TowerDB

class TowerLayout {
 public:
  // At scale 1.
  struct LevelPoints {
    std::vector<Vec3> muzzles;
    Vec3 blast{};
  };

  explicit TowerLayout(std::vector<TowerDB::Entry> entries = {});
  // A text that cannot be read is logged and gives no towers.
  static TowerLayout Parse(std::string_view json);
  // The game's own, read once.
  static const TowerLayout& Shipped();

  const std::vector<TowerDB::Entry>& Entries() const { return entries; }
  // Those of the level's first entry with the most muzzles; null when no entry has the level.
  const LevelPoints* PointsOf(int level) const;

 private:
  std::vector<TowerDB::Entry> entries;
  std::array<LevelPoints, TowerDB::MaxLevel> levels;
};

}  // namespace saltmere
