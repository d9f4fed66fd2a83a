/*
 * Takes typed lines, announcements and system notices to the ships that have an owner. A typed
 * line is cleaned, passes ChatAllowed, is stamped by LineFrom, stored and then sent; announcements
 * skip the checks, and system notices are neither checked nor stored. SendShown is the common last
 * step: it sends the line at once and asks the translator for a second message when the reader's
 * language differs. Moderators' commands change the settings or clear the public lines, and tell
 * the players.
 */
#include "game/social/chat.h"

#include "game/account/account_store.h"
#include "game/account/server_config.h"
#include "game/data/calendar.h"
#include "game/ship/ship_commands.h"
#include "game/ship/ships.h"
#include "game/social/chat_languages.h"
#include "game/social/chat_store.h"
#include "game/social/chat_translator.h"
#include "game/social/protocol.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

// A line accepted at 10.0 blocks one at 10.5 but not one at 11.0. Refused tries do not lengthen
// the wait.
constexpr double LineGap = 0.7;
constexpr int MaxAnnouncerName = 24;
constexpr int MaxEchoedName = 32;
constexpr int MaxPackedColor = 1 + 0xFFFFFF;
constexpr const char* ClosedNotice = "Sohbet yönetici tarafından geçici olarak kapatıldı.";

// Bases are compared, so a line in "en-gb" is not translated for an EN-US reader. A line without a
// language has an empty base and does get translated.
bool WantsTranslation(const ShipCombat& reader, const std::string& lang, const ChatLine& line) {
  return line.uid > 0 && line.kind != KindSystem && !lang.empty() && line.fromId != reader.playerId &&
         ChatLanguages::Base(line.lang) != ChatLanguages::Base(lang);
}

// Only the staff's panel shows who wrote a line and to whom by their ids.
DeliveredLine ShownToPlayers(const ChatLine& line) {
  DeliveredLine shown{line};
  shown.fromId = shown.toId = 0;
  return shown;
}

}  // namespace

std::string CleanChat(std::string_view text, int maxLength) {
  // Line breaks and tabs part words, so they become spaces before the rest of the controls go.
  const std::string spaced = Replace(Replace(Replace(text, "\n", " "), "\r", " "), "\t", " ");
  // Trimming follows the dropping, so blanks that stood behind a removed control at either end go
  // too.
  return CutText(Trim(DropInvisibleControls(spaced)), maxLength);
}

Chat::Chat(ServerContext& server, ChatStore& store, ChatTranslator& translator)
    : server(server), store(store), translator(translator) {
  OnCommand(server, CmdChatSay, this, &Chat::Say);
  OnCommand(server, CmdChatPrivate, this, &Chat::SayPrivately);
  OnCommand(server, CmdAdminChatSettings, this, &Chat::ChangeSettings);
  OnCommand(server, CmdAdminChatClear, this, &Chat::Clear);
  // Unknown codes are ignored, but the empty one is in the table and turns translation off.
  OnCommand(server, CmdSetChatLang, [](ShipCombat& ship, const std::string& code) {
    if (ChatLanguages::ValidCode(code)) ship.State<ChatState>().chatLang = code;
  });
}

// TakeTurn must come last, as it starts the next gap when it succeeds: a muted or banned player
// uses up no turn. An admin panel gets past a closed chat, but not past a mute, a ban or the gap.
Refusal Chat::ChatAllowed(ShipCombat& sender) {
  if (store.Muted.contains(sender.playerId)) return MutedNotice;
  if (server.config.ChatClosed() && !sender.HasAdminPanel()) return ClosedNotice;
  if (const Ticks banEnd = sender.account->chatBanUntil; banEnd > server.clock.UtcNow())
    return fmt::format("Sohbet yasağın var: {} tarihine kadar yazamazsın.", TimeText(banEnd));
  if (!sender.State<ChatState>().TakeTurn(server.clock.Time(), LineGap)) return "Biraz yavaş yaz!";
  return {};
}

ChatLine Chat::LineFrom(ShipCombat& sender, const std::string& text, ChatKind kind) {
  return {.from = sender.playerName,
          .fromId = sender.playerId,
          .text = text,
          .time = store.Now(),
          .kind = kind,
          .tag = sender.fleetTag,
          .tagFleet = sender.fleetId,
          .uid = store.NewUid(),
          .lang = sender.State<ChatState>().chatLang};
}

Refusal Chat::Say(ShipCombat& sender, const std::string& typed) {
  const std::string text = CleanChat(typed);
  // Tested before ChatAllowed, so a blank line does not start the gap.
  if (text.empty()) return Silently;
  if (auto refusal = ChatAllowed(sender)) return refusal;

  const ChatLine line = LineFrom(sender, text, KindPublic);
  store.AddPublic(line);
  ServerBroadcastLine(line);
  return {};
}

Refusal Chat::SayPrivately(ShipCombat& sender, const std::string& toName, const std::string& typed) {
  const std::string text = CleanChat(typed);
  if (text.empty()) return Silently;
  if (auto refusal = ChatAllowed(sender)) return refusal;
  // Through the name index and the ship of the id: one folding of the name, whoever is at sea.
  const PlayerAccount* account = server.accounts.GetByName(toName);
  ShipCombat* receiver = account ? server.ships.LiveShip(account->id) : nullptr;
  if (!receiver || !receiver->HasOwner()) return CutText(toName, MaxEchoedName) + " şu an oyunda değil.";
  if (receiver == &sender) return Silently;

  ChatLine line = LineFrom(sender, text, KindPrivate);
  line.to = receiver->playerName;
  line.toId = receiver->playerId;
  store.AddPrivate(line);
  SendChatLine(sender, line);
  SendChatLine(*receiver, line);
  return {};
}

