/*
 * Binds the economy editor's commands to their handlers and answers the admin who sent them. A
 * save is parsed, mended, measured, put in force, sent out and then applied to the population, in
 * that order; a refusal leaves before anything has changed. What mending altered is gathered on
 * the way and told with the confirmation. The other handlers spawn an admiral or an event on the
 * admin's own map, or report on the events in force.
 */
#include "game/ecoedit/economy_commands.h"

#include <fmt/ranges.h>

#include <set>
#include <vector>

#include "game/admin/replies.h"
#include "game/data/economy_store.h"
#include "game/ecoedit/protocol.h"
#include "game/ecoedit/validation.h"
#include "game/population/npc_ship.h"
#include "game/population/population_services.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ship_services.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/net/wire.h"

namespace saltmere {
namespace {

// Enough to find the mistake, and a bound on the answer.
constexpr size_t MostNamesShown = 8;
constexpr int LongestNameShown = 40;
constexpr size_t BytesPerKiB = 1024;

// In the order given: a set's is sorted.
std::string Listed(const auto& names) {
  std::vector<std::string> shown;
  for (const std::string& name : names) {
    if (shown.size() == MostNamesShown) break;
    shown.push_back(CutText(name, LongestNameShown));
  }
  // Counts what the loop left out: of 11 names, 8 are shown and "3 tane daha" follows.
  const size_t more = std::size(names) - shown.size();
  if (more == 0) return fmt::format("{}", fmt::join(shown, ", "));
  return fmt::format("{} ve {} tane daha", fmt::join(shown, ", "), N0(static_cast<int64_t>(more)));
}

// Says what the save dropped or changed of what it was sent, so that nothing is lost without a word.
std::string DroppedNote(const std::set<std::string>& fields, const EconomyMending& mending) {
  // Each part begins with a space so that the parts can follow one another; with nothing dropped
  // or changed the note stays empty.
  std::string note;
  if (!fields.empty()) note += fmt::format(" Tanınmayan alanlar atıldı: {}.", Listed(fields));
  if (!mending.unknownTables.empty())
    note += fmt::format(" Hiçbir kaynağa ait olmayan tablolar atıldı: {}.", Listed(mending.unknownTables));
  if (!mending.shortened.empty()) {
    std::set<std::string> lists;
    for (const auto& [path, cut] : mending.shortened)
      lists.insert(fmt::format("{} {} → {}", path, N0(cut.sent), N0(cut.kept)));
    note += fmt::format(" Sınırı aşan listeler kısaltıldı: {}.", Listed(lists));
  }
  if (!mending.limited.empty())
    note += fmt::format(" Sınır dışındaki değerler sınırlara çekildi: {}.", Listed(mending.limited));
  if (!mending.dropped.empty()) {
    std::set<std::string> lists;
    for (const auto& [path, count] : mending.dropped) lists.insert(fmt::format("{} ({})", path, N0(count)));
    note += fmt::format(" Geçersiz, etkisiz ya da yinelenen kayıtlar atıldı: {}.", Listed(lists));
  }
  if (!mending.unreadOffers.empty()) {
    // A vector keeps the order of the market. Sorted as text in a set, market[10] would come
    // before market[2].
    std::vector<std::string> offers;
    for (const EconomyMending::Unread& offer : mending.unreadOffers) {
      offers.push_back(fmt::format("market[{}] (ürün {} {})", offer.at, offer.id,
                                   offer.repeated ? "yineleniyor" : "yerleşik değil"));
    }
    note += fmt::format(" Saklanan ama marketin okumadığı kayıtlar: {}.", Listed(offers));
  }
  return note;
}

// Filled out with its defaults, as every player is sent it, it must still fit the call that takes it there.
Refusal SizeRefusal(const LootDB::Data& document) {
  // Measured on the serialized form, since the defaults written into it can make it longer than
  // the text the editor sent.
  const size_t size = LootDB::DocumentToJson(document).size();
  if (size <= MaxWireJson) return {};
  // The limit is rounded down and the size up, so a document just over the limit does not read as
  // equal to it: 1025 bytes count as 2 KiB.
  return fmt::format("Ekonomi ayarları kaydedilmedi: belge en fazla {} KiB olabilir, bu belge {} KiB.",
                     N0(MaxWireJson / BytesPerKiB), N0((size + BytesPerKiB - 1) / BytesPerKiB));
}

}  // namespace

// The commands are bound to this object and to the economy copies by pointer, so both must live as
// long as commands can arrive.
EconomyCommands::EconomyCommands(ShipServices& rules, PopulationServices& sea)
    : server(rules.server), rules(rules), sea(sea) {
  OnCommand(server, CmdAdminEconomySave, this, &EconomyCommands::Save);
  OnCommand(server, CmdAdminEconomyRefresh, &rules.economyCopies, &EconomyCopies::Send);
  OnCommand(server, CmdAdminSpawnAdmiral, this, &EconomyCommands::SpawnAdmiral);
  OnCommand(server, CmdAdminEventNpcFire, this, &EconomyCommands::FireEvent);
  OnCommand(server, CmdAdminEventNpcStatus, this, &EconomyCommands::SendEventStatus);

  server.net.commandRefused.Connect([](NetObject& player, uint32_t command) {
    // The signal tells of any refused command; only a refused save is answered here. The cast
    // holds only while the refused object is a PlayerTarget.
    if (command != CmdAdminEconomySave.id) return;
    Refuse(static_cast<PlayerTarget&>(player).combat, "Bu ayarı sadece ADMIN değiştirebilir.");
  });
}

void EconomyCommands::Save(ShipCombat& admin, const JsonText& json) {
  std::set<std::string> unknownFields;
  // Blank text is not parsed at all and meets the same refusal as text that cannot be read.
  std::optional<LootDB::Data> sent =
      IsBlank(json.text) ? std::nullopt : LootDB::DocumentFromJson(json.text, unknownFields);
  if (!sent) return Refuse(admin, "Ekonomi ayarları okunamadı.");

  EconomyMending mending;
  // Needs the old document still in force: coupon uses and admiral progress are carried over from
  // it.
  LootDB::Data document = ValidateEconomy(std::move(*sent), server.data, &mending);
  // Measured after mending, which may have cut the document down to a size that fits.
  if (const Refusal tooLarge = SizeRefusal(document)) return Refuse(admin, *tooLarge);

  // The note is composed here because the notes it is made from are local to this call.
  server.economy.Replace(std::move(document),
                         ConfirmOnceSaved(admin, "✔ Ekonomi ayarları kaydedildi ve herkese uygulandı.",
                                          DroppedNote(unknownFields, mending)));
  // Both of these follow Replace, so that they work from the new document and not from the one
  // before it.
  rules.economyCopies.BroadcastEconomy(admin);
  sea.stock.ReconcilePopulation();
}

void EconomyCommands::SpawnAdmiral(ShipCombat& admin, int rule) {
  // Null when nothing was spawned, which must be tested before the name is read for the answer.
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
  // Filled in step, since the call carries two lists: texts[i] is the line on the event ids[i].
  std::vector<std::string> ids;
  std::vector<std::string> texts;
  for (const LootDB::EventNpc& event : server.data.Current().eventNpcs) {
    ids.push_back(event.id);
    texts.push_back(sea.events.Status(event));
  }
  admin.Send(TargetEventNpcStatus, ids, texts);
}

}  // namespace saltmere
