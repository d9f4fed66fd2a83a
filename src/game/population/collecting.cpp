/*
 * Takes treasure off the sea and pays its loot, by two routes. Sparkles go to a ship that can act
 * as it passes them. Other treasure first becomes the ship's pending target, by an order to it or
 * a click near it, and is taken once the ship has waited beside it. The state kept on each ship
 * holds that target and the wait. Treasure is removed and its replacement asked for before its
 * loot is granted.
 */
#include "game/population/collecting.h"

#include "game/data/loot_keys.h"
#include "game/population/population.h"
#include "game/population/protocol.h"
#include "game/population/treasure.h"
#include "game/population/treasures.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ship_services.h"
#include "platform/core/clock.h"

namespace saltmere {
namespace {

// A click on the sea this near to a chest is meant for the chest.
constexpr float ClickSnapRadius = 4.5f;

struct CollectState {
  // What the player has sent the ship to.
  Handle<Treasure> pendingChest;
  // Shared with the autopilot.
  Handle<Treasure> chestDwellRef;
  // Means something only while chestDwellRef is set.
  double chestDwellSince = 0;
};

// What sets the two kinds of chest apart, so that one routine opens both.
struct ChestLock {
  int key;
  const char* noKey;
  const char* loot;
  const char* source;
};

constexpr ChestLock NormalLock{StockKey, "Sandık anahtarın yok! Önce marketten Sandık Anahtarı al.",
                               LootKey::Chest, "Sandıktan çıktı"};
constexpr ChestLock IceLock{
    StockIceKey, "Buz sandığı anahtarın yok! Marketten Buz Sandığı Anahtarı al (Kurabiye Adam ile).",
    LootKey::IceBox, "Buz sandığından çıktı"};

bool MayCollect(const ShipCombat& ship, const Treasure& treasure) {
  return treasure.Alive() && ship.CanAct();
}

}  // namespace

Collecting::Collecting(ServerContext& server, ShipServices& rules, Treasures& treasures,
                       Population& population)
    : server(server), rules(rules), treasures(treasures), population(population) {
  OnCommand(server, CmdGoToChest, this, &Collecting::GoToChest);
  // The clicked place comes by reference, so the handler can change where the order leads.
  server.events.moveOrdered.Connect(
      [this](ShipCombat& ship, Vec3& clicked) { AimAtNearChest(ship, clicked); });
}

Refusal Collecting::GoToChest(ShipCombat& ship, NetId id) {
  Treasure* treasure = server.net.Find<Treasure>(id);
  if (!treasure || !treasure->IsClickPickup()) return Silently;
  // When the helm is refused, the ship keeps the target it had.
  if (auto refusal = rules.movement.TakeHelm(ship)) return refusal;

  ship.State<CollectState>().pendingChest = treasure;
  rules.movement.ServerMoveTo(ship, Flat(treasure->Position()));
  return {};
}

// A click with no chest near it stores null, so sailing elsewhere gives up the earlier chest.
void Collecting::AimAtNearChest(ShipCombat& ship, Vec3& clicked) {
  Treasure* treasure = treasures.NearChest(clicked, ClickSnapRadius);
  ship.State<CollectState>().pendingChest = treasure;
  // A chest that is not on water still becomes the target, but the ship heads for the place that
  // was clicked.
  if (treasure && server.maps.IsWater(treasure->Position())) clicked = Flat(treasure->Position());
}

void Collecting::CheckTreasures(ShipCombat& ship) {
  if (!ship.CanAct()) return;
  // The ship was checked once, before the loop, so all the sparkles in reach are taken in the same
  // frame.
  for (Treasure* sparkle : treasures.SparklesAt(ship.Position())) {
    ship.controller.score += Treasure::RollPoints(server.random);
    Consume(*sparkle);
    sparkleCollected(ship);
    rules.loot.GrantTreasureLoot(ship);
  }
}

void Collecting::CheckPendingChest(ShipCombat& ship) {
  CollectState& state = ship.State<CollectState>();
  Treasure* treasure = state.pendingChest.Get();
  // The wait does not begin while the treasure is still in flight.
  if (!treasure || treasure->InFlight() || !ChestDwellDone(ship, treasure)) return;
  // Cleared before the taking, so a chest that lacks its key says so once and not over and over
  // while the ship lies there.
  state.pendingChest = nullptr;
  Take(ship, *treasure);
}

bool Collecting::ChestDwellDone(ShipCombat& ship, Treasure* treasure) {
  CollectState& state = ship.State<CollectState>();
  if (!treasure || ship.FlatDist(*treasure) > Treasure::ChestOpenRadius) {
    // The player's target and the autopilot's share one wait, so being far from one chest must not
    // cancel the wait at another.
    if (!treasure || state.chestDwellRef.Is(*treasure)) state.chestDwellRef = nullptr;
    return false;
  }
  // Coming to another treasure starts the wait from zero, and so does coming back after leaving
  // this one.
  if (!state.chestDwellRef.Is(*treasure)) {
    state.chestDwellRef = treasure;
    state.chestDwellSince = server.clock.Time();
  }
  if (server.clock.Time() - state.chestDwellSince < Treasure::ChestOpenDelay) return false;
  // Forgetting the wait makes the answer true once; a further call for the same treasure has to
  // wait again.
  state.chestDwellRef = nullptr;
  return true;
}

void Collecting::Take(ShipCombat& ship, Treasure& treasure) {
  if (treasure.IsGift()) return ServerCollectGift(ship, treasure);
  if (treasure.IsPickup()) return ServerCollectPickup(ship, treasure);
  ServerTryOpenChest(ship, treasure);
}

void Collecting::ServerCollectGift(ShipCombat& ship, Treasure& gift) {
  if (!gift.IsGift() || !MayCollect(ship, gift)) return;
  Consume(gift);
  const std::string table = gift.giftLoot.empty() ? LootKey::Gift : gift.giftLoot;
  rules.loot.ServerGrantLoot(ship, table, 1, "Hediye Paketi", LootToast::On);
}

void Collecting::ServerCollectPickup(ShipCombat& ship, Treasure& pickup) {
  if (!pickup.IsPickup() || !MayCollect(ship, pickup)) return;
  Consume(pickup);
  // Whatever is a pickup but not candy pays from the cookie table.
  const char* table = pickup.chestType == TreasureKind::CandyType ? LootKey::Candy : LootKey::Cookie;
  rules.loot.ServerGrantLoot(ship, table, 1, TreasureKind::PickupName(pickup.chestType), LootToast::On);
}

void Collecting::ServerTryOpenChest(ShipCombat& ship, Treasure& chest) {
  if (!chest.IsChest() || ship.IsSunk() || !MayCollect(ship, chest)) return;
  const ChestLock& lock = chest.IsIceBox() ? IceLock : NormalLock;
  // The key is spent after the other checks, so none of them can cost one. Without a key the chest
  // stays where it is.
  if (!ship.TrySpend(lock.key, 1)) return ship.TargetToast(lock.noKey);

  ServerStat(ship, StatChest);
  Consume(chest);
  rules.loot.ServerGrantLoot(ship, lock.loot, 1, lock.source, LootToast::Off);
}

void Collecting::Consume(Treasure& treasure) {
  population.Replace(treasure);
  treasures.Remove(treasure);
}

}  // namespace saltmere
