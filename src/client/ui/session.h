// What every view and window stands on while the player's ship is at sea.
#pragma once

#include <string>

#include "client/ui/fleet_relations.h"
#include "client/ui/windows.h"
#include "game/data/game_data.h"
#include "game/data/toast_style.h"
#include "game/ship/ship_combat.h"
#include "game/world/map_data.h"
#include "platform/net/net_client.h"

namespace saltmere {

class Treasure;

// It is made when the own ship arrives, before any call, and goes with the connection. So what is built
// on it may keep references to it and may listen to `net` and `data` for good.
class Session {
 public:
  // `data` is the one that the replicas were registered with.
  Session(NetClient& net, GameData& data);
  Session(const Session&) = delete;

  template <class... Args>
  bool Send(const Command<Args...>& command, Argument<Args>... arguments) {
    return net.Send(command, arguments...);
  }
  void ShowToast(std::string text) { windows.ShowToast(std::move(text)); }

  NetClient& net;
  GameData& data;
  // The player's own. Its replicated fields are there to be read.
  ShipCombat& ship;
  MapData maps = MapData::Shipped();
  Windows windows;
  FleetRelations fleets{net, ship};
  LootDB::ToastPreview toastPreview;

  // Of those that the server has sent, in the order of their arrival. The own ship is among both.
  Roster<ShipCombat> ships;
  Roster<Targetable> targets;
  Roster<Treasure> treasures;
  // Counts the economy documents that have arrived.
  int economyVersion = 0;
  // The screen announcement, and the Gui::Time() at which it ends.
  std::string announceText;
  double announceUntil = 0;

 private:
  void Enlist(NetObject& object);
  void ApplyEconomy(const std::string& json);
};

}  // namespace saltmere
