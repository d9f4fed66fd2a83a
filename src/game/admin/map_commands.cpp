/*
 * Sets how many of each kind live on a map, and whether players may attack each other there. New
 * counts go into the configuration, the world is then reconciled with them, and the admin gets a
 * fresh census. A new PvP mode goes into the live maps and the configuration, and then out to
 * every ship, where fights that are no longer allowed are stopped.
 */
#include "game/admin/map_commands.h"

#include "game/account/server_config.h"
#include "game/admin/protocol.h"
#include "game/admin/replies.h"
#include "game/population/population.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ships.h"
#include "game/world/map_data.h"
#include "platform/core/format.h"

namespace saltmere {
namespace {

std::string NameOfChoice(int map) { return map < 0 ? "tüm haritalar" : MapData::Get(map).name; }

// Serves both census commands: the call to answer with is bound at registration, so the panel can
// tell the two replies apart.
void SendCensus(const Population& population, const Call<JsonText>& call, ShipCombat& admin) {
  admin.Send(call, {ToJson(population.BuildInfo())});
}

}  // namespace

MapCommands::MapCommands(ServerContext& server, Population& population)
    : server(server), population(population) {
  // std::cref is needed because bind_front would otherwise try to copy the population. It must
  // therefore outlive the handler.
  OnCommand(server, CmdAdminPopInfo,
            std::bind_front(SendCensus, std::cref(population), TargetAdminPopInfoRpc));
  OnCommand(server, CmdAdminPopInfoQuiet,
            std::bind_front(SendCensus, std::cref(population), TargetAdminPopAliveRpc));
  OnCommand(server, CmdAdminSetPopulation, this, &MapCommands::SetPopulation);
  OnCommand(server, CmdAdminResetPopulation, this, &MapCommands::ResetPopulation);
  OnCommand(server, CmdAdminSetPvp, this, &MapCommands::SetPvp);
}

void MapCommands::SetPopulation(ShipCombat& admin, int map, std::vector<int> counts) {
  // ApplyPopulation takes one count for each kind, so a list of any other length is dropped whole,
  // without a reply, rather than applied in part.
  if (Count(counts) != PopulationKind::KindCount) return;
  for (int& count : counts) count = Clamp(count, 0, MaxPerMap);
  ApplyPopulation(
      admin, map, counts,
      fmt::format("✔ Harita nüfusu uygulandı ({}). Fazlalar silindi, eksikler doğdu.", NameOfChoice(map)));
}

void MapCommands::ResetPopulation(ShipCombat& admin, int map) {
  // A reset takes the same path as an edit, with NoOverride for each kind, and does not pass
  // through the clamp in SetPopulation.
  ApplyPopulation(admin, map, std::vector(PopulationKind::KindCount, ServerConfig::NoOverride),
                  fmt::format("✔ Harita nüfusu varsayılana döndü ({}).", NameOfChoice(map)));
}

void MapCommands::ApplyPopulation(ShipCombat& admin, int map, const std::vector<int>& counts,
                                  const std::string& done) {
  for (int each = 0; each < MapData::MapCount; ++each) {
    // With map 2 only the third map gets past this test; with -1 they all do.
    if (map >= 0 && each != map) continue;
    for (int kind = 0; kind < Count(counts); ++kind) server.config.SetPopulation(each, kind, counts[kind]);
  }
  server.config.SavePopulation(ConfirmOnceSaved(admin, done));
  // Must follow the new counts, which it brings the world in line with, and precede the census,
  // which reports the result.
  population.ReconcilePopulation();
  SendCensus(population, TargetAdminPopInfoRpc, admin);
}

void MapCommands::SetPvp(ShipCombat& admin, int map, int mode) {
  // A negative number does not stand for all maps here, as it does for the population; it would
  // index outside the list below.
  if (map < 0 || map >= MapData::MapCount) return;
  std::vector<int> modes = server.maps.PvpModesArray();
  modes[map] = Clamp(mode, ServerConfig::NoOverride, 1);
  server.maps.SetPvpModes(modes);
  // Asked after SetPvpModes, so the text tells what now holds on the map, even when the mode is
  // NoOverride and does not say so itself.
  const std::string news = fmt::format("{} artık {}.", MapData::Get(map).name,
                                       server.maps.IsPvp(map) ? "PvP: oyuncular birbirine saldırabilir"
                                                              : "PvE: oyuncular birbirine saldıramaz");
  server.config.SetPvpMode(map, modes[map], ConfirmOnceSaved(admin, "✔ " + news));

  for (ShipCombat& ship : server.ships.AllShips()) {
    ship.Send(TargetPvpModesRpc, modes);
    ship.TargetToast(news);
    const Targetable* victim = ship.AttackObj();
    // Only an attack on another ship is stopped, and only where the attacker's own position does
    // not allow it; other targets stay under attack.
    if (victim && victim->AsShip() && !server.maps.IsPvpAt(ship.Position())) ship.attacking = false;
  }
}

}  // namespace saltmere
