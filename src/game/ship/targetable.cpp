/*
 * Applies damage and settles deaths. Health falls at once on the server, while the shown health
 * waits until the killing number appears. A fatal hit pays the attacker first and then announces
 * the death.
 */
#include "game/ship/targetable.h"

#include "game/data/game_data.h"
#include "game/data/loot_keys.h"
#include "game/ship/player_target.h"
#include "game/ship/ship_services.h"

namespace saltmere {
namespace {

constexpr float MaxDeathDelay = 3;
constexpr float ShortestKillDisplay = 0.01f;

}  // namespace

ShipCombat* Targetable::AsShip() {
  return Is(ObjectType::Player) ? &static_cast<PlayerTarget*>(this)->combat : nullptr;
}

const ShipCombat* Targetable::AsShip() const { return const_cast<Targetable*>(this)->AsShip(); }

bool Targetable::IsAttacking(const ShipCombat& ship) const {
  // Without the check for None, a target that holds nobody would match a ship whose id is None.
  const NetId victim = Victim();
  return victim != NetId::None && victim == ship.Id();
}

std::string Targetable::ShownName() const { return data.Disp(*displayName); }

int Targetable::ShownHp() const { return IsDead() && NetworkTime() < killShowAt ? hpBeforeKill : hp; }

bool Targetable::PaysEventTable() const { return lootKey.starts_with(LootKey::EventPrefix); }

// The share is taken before the maximum changes: 300 of 1000 resized to 2000 becomes 600. Rounding
// never kills a living target, and a dead one stays dead.
void Targetable::ResizeHp(int newMax) {
  if (newMax <= 0 || newMax == maxHp) return;
  const double ratio = maxHp > 0 ? std::min(1.0, static_cast<double>(hp) / maxHp) : 1;
  maxHp = newMax;
  if (!IsDead()) hp = std::max(1, RoundToInt(ratio * newMax));
}

void Targetable::TakeDamage(ShipServices& rules, const Hit& hit) {
  // Keeps a second hit from paying for the same kill again.
  if (IsDead()) return;
  const float delay = Clamp(hit.textDelay, 0, MaxDeathDelay);
  // Decided while `hp` still holds its old value, which the bar goes on showing.
  if (hit.amount >= hp && delay > ShortestKillDisplay) {
    hpBeforeKill = hp;
    killShowAt = NetworkTime() + delay;
  }
  hp = std::max(0, SaturatingAdd(*hp, -int64_t{hit.amount}));
  Send(RpcHit, hit.amount, hit.powder, hit.textDelay);
  if (!IsDead()) return;

  // Set before the signal, so that listeners can read it. A death without an attacker pays nobody
  // but is still announced.
  deathDelay = delay;
  if (hit.attacker) PayKiller(rules, *hit.attacker);
  rules.server.events.targetDied(*this);
}

// The signal comes last, so its listeners find the rewards already granted.
void Targetable::PayKiller(ShipServices& rules, ShipCombat& killer) {
  if (goldReward > 0) AwardGold(killer, goldReward);
  if (coralReward > 0) AwardCoral(killer, coralReward);
  AddXp(killer, xpReward);
  if (!lootKey.empty()) rules.loot.ServerGrantLoot(killer, lootKey, lootMul, ShownName(), LootToast::Off);
  rules.server.events.killedTarget(killer, *this);
}

}  // namespace saltmere
