// A tower, or the empty place of one, on a map's island. It is never removed: it falls and is raised again.
#pragma once

#include <functional>

#include "game/population/tower_layout.h"
#include "game/ship/targetable.h"

namespace saltmere {

class Sieges;

class IslandTower final : public Targetable {
 public:
  explicit IslandTower(const GameData& data);

  static std::string NameFor(int slot, const std::string& tag);

  Vec3 Center() const override;
  Vec3 BarAnchor() const override;
  Vec3 GroundPoint() const override;
  float RingSize() const override;
  bool AcceptsAmmo(int ammo) const override;
  Color NameColor() const override { return colorOfFleet ? colorOfFleet(ownerFleet) : White; }
  bool BarBelow() const override { return true; }
  float NameFontScale() const override { return 1.35f; }
  bool IsEventTarget() const override { return true; }
  void TakeDamage(ShipServices& rules, const Hit& hit) override;

  bool Empty() const { return level <= 0; }
  bool Standing() const { return !Empty() && !IsDead(); }
  bool Owned() const { return ownerFleet != 0; }
  // Building and repairing raise the hit points as they go.
  bool Rising() const { return job == TowerDB::JobBuild || job == TowerDB::JobRepair; }
  // Whether it is drawn with its damaged picture.
  bool LooksDamaged() const;
  float Range() const { return TowerDB::Range(data, level); }
  Vec2 Size() const { return TowerDB::WorldSize(scaleMul); }

  int MuzzleCount(const TowerLayout& layout) const;
  Vec3 MuzzlePoint(const TowerLayout& layout, int muzzle) const;
  Vec3 BlastPoint(const TowerLayout& layout) const;

  // Also sets the sizes by which it is selected.
  void SetScale(float scale);

  SyncSection section{this};
  Synced<std::string> towerId{this};
  Synced<int> map{this};
  // Counted from 1 on each map.
  Synced<int> slot{this, 1};
  // 0 is an empty slot.
  Synced<int> level{this, 1};
  HookedSynced<float> scaleMul{this, 1};
  Synced<Vec3> blastOffset{this};
  Synced<int> ownerFleet{this};
  Synced<std::string> ownerTag{this};
  Synced<int> job{this};
  SyncedList<Vec3> muzzles{this};

  // On a client: the colour in which its player sees a fleet.
  std::function<Color(int fleetId)> colorOfFleet;

  // The rest is known only to the server.
  Sieges* sieges = nullptr;
  int editorLevel = 1;
  double nextScan = 0;
  double nextFire = 0;
  double nextRepairTick = 0;
  Handle<ShipCombat> current;
  Handle<ShipCombat> lastAttacker;

 private:
  // How far north the upright picture reaches on the ground that the camera sees behind it.
  float DepthHeight() const { return Size().y / GroundSin; }
};

// Null unless the target is a tower.
IslandTower* AsTower(Targetable* target);

}  // namespace saltmere
