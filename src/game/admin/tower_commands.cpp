/*
 * Answers five admin commands about island towers, each bound to a private method in the
 * constructor. The methods that change something go through the shared TowerServices, then call
 * ConfirmWhenSaved, which asks for a save and leaves the confirmation to its outcome, and then
 * send the whole tower and fleet list again. That list does not wait for the disk, so it shows the
 * state in memory at once. A refused command changes nothing and sends no list.
 */
#include "game/admin/tower_commands.h"

#include "game/admin/protocol.h"
#include "game/admin/replies.h"
#include "game/admin/tower_info.h"
#include "game/population/tower_services.h"
#include "game/ship/ship_commands.h"
#include "game/social/fleet_store.h"
#include "game/world/map_data.h"
#include "platform/core/format.h"

namespace saltmere {

TowerCommands::TowerCommands(ServerContext& server, TowerServices& islands, const FleetStore& fleets)
    : server(server), islands(islands), fleets(fleets) {
  // The handlers keep `this`, so the object has to live for as long as these commands can arrive.
  OnCommand(server, CmdAdminTowerInfo, this, &TowerCommands::SendTowerInfo);
  OnCommand(server, CmdAdminTowerOwner, this, &TowerCommands::SetOwner);
  OnCommand(server, CmdAdminTowerLevel, this, &TowerCommands::SetLevel);
  OnCommand(server, CmdAdminTowerRepair, this, &TowerCommands::Repair);
  OnCommand(server, CmdAdminTowerTest, this, &TowerCommands::TestShot);
}

void TowerCommands::SendTowerInfo(ShipCombat& admin) const {
  TowerInfo info;
  for (int map = 0; map < MapData::MapCount; ++map) {
    for (const IslandTower& tower : islands.towers.OnMap(map)) {
      info.towers.push_back({.id = tower.towerId,
                             .map = map,
                             .slot = tower.slot,
                             .job = tower.job,
                             .jobLeft = islands.towers.JobLeft(tower),
                             .level = tower.level,
                             .owner = tower.ownerFleet,
                             .ownerTag = tower.ownerTag,
                             .hp = tower.hp,
                             .maxHp = tower.maxHp,
                             .repairLeft = islands.towers.RepairLeft(tower)});
    }
  }
  for (const Fleets::Fleet& fleet : fleets.AllFleets())
    info.fleets.push_back({fleet.id, fleet.tag, fleet.name});
  admin.Send(TargetAdminTowerInfoRpc, {ToJson(info)});
}

void TowerCommands::SetOwner(ShipCombat& admin, const std::string&, int map, int fleetId) {
  const Fleets::Fleet* fleet = fleets.ById(fleetId);
  // Fleet id 0 is a valid request that makes the island ownerless, so a failed lookup is refused
  // only for other ids. With 0 `fleet` may be null, which is why the answer tests it again before
  // reading the tag.
  if (fleetId != 0 && !fleet) return Refuse(admin, "Filo bulunamadı.");
  if (!islands.towers.MapHasTowers(map)) return Refuse(admin, "Bu haritada kule yok.");

  islands.sieges.ServerSetIslandOwner(map, fleetId);
  ConfirmWhenSaved(admin, fmt::format("✔ {} adası: {}", MapData::Get(map).name,
                                      fleet ? "[" + fleet->tag + "]" : "sahipsiz"));
  SendTowerInfo(admin);
}

void TowerCommands::SetLevel(ShipCombat& admin, const std::string& towerId, int level) {
  IslandTower* tower = islands.towers.Find(towerId);
  if (!tower) return;
  // On a refusal the method leaves here, before anything is saved or confirmed.
  if (!islands.towers.ServerAdminSetLevel(*tower, level))
    return Refuse(admin, "Level sadece sahipsiz adalarda ayarlanır.");
  ConfirmWhenSaved(
      admin, fmt::format("✔ {} • Kule {}: Lv{}", MapData::Get(tower->map).name, *tower->slot, *tower->level));
  SendTowerInfo(admin);
}

void TowerCommands::Repair(ShipCombat& admin, const std::string& towerId) {
  if (IslandTower* tower = islands.towers.Find(towerId)) {
    islands.towers.ServerRepair(*tower);
    ConfirmWhenSaved(admin, "✔ Kule onarıldı.");
  }
  SendTowerInfo(admin);
}

void TowerCommands::ConfirmWhenSaved(ShipCombat& admin, std::string text) {
  // SaveNow comes first, so that the change is among the saves that AfterSaves waits for.
  islands.store.SaveNow();
  server.saves.AfterSaves(ConfirmOnceSaved(admin, std::move(text)));
}

void TowerCommands::TestShot(ShipCombat& admin, const std::string& towerId) {
  IslandTower* tower = islands.towers.Find(towerId);
  if (tower && !tower->IsDead()) islands.guns.ServerTestShot(*tower, admin);
}

}  // namespace saltmere
