// The scene of the population's tests: an empty sea with one player at the centre of the first map.
#pragma once

#include <gtest/gtest.h>

#include "game/account/server_config.h"
#include "game/data/economy_document.h"
#include "game/data/economy_store.h"
#include "game/data/npc_kinds.h"
#include "game/population/monster.h"
#include "game/population/npc_ship.h"
#include "game/population/population_services.h"
#include "game/population/protocol.h"
#include "game/population/treasure.h"
#include "game/ship/ship_services.h"
#include "support/game/test_world.h"

namespace saltmere {

// The world has to be declared before the client: members are built in order of declaration, and
// Join needs a finished world. The constructor's body runs after both and moves Ali to the centre
// of map 0.
struct Sea : testing::Test {
  explicit Sea(WorldOptions options = {}) : world(std::move(options)) { Place(ali.OnServer(), 0); }

  static Vec3 At(float x, float z = 0, int map = 0) { return MapData::Get(map).center + Vec3(x, 0, z); }

  PopulationServices& Rules() { return world.Server().PopulationRules(); }
  // The map is worked out from the position, so the map given to At decides where the ship
  // belongs.
  NpcShip& Npc(int kind, Vec3 at) { return Rules().spawner.SpawnNpc(MapData::MapIndexAt(at), kind, at); }

  void Strike(Targetable& target, int amount, TestClient* by, float textDelay = 0) {
    target.TakeDamage(world.Server().ShipRules(), {amount, by ? &by->OnServer() : nullptr, false, textDelay});
  }
  void Kill(Targetable& target, TestClient* by = nullptr) { Strike(target, IntMax, by); }
  // Uses up a second of game time before the orders go out, which tests that count time have to
  // include.
  void Attack(const Targetable& target) {
    world.Run(1s);
    ali.Send(CmdSelectTarget, target.Id());
    ali.Send(CmdSetAttacking, true);
  }

  // Sets a map's target and returns what the map then holds.
  std::vector<NetObject*> Stock(int kind, int count, int map = 0) {
    world.Context().config.SetPopulation(map, kind, count);
    // Applies the new target at once, so the list returned already reflects it.
    Rules().stock.ReconcilePopulation();
    return Rules().stock.Collect(map, kind);
  }

  void EditEconomy(const std::function<void(LootDB::Data&)>& edit) {
    // Edits a copy and replaces the document as a whole, so earlier edits in the same test remain
    // in force.
    LootDB::Data document = world.Context().data.Current();
    edit(document);
    world.Context().economy.Replace(std::move(document));
  }
  // Makes the table of that key pay exactly so much.
  void Pays(const std::string& key, LootType type, int amount) {
    EditEconomy([&](LootDB::Data& document) {
      // Equal lower and upper amounts leave nothing to chance.
      document.tables.push_back({key, {{type, 0, amount, amount}}});
    });
  }

  std::vector<Targetable*> LivingTargets(const std::function<bool(const Targetable&)>& wanted) {
    std::vector<Targetable*> found;
    for (Targetable& target : world.Context().ships.AllTargets()) {
      // Sunk ships linger for a while, so without this check a second fight could pick up the
      // wreck of the first.
      if (!target.IsDead() && wanted(target)) found.push_back(&target);
    }
    return found;
  }
  std::vector<Targetable*> OfEvent(const std::string& id) {
    return LivingTargets([&](const Targetable& target) { return target.eventId == id; });
  }

  TestWorld world;
  TestClient& ali = world.Join("Ali");
};

}  // namespace saltmere
