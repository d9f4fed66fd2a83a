/*
 * The list of tower entries is read from JSON and condensed into one set of muzzle and blast
 * points for each level, converted to scale 1. A missing file gives an empty layout.
 */
#include "game/population/tower_layout.h"

#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace saltmere {
namespace {

constexpr float SmallestScale = 0.1f;

struct FileData {
  std::vector<TowerDB::Entry> towers;

  RECORD_FIELDS(towers);
};

TowerLayout ReadShipped() {
  const auto text = ReadFile(AssetPath(fmt::format("{}.json", TowerDB::ResourceName)));
  return text ? TowerLayout::Parse(*text) : TowerLayout();
}

}  // namespace

// The lower bound keeps the division by this scale finite, even for an entry with scale 0.
float TowerDB::ScaleOf(const Entry& entry) { return std::max(entry.scale, SmallestScale); }

std::vector<Vec3> TowerDB::MuzzlesOf(const Entry& entry) {
  std::vector<Vec3> muzzles;
  // The point's y becomes the world's z; height stays 0.
  for (const Point& point : entry.muzzles) muzzles.emplace_back(point.x, 0, point.y);
  if (muzzles.empty()) muzzles.emplace_back(entry.mx, 0, entry.mz);
  return muzzles;
}

std::string TowerDB::SpriteOf(int level, bool damaged) {
  return fmt::format("Towers/tower_{}{}", ClampLevel(level), damaged ? "_x" : "");
}

TowerLayout::TowerLayout(std::vector<TowerDB::Entry> listed) : entries(std::move(listed)) {
  for (const TowerDB::Entry& entry : entries) {
    LevelPoints& points = levels[TowerDB::ClampLevel(entry.level) - 1];
    std::vector<Vec3> muzzles = TowerDB::MuzzlesOf(entry);
    // Only a strictly longer list replaces the present one, so the first entry wins a tie.
    // MuzzlesOf gives at least one, so a level's first entry is always taken.
    if (muzzles.size() <= points.muzzles.size()) continue;

    const float toUnitScale = 1 / TowerDB::ScaleOf(entry);
    // At scale 2 a muzzle at (2, 0, 4) is stored as (1, 0, 2).
    for (Vec3& muzzle : muzzles) muzzle *= toUnitScale;
    points = {std::move(muzzles), Vec3(entry.bx, 0, entry.bz) * toUnitScale};
  }
}

TowerLayout TowerLayout::Parse(std::string_view json) {
  FileData file;
  if (auto failure = FromJson(json, file)) Log::Warning("Saltmere: towers.json okunamadi: {}", *failure);
  return TowerLayout(std::move(file.towers));
}

const TowerLayout& TowerLayout::Shipped() {
  static const TowerLayout Layout = ReadShipped();
  return Layout;
}

// The pointer leads into this layout and must not be kept after the layout is replaced.
const TowerLayout::LevelPoints* TowerLayout::PointsOf(int level) const {
  const LevelPoints& points = levels[TowerDB::ClampLevel(level) - 1];
  return points.muzzles.empty() ? nullptr : &points;
}

}  // namespace saltmere