void Chat::PostAnnouncement(const std::string& text, const std::string& lang, std::string_view name,
                            int nameColor, int textColor) {
  // A name of blanks or control characters comes out empty and falls back to "DUYURU". No fromId
  // is set, so the line belongs to no player.
  const std::string from = CleanChat(name, MaxAnnouncerName);
  const ChatLine line{.from = from.empty() ? "DUYURU" : from,
                      .text = text,
                      .time = store.Now(),
                      .kind = KindAnnounce,
                      .nameColor = Clamp(nameColor, 0, MaxPackedColor),
                      .textColor = Clamp(textColor, 0, MaxPackedColor),
                      .uid = store.NewUid(),
                      .lang = lang};
  store.AddPublic(line);
  ServerBroadcastLine(line);
}

void Chat::SendChatLine(ShipCombat& reader, const ChatLine& line) {
  if (!reader.HasOwner()) return;
  SendShown(reader, line, reader.HasAdminPanel() ? DeliveredLine{line} : ShownToPlayers(line));
}

// Both forms are needed: shown is what the reader receives, while the translation test uses line,
// whose fromId shown may have lost.
void Chat::SendShown(ShipCombat& reader, const ChatLine& line, const DeliveredLine& shown) {
  reader.Send(TargetChatRpc, shown);

  const std::string& lang = reader.State<ChatState>().chatLang;
  if (!WantsTranslation(reader, lang, line)) return;
  // The answer can arrive after the ship is gone, hence the Handle tested in the callback. The uid
  // tells the client which line it belongs to.
  translator.Translate(line.text, lang,
                       [ship = Handle(reader), uid = line.uid](const std::string& translation) {
                         // What the service answers is outside text, and shown as a line is.
                         if (ship)
                           ship->Send(TargetChatTranslatedRpc, uid, DropInvisibleControls(translation));
                       });
}

// The line is copied for each way of showing it, not for each reader.
void Chat::ServerBroadcastLine(const ChatLine& line) {
  const DeliveredLine toStaff{line};
  const DeliveredLine toPlayers = ShownToPlayers(line);
  for (ShipCombat& reader : server.ships.AllShips()) {
    if (reader.HasOwner()) SendShown(reader, line, reader.HasAdminPanel() ? toStaff : toPlayers);
  }
}

// Without a uid the line is not translated, and as it is not stored, later arrivals do not see it.
void Chat::BroadcastSystemLine(const char* text) {
  ServerBroadcastLine({.text = text, .time = store.Now(), .kind = KindSystem});
}

void Chat::ServerSendChatHistory(ShipCombat& reader) {
  for (const ChatLine& line : store.WelcomePublic(server.config.ChatHistory())) SendChatLine(reader, line);
}

void Chat::ServerSendChatSettings(ShipCombat& reader) const {
  reader.Send(TargetChatSettings, server.config.ChatHistory(), server.config.ChatClosed());
}

// The config must take the new values first, as ServerSendChatSettings reads them back from it.
void Chat::SetChat(int history, bool closed, SaveFolder::Outcome outcome) {
  server.config.SetChat(history, closed, std::move(outcome));
  for (ShipCombat& reader : server.ships.AllShips()) ServerSendChatSettings(reader);
}

void Chat::BroadcastClosedState() {
  BroadcastSystemLine(server.config.ChatClosed() ? ClosedNotice : "Sohbet yeniden açıldı.");
}

void Chat::ChangeSettings(ShipCombat& moderator, int limit, bool closed) {
  // Read before SetChat changes it; otherwise a switch could not be told from a new limit alone,
  // and nothing would be announced.
  const bool wasClosed = server.config.ChatClosed();
  limit = Clamp(limit, ServerConfig::MinChatHistory, ServerConfig::MaxChatHistory);
  const char* state = closed ? "kapalı" : "açık";

  // The pointer in state is to a literal, so it stays valid however late the outcome comes; the
  // moderator may have left by then, hence the Handle.
  SetChat(limit, closed, [ship = Handle(moderator), limit, state](const Refusal& failure) {
    if (!ship) return;
    ship->TargetToast(failure
                          ? "Sohbet ayarı uygulandı ama kaydedilemedi; yeniden denenecek."
                          : fmt::format("Sohbet ayarı kaydedildi: son {} mesaj, sohbet {}.", limit, state));
  });
  if (closed != wasClosed) BroadcastClosedState();
  moderator.ServerLog(fmt::format("Sohbet ayarı: son {} mesaj, {}", limit, state));
}

void Chat::Clear(ShipCombat& moderator) {
  store.ClearPublic();
  // Clients are cleared before the notice goes out, or it would be wiped with the rest.
  for (ShipCombat& reader : server.ships.AllShips()) reader.Send(TargetChatCleared);
  BroadcastSystemLine("Sohbet yönetici tarafından temizlendi.");
  moderator.ServerLog("Sohbet temizlendi");
  moderator.TargetToast("Sohbet silindi.");
}

}  // namespace saltmere
