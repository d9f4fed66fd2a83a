/*
 * Turns what the connection delivers into state that the views read. Replicas are sorted by type
 * into the rosters, and server calls become toasts, an announcement, map modes or economy data.
 */
#include "client/ui/session.h"

#include "game/data/economy_document.h"
#include "game/population/island_tower.h"
#include "game/population/treasure.h"
#include "game/ship/player_target.h"
#include "game/social/protocol.h"
#include "platform/core/format.h"
#include "platform/gui/current.h"

namespace saltmere {

// The cast is unchecked: net.Player() must already be there and be a PlayerTarget.
Session::Session(NetClient& net, GameData& data)
    : net(net), data(data), ship(static_cast<PlayerTarget*>(net.Player())->combat) {
  // Objects that arrived before this point raise no further spawned signal, so they are enlisted
  // here.
  for (NetObject& object : net.Objects()) Enlist(object);
  net.spawned.Connect([this](NetObject& object) { Enlist(object); });

  net.OnCall(TargetToastRpc, [this](const std::string& text) { ShowToast(text); });
  net.OnCall(TargetGoldToastRpc,
             [this](int amount) { ShowToast(fmt::format("{} altın kazandınız!", N0(amount))); });
  net.OnCall(TargetAnnounceRpc, [this](const std::string& text, float seconds) {
    announceText = text;
    // A new announcement replaces the running one: 3 seconds received at time 10 end at 13.
    announceUntil = Gui::Time() + seconds;
  });
  net.OnCall(TargetPvpModesRpc, [this](const std::vector<int>& modes) { maps.SetPvpModes(modes); });
  net.OnCall(TargetEconomyRpc, [this](const JsonText& json) { ApplyEconomy(json.text); });
}

void Session::Enlist(NetObject& object) {
  if (auto* treasure = dynamic_cast<Treasure*>(&object)) treasures.Add(*treasure);
  auto* target = dynamic_cast<Targetable*>(&object);
  if (!target) return;
  targets.Add(*target);
  if (ShipCombat* player = target->AsShip()) ships.Add(*player);
  if (IslandTower* tower = AsTower(target))
    tower->colorOfFleet = [this](int fleetId) { return fleets.FleetColorFor(fleetId); };
}

void Session::ApplyEconomy(const std::string& json) {
  // A document that cannot be read applies default data, and the version still rises, so those who
  // compare it notice the change.
  data.Apply(LootDB::DocumentFromJson(json).value_or(LootDB::Data{}));
  ++economyVersion;
}

}  // namespace saltmere
