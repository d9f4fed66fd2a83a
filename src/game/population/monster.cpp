/*
 * Turns a species into a monster's category and sizes, and pays out its loot when it dies.
 * ServerSetup stores the species first, since Def and ApplyDefinition read it. For a dragon,
 * TakeDamage credits each attacker in a ledger up to the killing blow; ShareDragonRewards then
 * pays from that ledger, unless the event table pays instead.
 */
#include "game/population/monster.h"

#include "game/data/game_data.h"
#include "game/data/loot_keys.h"
#include "game/ship/ship_services.h"
#include "platform/core/random.h"

namespace saltmere {
namespace {

// From this many attackers on, the dragon rewards its helpers by merit instead of by lot.
constexpr int LargeFight = 3;

Monster::Category CategoryOf(int species) {
  switch (species) {
    case MonsterDB::Wreck: return Monster::WreckCategory;
    case MonsterDB::Dragon: return Monster::DragonCategory;
    case MonsterDB::IceChest: return Monster::IceChestCategory;
    default: return Monster::CreatureCategory;
  }
}

// The last hitter gets no helper's reward, but still counts towards the sum and the size of the
// fight. Damage of 600, 300 and 100 makes a large fight with parts of 0.6, 0.3 and 0.1, each held
// against DragonGemMinShare. With two attackers, the one who did not strike last is the only
// candidate.
std::vector<ShipCombat*> RewardedHelpers(const std::vector<DamageLedger::Entry>& shares,
                                         const ShipCombat* lastHitter, Random& random) {
  int64_t sum = 0;
  for (const DamageLedger::Entry& share : shares) sum += share.damage;

  const bool byMerit = Count(shares) >= LargeFight;
  std::vector<ShipCombat*> helpers;
  for (const DamageLedger::Entry& share : shares) {
    const auto part = static_cast<float>(static_cast<double>(share.damage) / static_cast<double>(sum));
    if (share.ship.Get() == lastHitter || (byMerit && part < MonsterDB::DragonGemMinShare)) continue;
    helpers.push_back(share.ship.Get());
  }
  if (byMerit || helpers.empty()) return helpers;
  // The upper end of the range is exclusive, so the index stays within the list, which is not
  // empty here.
  return {helpers[random.Range(0, Count(helpers))]};
}

}  // namespace

bool Monster::AcceptsAmmo(int ammo) const { return IsHarpoon(ammo); }

std::string Monster::DamageKey() const { return LootKey::Monster(species); }

void Monster::ApplyDefinition() {
  const MonsterDB::Species& def = Def();
  const float scale = EventScale() * (IsWreck() ? 0.8f : IsCreature() ? 0.6f : 1.0f);
  // A wreck of size 10 at event scale 1 comes to 0.8 * 10 * 1.5 = 12 world units.
  sizeWorld = scale * def.size * 1.5f;
  ringWorld = scale * (def.ring > 0 ? def.ring : def.size) * 1.5f;
  barDepth = sizeWorld / 2;
  radius = 0.4f * sizeWorld / WorldScale;
  clickRadius = 0.45f * sizeWorld / WorldScale;
}

void Monster::ServerSetup(Random& random, int newSpecies, int newVariant) {
  species = static_cast<uint8_t>(newSpecies);
  kind = CategoryOf(newSpecies);
  // Three variants allow 0 to 2, so 5 becomes 2; a species without variants gets 0.
  variant = static_cast<uint8_t>(Clamp(newVariant, 0, std::max(Def().variants - 1, 0)));
  facing = static_cast<uint8_t>(random.Range(0, FacingCount));
  displayName = std::string(Def().name);
  ApplyDefinition();
}

void Monster::TakeDamage(ShipServices& rules, const Hit& hit) {
  if (IsDead()) return;
  // Has to come before the base class lowers the hit points: a hit of 1000 on the last 300 is
  // credited with 300, so overkill earns no larger share.
  if (IsDragon() && hit.attacker) damageBy.Add(*hit.attacker, std::min(hit.amount, *hp));
  Targetable::TakeDamage(rules, hit);
  if (!IsDead() || PaysEventTable()) return;

  // Stands before the attacker check, because the dragon's rewards are shared even when the final
  // hit has no attacker.
  if (IsDragon()) ShareDragonRewards(rules, hit.attacker);
  if (!hit.attacker) return;
  if (IsWreck()) rules.loot.GrantWreckLoot(*hit.attacker, static_cast<float>(maxHp) / MonsterDB::WreckBaseHp);
  if (IsIceChest()) rules.loot.GrantIceChestLoot(*hit.attacker);
}

void Monster::ShareDragonRewards(ShipServices& rules, ShipCombat* lastHitter) {
  const auto grant = [&](ShipCombat& ship, const char* key, const char* label) {
    rules.loot.ServerGrantLoot(ship, key, 1, data.ReplaceIn(label), LootToast::On);
  };
  rules.loot.ShareLoot(LootKey::Dragon, damageBy, data.ReplaceIn("Kızıl Ejder öldü"), *this, lastHitter);
  if (lastHitter) grant(*lastHitter, LootKey::DragonLast, "Kızıl Ejder (son vuruş)");
  for (ShipCombat* helper : RewardedHelpers(damageBy.Shareholders(), lastHitter, rules.server.random)) {
    grant(*helper, LootKey::DragonLucky, "Kızıl Ejder");
  }
  // Only now, since both ShareLoot and RewardedHelpers read the ledger.
  damageBy.Clear();
}

}  // namespace saltmere
