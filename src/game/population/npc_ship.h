// A hostile ship of any NPC kind. It fights only whoever has hit it; NpcCaptains sails it.
#pragma once

#include <cstdint>

#include "game/ship/loot_grants.h"
#include "game/ship/route.h"
#include "game/ship/targetable.h"

namespace saltmere {

// The hull that an NPC ship shows while its sprite code names no picture.
enum class NpcModel : uint8_t { Pirate, Boat, Calico, Sparrow, BlackPearl };

class NpcShip final : public Targetable {
 public:
  // Sprite codes. Those between SnowmanSprite and the first numbered ship show the model too.
  static constexpr int ModelSprite = 0;
  static constexpr int RackhamSprite = 1;
  static constexpr int SnowmanSprite = 2;
  // Plus the number of a numbered ship, and plus a ship design.
  static constexpr int GemiSpriteBase = 9;
  static constexpr int DesignSpriteBase = 200;

  static constexpr const char* RackhamName = "Rackham";
  static constexpr float RackhamLength = 6;
  static constexpr float RackhamRing = 7.2f;
  static constexpr int MaxShotKind = 4;

  // For the effects: the deck of a model, and the seconds for which a volley is shown in the air.
  static constexpr float DeckHeight = 1.8f;
  static constexpr float ProjectileTime = 0.7f;

  explicit NpcShip(const GameData& data) : Targetable(ObjectType::NpcShip, data) {}

  Vec3 Center() const override { return Position() + Up * (2 * WorldScale); }
  Vec3 BarAnchor() const override;
  Vec3 GroundPoint() const override { return Flat(Position()); }
  float RingSize() const override;
  bool AcceptsAmmo(int ammo) const override;
  Color NameColor() const override { return {1, 0.45f, 0.4f, 1}; }
  bool BarBelow() const override { return true; }
  bool IsEventTarget() const override;
  std::string DamageKey() const override;

  // As in "Models/NpcCalicoMike".
  const char* ModelResource() const;
  bool IsPearlModel() const;
  // The number of the numbered ship that the sprite code names, or 0; the design that it names, or -1.
  int GemiSprite() const;
  int DesignSprite() const { return spriteNpc >= DesignSpriteBase ? spriteNpc - DesignSpriteBase : -1; }

  // On the server.
  void TakeDamage(ShipServices& rules, const Hit& hit) override;
  NetId Victim() const override;

  SyncSection ownFields{this};
  Synced<uint8_t> spriteNpc{this};
  // The look of its volleys.
  Synced<uint8_t> shotKind{this};
  Synced<NpcModel> model{this};

  // A view sets these two to fit the picture that it draws, and scales them by EventScale.
  float shipLength = 11;
  float ringSize = 10;

  // The rest is known only to the server.
  float range = 20;
  float fireInterval = 2;
  int minDamage = 1500;
  int maxDamage = 2000;

  Handle<ShipCombat> aggro;
  double nextFire = 0;

  Route route;
  double nextWander = 0;
  // Zero until it first wanders.
  Vec3 wanderDir{};
  Vec3 wanderTarget{};

 private:
  void ShareBlackPearlRewards(ShipServices& rules, ShipCombat* lastHitter);

  DamageLedger damageBy;
};

}  // namespace saltmere
