/*
 * Works out how an NPC ship is shown and selected from its sprite code, model and name, and what a
 * hit does to it. A hit on a surviving ship without a target makes the attacker its target, which
 * NpcCaptains then fights. For KindBlackPearl the hits are also credited in a ledger, from which
 * the sinking pays shared rewards unless the event table pays.
 */
#include "game/population/npc_ship.h"

#include "game/data/game_data.h"
#include "game/data/loot_keys.h"
#include "game/data/npc_kinds.h"
#include "game/ship/ship_services.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"

namespace saltmere {
namespace {

// In the order of NpcModel.
constexpr const char* ModelResources[] = {"Models/NpcKorsanGemisi", "Models/NpcHaydutTeknesi",
                                          "Models/NpcCalicoMike", "Models/NpcKaptanSparrow",
                                          "Models/NpcSiyahInci"};

// From the hit that engages it to its first volley.
constexpr float FirstVolleyDelay = 0.8f;

}  // namespace

Vec3 NpcShip::BarAnchor() const {
  // A length of 9 gives a factor of 1; below 5.4 the floor of 0.6 holds, so the bar keeps some
  // distance from a small ship.
  return GroundPoint() - Vec3(0, 0, 1.2f * HpBarOffsetZ * std::max(shipLength / 9, 0.6f));
}

float NpcShip::RingSize() const {
  const bool fittedToPicture = spriteNpc == SnowmanSprite || spriteNpc > GemiSpriteBase;
  // A ringSize of 10 gives 3 for a fitted picture and 2.4 otherwise.
  return ringSize * 0.3f * (fittedToPicture ? 1 : 0.8f);
}

bool NpcShip::AcceptsAmmo(int ammo) const { return IsCannon(ammo); }

bool NpcShip::IsEventTarget() const {
  static const std::string SnowmanName = NpcKindName(KindSnowman);
  return eventVisible || IsPearlModel() || *displayName == SnowmanName;
}

std::string NpcShip::DamageKey() const { return LootKey::Npc(kind); }

NetId NpcShip::Victim() const { return aggro && !IsDead() ? aggro->Id() : NetId::None; }

const char* NpcShip::ModelResource() const {
  const int index = static_cast<int>(*model);
  // A model value outside the table shows the first hull instead of reading past the end.
  return ModelResources[HasIndex(ModelResources, index) ? index : 0];
}

bool NpcShip::IsPearlModel() const {
  static const std::string PearlName = NpcKindName(KindBlackPearl);
  return *model == NpcModel::BlackPearl || *displayName == PearlName;
}

int NpcShip::GemiSprite() const {
  // Codes 10 to 199 give 1 to 190; the base itself and the design codes give 0.
  return spriteNpc > GemiSpriteBase && spriteNpc < DesignSpriteBase ? spriteNpc - GemiSpriteBase : 0;
}

void NpcShip::TakeDamage(ShipServices& rules, const Hit& hit) {
  if (IsDead()) return;
  const bool shared = kind == KindBlackPearl;
  // Credited before the hit points fall and capped at what is left, so a hit of 5000 on the last
  // 800 counts as 800.
  if (shared && hit.attacker) damageBy.Add(*hit.attacker, std::min(hit.amount, *hp));
  Targetable::TakeDamage(rules, hit);

  if (IsDead()) {
    if (shared && !PaysEventTable()) ShareBlackPearlRewards(rules, hit.attacker);
  } else if (hit.attacker && !aggro) {
    // Later attackers do not draw the ship away, because this runs only while it has no target.
    aggro = hit.attacker;
    nextFire = rules.server.clock.Time() + FirstVolleyDelay;
  }
}

void NpcShip::ShareBlackPearlRewards(ShipServices& rules, ShipCombat* lastHitter) {
  const std::vector<ShipCombat*> participants = rules.loot.ShareLoot(
      LootKey::BlackPearl, damageBy, data.ReplaceIn("Siyah İnci batırıldı"), *this, lastHitter);
  damageBy.Clear();
  // Without participants the last hitter's bonus is left out too.
  if (participants.empty()) return;

  const auto grant = [&](ShipCombat& ship, const char* key, const char* label) {
    rules.loot.ServerGrantLoot(ship, key, 1, data.ReplaceIn(label), LootToast::On);
  };
  if (lastHitter) grant(*lastHitter, LootKey::BlackPearlLast, "Siyah İnci (son vuruş)");
  // The draw gives every participant the same chance, whatever the damage dealt.
  grant(*participants[rules.server.random.Range(0, Count(participants))], LootKey::BlackPearlLucky,
        "Siyah İnci (şanslı)");
}

}  // namespace saltmere
