/*
 * Takes reports from players and gives moderators their tools: the list of reports, mutes, bans
 * and a look into private chats. An action finds the account, checks it against the moderator's
 * rank, makes the change and tells those concerned. Bans are end times in the account and are
 * saved with it, while mutes and reports are kept in the ChatStore. Ban, Unban and KickLater do no
 * rank check, so a caller acting for a moderator has to make it first, as BanPlayer does.
 */
#include "game/social/moderation.h"

#include "game/account/account_store.h"
#include "game/data/calendar.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ships.h"
#include "game/social/chat.h"
#include "game/social/chat_store.h"
#include "game/social/protocol.h"
#include "platform/core/scheduler.h"

namespace saltmere {
namespace {

constexpr double KickDelay = 1.5;
constexpr double ReportGap = 2;
constexpr int MaxBanHours = 8760;
// Older reports are sent without the lines around their quote.
constexpr int WholeReports = 40;
constexpr const char* NoSuchPlayer = "Oyuncu bulunamadı.";

// An administrator can act on sub-administrators and players, a sub-administrator only on players,
// and nobody on an administrator. An empty Refusal means that the action may go on.
Refusal ModBlocked(const ShipCombat& moderator, const PlayerAccount* target) {
  if (!target) return NoSuchPlayer;
  if (target->isAdmin || (target->isSubAdmin && !moderator.isAdmin)) return "Bu hesaba işlem yapamazsın.";
  return {};
}

// The administrator's private lines are for the administrator alone.
bool IsSecretFrom(const ShipCombat& moderator, const PlayerAccount* account) {
  return account && account->isAdmin && !moderator.isAdmin;
}

}  // namespace

// The delay leaves the connection open for a toast sent just before. The callback holds a
// reference and not a copy, so the connection must still exist when it runs.
void KickLater(ServerContext& server, Connection& connection) {
  server.scheduler.After(connection, KickDelay, [&connection] { connection.Close(); });
}

Moderation::Moderation(ServerContext& server, ChatStore& store) : server(server), store(store) {
  OnCommand(server, CmdReport, this, &Moderation::Report);
  OnCommand(server, CmdAdminReports, this, &Moderation::ServerSendReports);
  OnCommand(server, CmdChatMute, this, &Moderation::MutePlayer);
  OnCommand(server, CmdBan, this, &Moderation::BanPlayer);
  OnCommand(server, CmdChatBan, this, &Moderation::ChatBanPlayer);
  OnCommand(server, CmdUnban, this, &Moderation::UnbanPlayer);
  OnCommand(server, CmdAdminPmPartners, this, &Moderation::SendPartners);
  OnCommand(server, CmdAdminPmConversation, this, &Moderation::SendConversation);
}

// A positive id wins and the name is then ignored, even if the two belong to different players.
// With an id of 0 or less the name decides.
PlayerAccount* Moderation::FindAccount(const std::string& name, int id) const {
  return id > 0 ? server.accounts.GetById(id) : server.accounts.GetByName(name);
}

void Moderation::Tell(const PlayerAccount& account, const std::string& toast) const {
  if (const ShipCombat* ship = server.ships.LiveShip(account.id)) ship->TargetToast(toast);
}

Refusal Moderation::Report(ShipCombat& reporter, const std::string& targetName, int targetId,
                           const std::string& reason, const std::string& quoteText,
                           const std::string& quoteTime) {
  const std::string cleanReason = CleanChat(reason);
  // An empty reason is turned away before TakeTurn, so it does not use up the reporter's turn. A
  // report on an unknown name does, because the account is looked up later.
  if (cleanReason.empty()) return Silently;
  if (!reporter.State<ChatState>().TakeTurn(server.clock.Time(), ReportGap)) return "Biraz bekle.";
  // Only moderators are told the ids of those who write.
  const PlayerAccount* target = FindAccount(targetName, reporter.HasAdminPanel() ? targetId : 0);
  if (!target) return NoSuchPlayer;

  const ChatReport& report =
      store.AddReport({.fromId = reporter.playerId,
                       .fromName = reporter.playerName,
                       .targetId = target->id,
                       .targetName = target->username,
                       .reason = cleanReason},
                      store.FindQuote(reporter.playerId, target->id, target->username, quoteText, quoteTime));
  reporter.TargetToast("Şikayetin iletildi. Teşekkürler!");
  // The report is turned into JSON once and the same text goes to each moderator at sea.
  const JsonText json{ToJson(report)};
  for (ShipCombat& ship : server.ships.AllShips()) {
    if (ship.HasAdminPanel()) ship.Send(TargetNewReport, json);
  }
  return {};
}

std::string Moderation::ReportsJsonFor(const ShipCombat& viewer) const {
  ReportsMsg message;
  const std::vector<ChatReport>& reports = store.Reports();
  for (int i = 0; i < Count(reports); ++i) {
    if (!reports[i].deletedBy.empty() && !viewer.isAdmin) continue;
    // The newest WholeReports entries go out whole. Of 100 reports, indexes 0 to 59 are sent as
    // Lite and 60 to 99 in full. The count includes deleted reports, so a viewer who is not shown
    // those may get fewer than 40 whole ones.
    message.items.push_back(i < Count(reports) - WholeReports ? reports[i].Lite() : reports[i]);
  }
  return ToJson(message);
}

void Moderation::ServerSendReports(ShipCombat& viewer) const {
  // The check has to be here and not only at the command, because HandleReport calls this for all
  // ships, those of ordinary players included.
  if (viewer.HasOwner() && viewer.HasAdminPanel()) viewer.Send(TargetReports, {ReportsJsonFor(viewer)});
}

// The store gets an empty name when an administrator handles the report, and the moderator's name
// otherwise. Every moderator at sea then gets the list again, each filtered for their own rank.
void Moderation::HandleReport(const ShipCombat& moderator, int reportId, bool remove) {
  store.MarkReport(reportId, remove, moderator.isAdmin ? "" : *moderator.playerName);
  for (ShipCombat& ship : server.ships.AllShips()) ServerSendReports(ship);
}

Refusal Moderation::MutePlayer(ShipCombat& moderator, int id) {
  const PlayerAccount* target = server.accounts.GetById(id);
  if (auto refusal = ModBlocked(moderator, target)) return refusal;

  // The mute is a mark in the chat store and nothing is written to the account, unlike
  // ChatBanPlayer, which sets an end time and saves it. `target` is not null here, since
  // ModBlocked refuses null.
  store.Muted.insert(id);
  Tell(*target, MutedNotice);
  moderator.TargetToast(target->username + " sohbetten atıldı (yeniden girene kadar).");
  return {};
}

int Moderation::ClampBanHours(int hours) { return Clamp(hours, 1, MaxBanHours); }

// The hours are clamped before they are multiplied, so 0 gives a ban of one hour and 10000 one of
// 8760 hours.
Ticks Moderation::BanEnd(int hours) const {
  return server.clock.UtcNow() + ClampBanHours(hours) * TicksPerHour;
}

// The end time and `by` are set before the save, so that they are part of it. The account is
// banned whether or not the player is at sea; the toast and the kick follow only for a live ship
// that still has a connection.
void Moderation::Ban(PlayerAccount& account, int hours, const std::string& by, SaveFolder::Outcome outcome) {
  account.banUntil = BanEnd(hours);
  account.banBy = by;
  server.ships.CaptureAndSave(account, std::move(outcome));

  const ShipCombat* ship = server.ships.LiveShip(account.id);
  if (!ship || !ship->HasOwner()) return;
  ship->TargetToast(fmt::format("Hesabın {} tarihine kadar banlandı.", BanText(account)));
  KickLater(server, *ship->Owner());
}

Refusal Moderation::BanPlayer(ShipCombat& moderator, int id, int hours) {
  PlayerAccount* target = server.accounts.GetById(id);
  if (auto refusal = ModBlocked(moderator, target)) return refusal;

  Ban(*target, hours, moderator.playerName);
  moderator.TargetToast(fmt::format("{} banlandı: {} tarihine kadar.", target->username, BanText(*target)));
  return {};
}

Refusal Moderation::ChatBanPlayer(ShipCombat& moderator, int id, int hours) {
  PlayerAccount* target = server.accounts.GetById(id);
  if (auto refusal = ModBlocked(moderator, target)) return refusal;

  target->chatBanUntil = BanEnd(hours);
  server.ships.CaptureAndSave(*target);
  const std::string end = TimeText(target->chatBanUntil);
  moderator.TargetToast(fmt::format("{} sohbet yasağı aldı: {} tarihine kadar.", target->username, end));
  Tell(*target, fmt::format("Sohbet yasağı aldın: {} tarihine kadar yazamazsın.", end));
  bansChanged(moderator, id);
  return {};
}

// Lifts the ban, the chat ban and the mute together, whichever of them were set. The mute is not
// in the account, so it is erased from the chat store separately.
void Moderation::Unban(PlayerAccount& account, SaveFolder::Outcome outcome) {
  account.banUntil = 0;
  account.chatBanUntil = 0;
  server.ships.CaptureAndSave(account, std::move(outcome));
  store.Muted.erase(account.id);
}

void Moderation::UnbanPlayer(ShipCombat& moderator, int id) {
  PlayerAccount* target = server.accounts.GetById(id);
  // An unknown id or an administrator's account ends the command without an answer.
  if (!target || target->isAdmin) return;

  Unban(*target);
  moderator.TargetToast(target->username + " adlı oyuncunun banı ve sohbet yasağı kaldırıldı.");
  bansChanged(moderator, id);
}

void Moderation::SendPartners(ShipCombat& moderator, int id) const {
  const PlayerAccount* account = server.accounts.GetById(id);
  if (!account || IsSecretFrom(moderator, account)) return;
  PartnerList partners = store.PartnersOf(id);
  std::erase_if(partners.items, [&](const ChatPartner& partner) {
    // Checking the account asked for is not enough: a player's list could still show a
    // sub-administrator that the administrator wrote to them.
    return IsSecretFrom(moderator, server.accounts.GetById(partner.id));
  });
  moderator.Send(TargetPmPartners, id, account->username, {ToJson(partners)});
}

void Moderation::SendConversation(ShipCombat& moderator, int id, int partnerId) const {
  const PlayerAccount* account = server.accounts.GetById(id);
  // Both ends are checked, since the same conversation can be asked for from either side. The
  // partner's account need not exist, so talks with a partner who has no account can still be
  // read.
  if (!account || IsSecretFrom(moderator, account) ||
      IsSecretFrom(moderator, server.accounts.GetById(partnerId)))
    return;
  moderator.Send(TargetPmConversation, partnerId, {ToJson(store.Between(id, partnerId))});
}

}  // namespace saltmere
