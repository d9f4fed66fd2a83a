/*
 * Connects the fleet commands of players to the code that carries them out, and sends back the
 * answers. A change passes the throttle, runs in FleetOperations or FleetIslands, and ends in
 * FleetResult, which toasts the outcome and sends the fleet view anew. A search is answered with
 * rows, an application with both. Ships are also told here who owns the islands, and
 * FleetProtected decides which targets are spared. The handlers hold `this`, so the object must
 * stay in place while the server can call them.
 */
#include "game/social/fleet_services.h"

#include "game/data/tower_stats.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ship_services.h"
#include "game/social/fleet_islands.h"
#include "game/social/fleet_protocol.h"
#include "game/social/fleet_views.h"
#include "game/world/map_data.h"

namespace saltmere {
namespace {

struct FleetThrottle {
  Interval pace{FleetCommandGap};
};

// One pace per ship serves all the commands that ask here, so a donation right after a search can
// be held back too. A command that comes too soon is dropped without a toast or a view.
bool FleetCmdOk(ShipCombat& ship) { return ship.State<FleetThrottle>().pace.Due(ship.NetworkTime()); }

// Any job but a build or an upgrade gets the repair text. FleetResult shows the text only when
// FleetAction has not refused.
const char* JobStarted(int job) {
  if (job == TowerDB::JobBuild) return "Kule dikimi başladı.";
  return job == TowerDB::JobUpgrade ? "Kule yükseltmesi başladı." : "Kule onarımı başladı.";
}

}  // namespace

FleetServices::FleetServices(ServerContext& server, ShipServices& rules)
    : store(server), operations(server, rules.loot, store), server(server) {
  server.events.fleetProtected = std::bind_front(&FleetServices::FleetProtected, this);
  server.events.sharedDataWanted.Connect([this](ShipCombat& ship) { ServerSendIslandOwners(ship); });
  RegisterCommands();
}

template <class... Args, class Operation>
void FleetServices::OnOperation(const Command<Args...>& command, Operation operation, const char* done) {
  // The lambda copies the pointer `done` and not the text behind it, so pass a string literal or
  // other text that lives as long as the command.
  OnCommand(server, command, [=, this](ShipCombat& ship, const Args&... arguments) {
    if (FleetCmdOk(ship)) FleetResult(ship, (operations.*operation)(ship, arguments...), done);
  });
}

// The search is repeated whatever the outcome, so that its rows show where the player has applied.
template <class Operation>
void FleetServices::OnApplication(const Command<int, std::string, std::string>& command, Operation operation,
                                  const char* done) {
  OnCommand(server, command,
            [=, this](ShipCombat& ship, int fleetId, const std::string& name, const std::string& tag) {
              if (!FleetCmdOk(ship)) return;
              FleetResult(ship, (operations.*operation)(ship, fleetId), done);
              TargetFleetSearch(ship, name, tag);
            });
}

void FleetServices::RegisterCommands() {
  OnCommand(server, CmdFleetRequest, this, &FleetServices::TargetFleetView);
  OnCommand(server, CmdFleetRelRequest, &store, &FleetStore::ServerSendFleetRel);

  OnOperation(CmdFleetCreate, &FleetOperations::Create, "Filon kuruldu!");
  OnApplication(CmdFleetApply, &FleetOperations::Apply, "Başvurun iletildi.");
  OnApplication(CmdFleetCancelApply, &FleetOperations::CancelApply, "Başvurun geri çekildi.");
  OnOperation(CmdFleetDecide, &FleetOperations::Decide);
  OnOperation(CmdFleetSetDesc, &FleetOperations::SetDesc, "Açıklama kaydedildi.");
  OnOperation(CmdFleetSetRank, &FleetOperations::SetRank);
  OnOperation(CmdFleetKick, &FleetOperations::Kick);
  OnOperation(CmdFleetLeave, &FleetOperations::Leave, "Filodan ayrıldın.");
  OnOperation(CmdFleetDonate, &FleetOperations::Donate, "Bağışın için teşekkürler!");
  OnOperation(CmdFleetPay, &FleetOperations::Pay, "Ödeme yapıldı.");
  OnOperation(CmdFleetSetRelation, &FleetOperations::SetRelation);

  OnCommand(server, CmdFleetSearch,
            [this](ShipCombat& ship, const std::string& name, const std::string& tag) {
              if (FleetCmdOk(ship)) TargetFleetSearch(ship, name, tag);
            });
  OnCommand(server, CmdFleetFriendlyFire, [this](ShipCombat& ship, bool on) {
    if (!FleetCmdOk(ship)) return;
    FleetResult(ship, operations.SetFriendlyFire(ship, on),
                on ? "Dost ateşi açıldı: dost filolara ateş edilebilir." : "Dost ateşi kapatıldı.");
  });
  // `islands` is read when the command runs and not here, because it is still null during
  // registration.
  OnCommand(server, CmdFleetTower, [this](ShipCombat& ship, const std::string& towerId, int job) {
    if (FleetCmdOk(ship)) FleetResult(ship, islands->FleetAction(ship, towerId, job), JobStarted(job));
  });
}

// A refusal takes the place of `done`, and with neither there is no toast from here, as after a
// successful Kick. The view goes out after a refusal too, so that a window showing old data is put
// right.
void FleetServices::FleetResult(ShipCombat& ship, const Refusal& refusal, const char* done) const {
  if (refusal || done) ship.TargetToast(refusal ? *refusal : done);
  TargetFleetView(ship);
}

void FleetServices::TargetFleetView(ShipCombat& ship) const {
  ship.Send(TargetFleetViewRpc, {ToJson(Fleets::ViewFor(store, server.ships, *islands, ship.playerId))});
}

void FleetServices::TargetFleetSearch(ShipCombat& ship, const std::string& name,
                                      const std::string& tag) const {
  ship.Send(TargetFleetSearchRpc, {ToJson(Fleets::Search(store, ship.playerId, name, tag))});
}

// The two lists run in step, with the map number as their index. With three maps, of which fleet 7
// holds only map 1, the ids are 0, 7, 0. A map without an owner still needs its entry, or those
// after it would shift.
void FleetServices::ServerSendIslandOwners(const ShipCombat& ship) const {
  std::vector<int> fleetIds;
  std::vector<std::string> tags;
  for (int map = 0; map < MapData::MapCount; ++map) {
    const Fleets::Fleet* owner = store.ById(islands->IslandOwner(map));
    fleetIds.push_back(owner ? owner->id : 0);
    tags.push_back(owner ? owner->tag : "");
  }
  ship.Send(TargetIslandOwnersRpc, fleetIds, tags);
}

void FleetServices::BroadcastIslandOwners() const {
  for (const ShipCombat& ship : server.ships.AllShips()) ServerSendIslandOwners(ship);
}

// True means that the target is spared. Towers go by FleetIslands, ships by their fleets, and
// other kinds of target get no protection here.
bool FleetServices::FleetProtected(const ShipCombat& ship, const Targetable& target) const {
  if (target.Is(ObjectType::Tower)) return !islands->AttackableBy(target, ship);
  const ShipCombat* victim = target.AsShip();
  // Without the test for the own ship, store.Protected would answer true for a player in a fleet,
  // since attacker and victim share it.
  if (!victim || victim == &ship) return false;
  return victim->HasAdminPanel() || store.Protected(ship.playerId, victim->playerId);
}

}  // namespace saltmere
