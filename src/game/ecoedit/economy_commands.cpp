#include "game/ecoedit/economy_commands.h"

#include "game/admin/replies.h"
#include "game/data/economy_store.h"
#include "game/ecoedit/protocol.h"
#include "game/ecoedit/validation.h"
#include "game/population/npc_ship.h"
#include "game/population/population_services.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ship_services.h"
#include "platform/core/text.h"

namespace saltmere {

EconomyCommands::EconomyCommands(ShipServices& rules, PopulationServices& sea)
    : server(rules.server), rules(rules), sea(sea) {
  OnCommand(server, CmdAdminEconomySave, this, &EconomyCommands::Save);
  OnCommand(server, CmdAdminEconomyRefresh, &rules.binding, &AccountBinding::SendEconomy);
  OnCommand(server, CmdAdminSpawnAdmiral, this, &EconomyCommands::SpawnAdmiral);
  OnCommand(server, CmdAdminEventNpcFire, this, &EconomyCommands::FireEvent);
  OnCommand(server, CmdAdminEventNpcStatus, this, &EconomyCommands::SendEventStatus);

  server.net.commandRefused.Connect([](NetObject& player, uint32_t command) {
    if (command != CmdAdminEconomySave.id) return;
    Refuse(static_cast<PlayerTarget&>(player).combat, "Bu ayarı sadece ADMIN değiştirebilir.");
  });
}

void EconomyCommands::Save(ShipCombat& admin, const JsonText& json) {
  std::optional<LootDB::Data> sent = IsBlank(json.text) ? std::nullopt : LootDB::DocumentFromJson(json.text);
  if (!sent) return Refuse(admin, "Ekonomi ayarları okunamadı.");

  LootDB::Data document = ValidateEconomy(std::move(*sent), server.data);
  // Filled out with its defaults, it must still fit the call that takes it to the players.
  if (LootDB::DocumentToJson(document).size() > MaxWireJson)
    return Refuse(admin, "Ekonomi ayarları çok büyük.");

  server.economy.Replace(std::move(document),
                         ConfirmOnceSaved(admin, "✔ Ekonomi ayarları kaydedildi ve herkese uygulandı."));
  BroadcastEconomy();
  sea.stock.ReconcilePopulation();
}

void EconomyCommands::BroadcastEconomy() {
  for (ShipCombat& ship : server.ships.AllShips()) rules.binding.SendEconomy(ship);
}

void EconomyCommands::SpawnAdmiral(ShipCombat& admin, int rule) {
  const NpcShip* admiral = sea.admirals.SpawnAdmiral(rule, admin.Map());
  if (!admiral) return Refuse(admin, "Admiral doğurulamadı.");
  Confirm(admin,
          fmt::format("✔ {} {} haritasında doğdu.", admiral->ShownName(), MapData::Get(admin.Map()).name));
}

void EconomyCommands::FireEvent(ShipCombat& admin, const std::string& id) {
  const int spawned = sea.events.FireNow(id, admin.Map());
  if (spawned <= 0) return Refuse(admin, "Doğmadı: etkinlik bulunamadı (önce Kaydet).");
  Confirm(admin, fmt::format("✔ Etkinlik NPC'si doğdu ({} adet).", spawned));
}

void EconomyCommands::SendEventStatus(ShipCombat& admin) {
  std::vector<std::string> ids;
  std::vector<std::string> texts;
  for (const LootDB::EventNpc& event : server.data.Current().eventNpcs) {
    ids.push_back(event.id);
    texts.push_back(sea.events.Status(event));
  }
  admin.Send(TargetEventNpcStatus, ids, texts);
}

}  // namespace saltmere
