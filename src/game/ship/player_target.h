// The networked object of a player: the face that the ship shows to whoever selects or shoots it.
#pragma once

#include "game/ship/ship_combat.h"

namespace saltmere {

class PlayerTarget final : public Targetable {
 public:
  explicit PlayerTarget(const GameData& data);

  Vec3 Center() const override { return Position() + Up * (1.5f * WorldScale); }
  Vec3 BarAnchor() const override { return Position() + Up * (8 * WorldScale); }
  Vec3 GroundPoint() const override { return Position(); }
  float RingSize() const override { return 2.4f; }
  bool AcceptsAmmo(int ammo) const override { return IsCannon(ammo); }
  Color NameColor() const override { return {0.6f, 0.85f, 1, 1}; }
  NetId Victim() const override { return combat.attackTarget.Id(); }
  std::string DamageKey() const override;
  Sender Rights() const override;

  // Goes to the ship's own hull, and pays nothing.
  void TakeDamage(ShipServices& rules, const Hit& hit) override;

  // On the server, each frame: takes over the ship's hit points and name.
  void Mirror();

  ShipCombat combat;
};

}  // namespace saltmere
