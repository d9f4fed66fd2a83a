/*
 * Puts treasure on the water, finds it again by position and takes it away. Each new piece goes
 * through SpawnAt, which enters it in `active` and, if it is a sparkle, also in the `sparkles`
 * grid. Chests and pickups get their spot from FreeSpot, which scores random points with
 * Roominess, while gifts are scattered around a centre by GiftSpot. Gifts also get a timer that
 * removes them when nobody has.
 */
#include "game/population/treasures.h"

#include <algorithm>

#include "game/population/treasure.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"
#include "platform/net/net_server.h"

namespace saltmere {
namespace {

constexpr float FloatHeight = 0.1f;
// Sparkles are few, so a cell much wider than a ship's reach is still nearly empty.
constexpr float SparkleCellSize = 32;

constexpr int SpotTries = 25;
constexpr int PickupClearance = 2;
constexpr int ChestClearance = 3;
constexpr float PickupEdgeGap = 10;
constexpr float PickupMinGap = 6;
constexpr float ChestMinGap = 25;

constexpr int MaxGifts = 30;
constexpr int GiftSpotTries = 20;
constexpr float GiftMinGap = 0.5f;
// The gifts of a burst leave one after another.
constexpr double GiftStagger = 0.04;

Vec3 Afloat(Vec3 point) { return {point.x, FloatHeight, point.z}; }

}  // namespace

Treasures::Treasures(ServerContext& server) : server(server), sparkles(SparkleCellSize) {}

// The bound starts at the squared radius and shrinks to each hit, so no root is needed. A piece
// exactly on the radius still counts.
Treasure* Treasures::NearChest(Vec3 point, float radius) const {
  Treasure* nearest = nullptr;
  float best = radius * radius;
  for (Treasure& treasure : active) {
    const float sqrDistance = SqrDistanceXZ(treasure.Position(), point);
    if (sqrDistance > best || !treasure.IsClickPickup()) continue;
    best = sqrDistance;
    nearest = &treasure;
  }
  return nearest;
}

std::vector<Treasure*> Treasures::SparklesAt(Vec3 point) const {
  std::vector<Treasure*> found;
  sparkles.ForEachWithin(point, Treasure::PickupRadius, [&](const Handle<Treasure>& sparkle) {
    if (sparkle) found.push_back(sparkle.Get());
  });
  // The grid hands sparkles out by place and not by age, so the order has to be made here, from
  // the highest id down.
  std::ranges::sort(found, std::greater(), &Treasure::Id);
  return found;
}

Treasure& Treasures::SpawnTreasure(int map) { return SpawnPickup(map, TreasureKind::SparkleType); }

Treasure& Treasures::SpawnChest(int map, int kind) {
  return SpawnAt(FreeSpot(map, ChestClearance, ChestMinGap), kind);
}

Treasure& Treasures::SpawnPickup(int map, int kind) {
  return SpawnAt(FreeSpot(map, PickupClearance, 0), kind);
}

Treasure& Treasures::SpawnAt(Vec3 spot, int kind) {
  Treasure& treasure = server.net.Spawn<Treasure>(server.data);
  // The position and the kind must be set before the lines below: the kind decides whether the
  // piece enters the grid, and the position decides where.
  treasure.SetPosition(Afloat(spot));
  treasure.chestType = static_cast<uint8_t>(kind);
  active.Add(treasure);
  if (treasure.IsSparkle()) sparkles.Insert(treasure, treasure.Position());
  return treasure;
}

void Treasures::Remove(Treasure& treasure) {
  // The grid finds the entry by position, so a sparkle must not move between SpawnAt and here.
  // This comes before Destroy, while the kind and position can still be read.
  if (treasure.IsSparkle()) sparkles.Remove(treasure, treasure.Position());
  server.net.Destroy(treasure);
}

// The first spot that keeps its gaps; on a crowded map, the roomiest of those tried.
Vec3 Treasures::FreeSpot(int map, int clearance, float chestGap) const {
  Vec3 best{};
  // Below any possible room, so the first try is always taken, even one that lies right on other
  // treasure.
  float bestRoom = -1;
  for (int i = 0; i < SpotTries && bestRoom < 1; ++i) {
    const Vec3 spot = MapData::SnapToLattice(
        server.maps.RandomOpenWater(server.random, clearance, false, map, PickupEdgeGap));
    const float room = Roominess(spot, chestGap);
    if (room <= bestRoom) continue;
    best = spot;
    bestRoom = room;
  }
  return best;
}

// The share of the tightest gap that the spot keeps; 1 when it keeps them all.
float Treasures::Roominess(Vec3 spot, float chestGap) const {
  float room = 1;
  for (const Treasure& other : active) {
    // For a new chest, another chest 10 away gives 10 / 25 = 0.4 and a sparkle 3 away gives 3 / 6
    // = 0.5, so the spot scores 0.4. Pickups pass a chest gap of 0 and so keep 6 from everything.
    const float gap = other.IsChest() ? std::max(chestGap, PickupMinGap) : PickupMinGap;
    room = std::min(room, DistanceXZ(other.Position(), spot) / gap);
  }
  return room;
}

void Treasures::SpawnGifts(Vec3 center, const GiftBurst& burst) {
  // Zero or less means the default of 15; other values are held between 2 and 60.
  const float scatter = burst.scatter > 0 ? Clamp(burst.scatter, 2, 60) : GiftBurst().scatter;
  const int fewest = Clamp(burst.min, 1, MaxGifts);
  // Range leaves out its upper end, hence the + 1. A burst of 12 to 15 gives 12, 13, 14 or 15
  // gifts; with a max below its min, such as 12 and 5, it gives exactly 12.
  const int count = server.random.Range(fewest, Clamp(burst.max, fewest, MaxGifts) + 1);

  std::vector<Vec3> spots;
  for (int i = 0; i < count; ++i) {
    spots.push_back(GiftSpot(center, scatter, spots));
    Treasure& gift = SpawnAt(spots.back(), TreasureKind::GiftType);
    gift.giftKind = static_cast<uint8_t>(server.random.Range(0, Treasure::GiftKinds));
    gift.giftFrom = Afloat(center);
    gift.giftBorn = server.clock.Time() + GiftStagger * i;
    gift.giftLoot = burst.loot;
    // The lifetime runs from the spawning and not from the staggered `giftBorn`. The callback
    // holds a bare reference, so it must not run once the gift is destroyed.
    server.scheduler.After(gift, GiftLifetime, [this, &gift] { Remove(gift); });
  }
}

void Treasures::GiftsLater(Vec3 center, float delay, GiftBurst burst) {
  // The callback owns its burst, so the caller's may be gone by then. Count and spots are rolled
  // only when the delay is over.
  server.scheduler.After(delay, [this, center, burst = std::move(burst)] { SpawnGifts(center, burst); });
}

Vec3 Treasures::GiftSpot(Vec3 center, float scatter, const std::vector<Vec3>& taken) const {
  // Keeps gifts off the centre itself: a scatter of 15 gives 3, a scatter of 2 gives 0.6.
  const float inner = std::min(0.3f * scatter, 3.0f);
  for (int i = 0; i < GiftSpotTries; ++i) {
    const Vec3 direction = DirectionOf(server.random.Range(0.0f, 360.0f));
    // The root pushes gifts outwards, or they would crowd near the centre. With scatter 15, a roll
    // of 0.25 lands at 3 + 12 * 0.5 = 9 instead of 6.
    const float distance = Lerp(inner, scatter, std::sqrt(server.random.Value()));
    const Vec3 spot = MapData::SnapToLattice(center + direction * distance);
    const auto crowds = [&](Vec3 other) { return DistanceXZ(other, spot) < GiftMinGap; };
    if (server.maps.IsWater(spot) && MapData::MapIndexAt(spot) == MapData::MapIndexAt(center) &&
        std::ranges::none_of(taken, crowds)) {
      return spot;
    }
  }
  // Reached when all tries fail; gifts may then share this one point.
  return MapData::SnapToLattice(center);
}

}  // namespace saltmere
