// All the treasure afloat on a server: where new pieces go, and which lie near a point.
#pragma once

#include <string>
#include <vector>

#include "game/ship/server_context.h"
#include "game/world/cell_grid.h"
#include "platform/core/roster.h"

namespace saltmere {

class Treasure;

// The defaults are the snowman's.
struct GiftBurst {
  int min = 12;
  int max = 15;
  // How far the gifts fly.
  float scatter = 15;
  // Empty is the table of plain gifts.
  std::string loot;
};

class Treasures {
 public:
  static constexpr double GiftLifetime = 300;

  explicit Treasures(ServerContext& server);

  // In the order of their spawning.
  const Roster<Treasure>& Active() const { return active; }
  // The nearest that is taken by a click, or null.
  Treasure* NearChest(Vec3 point, float radius) const;
  // Those that a ship at the point collects, the newest first.
  std::vector<Treasure*> SparklesAt(Vec3 point) const;

  // A kind is a TreasureKind. These three look for a spot away from other treasure.
  Treasure& SpawnTreasure(int map);
  Treasure& SpawnChest(int map, int kind);
  Treasure& SpawnPickup(int map, int kind);
  Treasure& SpawnAt(Vec3 spot, int kind);

  void SpawnGifts(Vec3 center, const GiftBurst& burst);
  void GiftsLater(Vec3 center, float delay, GiftBurst burst);

  // Nothing takes its place.
  void Remove(Treasure& treasure);

 private:
  Vec3 FreeSpot(int map, int clearance, float chestGap) const;
  float Roominess(Vec3 spot, float chestGap) const;
  Vec3 GiftSpot(Vec3 center, float scatter, const std::vector<Vec3>& taken) const;

  ServerContext& server;
  Roster<Treasure> active;
  CellGrid<Handle<Treasure>> sparkles;
};

}  // namespace saltmere
