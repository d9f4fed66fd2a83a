// A sea creature, wreck, dragon or ice chest. It lies still, never fights back, and only harpoons hurt it.
#pragma once

#include <cstdint>

#include "game/data/monster_db.h"
#include "game/ship/loot_grants.h"
#include "game/ship/targetable.h"

namespace saltmere {

class Monster final : public Targetable {
 public:
  // What Targetable::kind holds for a monster.
  enum Category { CreatureCategory, WreckCategory, DragonCategory, IceChestCategory };
  static constexpr int FacingCount = 4;

  explicit Monster(const GameData& data) : Targetable(ObjectType::Monster, data) {}

  Vec3 Center() const override { return Position() + Up * 0.1f; }
  Vec3 BarAnchor() const override { return Center() - Vec3(0, 0, barDepth + 0.3f); }
  Vec3 GroundPoint() const override { return Flat(Position()) - Vec3(0, 0, ringFootZ); }
  float RingSize() const override { return ringWorld * ringFootScale * 0.42f * 0.8f / WorldScale; }
  bool AcceptsAmmo(int ammo) const override;
  bool BarBelow() const override { return true; }
  bool IsEventTarget() const override { return eventVisible || IsDragon(); }
  std::string DamageKey() const override;

  const MonsterDB::Species& Def() const { return MonsterDB::Get(species); }
  bool IsWreck() const { return species == MonsterDB::Wreck; }
  bool IsDragon() const { return species == MonsterDB::Dragon; }
  bool IsIceChest() const { return species == MonsterDB::IceChest; }
  bool IsLootBox() const { return IsWreck() || IsIceChest(); }
  bool IsCreature() const { return MonsterDB::IsCreature(species); }

  // Works out the sizes from the species and the event scale. A replica has had this when it appears.
  void ApplyDefinition();

  // On the server.
  void ServerSetup(Random& random, int newSpecies, int newVariant);
  void TakeDamage(ShipServices& rules, const Hit& hit) override;

  SyncSection ownFields{this};
  Synced<uint8_t> species{this};
  Synced<uint8_t> variant{this};
  Synced<uint8_t> facing{this};

  // The longer side of its picture, and its ring, in world units.
  float sizeWorld = 7;
  float ringWorld = 7;
  // A view refines these from the picture: how far south of the monster its label and its ring lie.
  float barDepth = 3;
  float ringFootZ = 0;
  float ringFootScale = 1;

 private:
  void ShareDragonRewards(ShipServices& rules, ShipCombat* lastHitter);

  DamageLedger damageBy;
};

}  // namespace saltmere
