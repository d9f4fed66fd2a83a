/*
 * Runs from the targetDied event and keeps no state of its own. The removal and the gifts are
 * timed by the target's deathDelay, while the admiral's count and the successor are asked for at
 * once. Deaths of anything but NPC ships and monsters are ignored.
 */
#include "game/population/deaths.h"

#include "game/data/economy_rules.h"
#include "game/data/loot_keys.h"
#include "game/data/npc_kinds.h"
#include "game/population/admirals.h"
#include "game/population/population.h"
#include "game/population/treasures.h"
#include "game/ship/ship_events.h"
#include "game/ship/targetable.h"
#include "platform/core/scheduler.h"
#include "platform/net/net_server.h"

namespace saltmere {
namespace {

// All three count from the moment at which the killing number shows.
constexpr float AtOnce = 0.01f;
constexpr float GiftDelay = 0.1f;
constexpr float SnowBurstTime = 1.5f;

bool IsSnowman(const Targetable& target) {
  return target.Is(ObjectType::NpcShip) && target.kind == KindSnowman;
}

// The snowman and the Black Pearl count only as the targets of an event.
bool CountsForAdmirals(const Targetable& target) {
  // An admiral's own death feeds no rule, so one admiral cannot help to call another.
  if (!target.Is(ObjectType::NpcShip) || target.admiralSpawn) return false;
  return !target.eventId.empty() || (target.kind != KindSnowman && target.kind != KindBlackPearl);
}

}  // namespace

Deaths::Deaths(ServerContext& server, Population& population, Treasures& treasures, Admirals& admirals)
    : server(server), population(population), treasures(treasures), admirals(admirals) {
  server.events.targetDied.Connect([this](Targetable& target) {
    if (target.Is(ObjectType::NpcShip) || target.Is(ObjectType::Monster)) TargetDied(target);
  });
}

void Deaths::TargetDied(Targetable& target) {
  // With a deathDelay of 1, a common target is removed after 1 second and a snowman after 2.5,
  // which leaves time for its burst.
  RemoveAfter(target, target.deathDelay + (IsSnowman(target) ? SnowBurstTime : 0));
  DropGifts(target);
  if (CountsForAdmirals(target)) admirals.CountAdmiralKill(target);
  population.Replace(target);
}

void Deaths::RemoveAfter(Targetable& target, float delay) {
  if (delay <= AtOnce) return server.net.Destroy(target);
  server.scheduler.After(target, delay, [this, &target] { server.net.Destroy(target); });
}

void Deaths::DropGifts(const Targetable& target) {
  const auto drop = [&](const GiftBurst& burst) {
    // With a deathDelay of 1 the gifts are due at 1.1 seconds, before a snowman's removal at 2.5.
    treasures.GiftsLater(target.Position(), target.deathDelay + GiftDelay, burst);
  };
  // A snowman that belongs to an event follows that event's gift settings, and drops nothing when
  // the event gives none or is no longer found.
  if (target.eventId.empty()) {
    if (IsSnowman(target)) drop({});
  } else if (const auto* event = LootDB::FindEvent(server.data, target.eventId); event && event->gifts) {
    drop({event->giftMin, event->giftMax, event->giftScatter, LootKey::EventGift(event->id)});
  }
}

}  // namespace saltmere
