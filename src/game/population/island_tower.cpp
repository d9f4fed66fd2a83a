/*
 * Derives a tower's selection sizes, anchor points and muzzle positions from its synced scale and
 * level, and passes its damage through Sieges. SetScale has to run whenever the scale changes,
 * because the radii are stored while the anchors are worked out anew at each call. Muzzle and
 * blast points come from the TowerLayout where it has an entry for the level, and otherwise from
 * the tower's own synced fields.
 */
#include "game/population/island_tower.h"

#include "game/population/sieges.h"
#include "game/ship/ship_combat.h"

namespace saltmere {
namespace {

constexpr float CenterShare = 0.45f;
constexpr float FootShare = 0.08f;
constexpr float LabelGap = 1.2f;
constexpr float MuzzleHeight = 0.6f;
constexpr float BlastHeight = 0.4f;
constexpr float ClickShare = 0.7f;
constexpr float SmallestClickReach = 3;
// The selection ring's width in tower widths, and in world units at size 1.
constexpr float RingShare = 1.25f;
constexpr float UnitRingWidth = 4 * WorldScale;

}  // namespace

IslandTower* AsTower(Targetable* target) {
  return target && target->Is(ObjectType::Tower) ? static_cast<IslandTower*>(target) : nullptr;
}

IslandTower::IslandTower(const GameData& data) : Targetable(ObjectType::Tower, data) {
  goldReward = 0;
  SetScale(scaleMul);
  // The call above sizes the tower for its starting scale; this hook keeps the radii in step when
  // the scale changes later.
  scaleMul.changed.Connect([this](float, float scale) { SetScale(scale); });
}

std::string IslandTower::NameFor(int slot, const std::string& tag) {
  return tag.empty() ? fmt::format("Ada Kulesi {}", slot) : fmt::format("[{}] Ada Kulesi {}", tag, slot);
}

void IslandTower::SetScale(float scale) {
  scaleMul = scale;
  radius = Size().x / 2;
  // The reach has a floor of 3 world units: a width of 4 gives 2.8 and is raised to 3, a width of
  // 10 gives 7.
  clickRadius = std::max(SmallestClickReach, Size().x * ClickShare) / WorldScale;
}

Vec3 IslandTower::Center() const { return Position() + Vec3(0, 0, DepthHeight() * CenterShare); }

Vec3 IslandTower::BarAnchor() const { return Position() - Vec3(0, 0, LabelGap); }

Vec3 IslandTower::GroundPoint() const { return Position() + Vec3(0, 0, DepthHeight() * FootShare); }

float IslandTower::RingSize() const { return Size().x * RingShare / UnitRingWidth; }

bool IslandTower::AcceptsAmmo(int ammo) const { return IsCannon(ammo); }

bool IslandTower::LooksDamaged() const { return ShownRatio() <= TowerDB::DamagedRatio; }

int IslandTower::MuzzleCount(const TowerLayout& layout) const {
  const auto* points = layout.PointsOf(level);
  return points ? Count(points->muzzles) : std::max(1, Count(muzzles));
}

Vec3 IslandTower::MuzzlePoint(const TowerLayout& layout, int muzzle) const {
  const auto* points = layout.PointsOf(level);
  const int index = Clamp(muzzle, 0, MuzzleCount(layout) - 1);
  // Layout points grow with the tower's scale; the tower's own muzzles are added as they stand.
  return Position() + (points ? points->muzzles[index] * *scaleMul : muzzles[index]) + Up * MuzzleHeight;
}

Vec3 IslandTower::BlastPoint(const TowerLayout& layout) const {
  const auto* points = layout.PointsOf(level);
  return Position() + (points ? points->blast * *scaleMul : *blastOffset) + Up * BlastHeight;
}

void IslandTower::TakeDamage(ShipServices& rules, const Hit& hit) {
  if (!sieges->AcceptHit(*this, hit)) return;
  // Asked beforehand, because a conquest raises the tower again in the moment of its fall.
  const bool fatal = hit.amount >= hp;
  Targetable::TakeDamage(rules, hit);
  // A hit of exactly the remaining hit points already counts as fatal, so it is not reported as
  // withstood.
  if (!fatal) sieges->Withstood(*this, hit);
}

}  // namespace saltmere
