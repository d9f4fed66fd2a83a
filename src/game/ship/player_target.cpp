/*
 * Passes damage on to the ship's combat state, which holds the real hit points, and copies the
 * outcome into the object's own fields. TakeDamage copies the hit points at once, and Mirror
 * refreshes them later together with the name.
 */
#include "game/ship/player_target.h"

#include "game/data/loot_keys.h"
#include "game/ship/ship_services.h"

namespace saltmere {

// combat receives this object while only its Targetable base is built; the values below are set
// after combat's constructor has run.
PlayerTarget::PlayerTarget(const GameData& data) : Targetable(ObjectType::Player, data), combat(*this, data) {
  goldReward = 0;
  radius = 4;
  clickRadius = 5;
}

std::string PlayerTarget::DamageKey() const { return LootKey::Player; }

Sender PlayerTarget::Rights() const {
  return combat.isAdmin ? Sender::Admin : combat.isSubAdmin ? Sender::Moderator : Sender::Owner;
}

void PlayerTarget::TakeDamage(ShipServices& rules, const Hit& hit) {
  ShipCombat* attacker = hit.attacker;
  // A hit without an attacker skips this check, and rewards nobody below.
  if (attacker && !rules.targeting.MayHurt(*attacker, *this)) return;

  const std::string by = attacker ? *attacker->playerName : "";
  const bool sank = rules.hull.TakeDamage(combat, hit.amount, by, hit.powder, hit.textDelay);
  hp = combat.hp;
  if (!sank || !attacker) return;
  attacker->TargetToast(*displayName + " adlı oyuncuyu batırdın!");
  OnSankPlayer(*attacker, combat);
}

void PlayerTarget::Mirror() {
  static const std::string Nameless = "Oyuncu";
  maxHp = combat.maxHp;
  hp = combat.hp;
  displayName = combat.playerName->empty() ? Nameless : *combat.playerName;
  if (!IsCapturable(*this)) capturedBy.clear();
}

}  // namespace saltmere
