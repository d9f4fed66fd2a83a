/*
 * Pairs each object type with a factory for its class, so that the client can build what a server
 * announces.
 */
#include "game/population/replicas.h"

#include "game/population/island_tower.h"
#include "game/population/monster.h"
#include "game/population/npc_ship.h"
#include "game/population/treasure.h"
#include "game/ship/player_target.h"
#include "platform/net/net_client.h"

namespace saltmere {
namespace {

template <class T>
void Register(NetClient& client, ObjectType type, const GameData& data) {
  // The factory keeps a reference to the game data, which must therefore outlive it.
  client.RegisterType(static_cast<uint8_t>(type), [&data] { return std::make_unique<T>(data); });
}

}  // namespace

void RegisterReplicas(NetClient& client, const GameData& data) {
  Register<PlayerTarget>(client, ObjectType::Player, data);
  Register<NpcShip>(client, ObjectType::NpcShip, data);
  Register<Monster>(client, ObjectType::Monster, data);
  Register<Treasure>(client, ObjectType::Treasure, data);
  Register<IslandTower>(client, ObjectType::Tower, data);
  // The factory knows only the game data, so a monster gets its definition later, once it has
  // spawned.
  client.spawned.Connect([](NetObject& object) {
    if (auto* monster = dynamic_cast<Monster*>(&object)) monster->ApplyDefinition();
  });
}

}  // namespace saltmere
