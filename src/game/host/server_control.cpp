#include "game/host/server_control.h"

#include "game/account/account_store.h"
#include "game/account/server_config.h"
#include "game/ship/ships.h"
#include "game/social/chat_services.h"
#include "platform/core/files.h"

namespace saltmere {
namespace {

constexpr int MaxAnnouncementLength = 300;

std::string NotFound(int id) { return fmt::format("ID {} bulunamadı.", id); }

}  // namespace

ServerControl::ServerControl(ServerContext& server, ChatServices& chat)
    : server(server), chat(chat), root(server.saves.Path("control")), status(server, root) {}

void ServerControl::Tick() {
  WriteResults();
  if (commandPasses.Due(server.clock.Time())) ProcessCommands();
  status.Tick();
}

void ServerControl::ProcessCommands() {
  const std::string inbox = JoinPath(root, "in");
  for (const std::string& name : ListFiles(inbox, ".json")) {
    const std::string path = JoinPath(inbox, name);
    Result& result = *results.emplace_back(std::make_shared<Result>());
    result.text = RunFile(path);
    std::ignore = RemoveFile(path);
    if (!WriteResults()) return;
  }
}

std::string ServerControl::RunFile(const std::string& path) {
  std::string text;
  if (auto failure = ReadFile(path, text)) return "Hata: " + *failure;
  std::optional<Cmd> command;
  const bool isJson = !JsonReader::Parse(text, [](JsonReader) {});
  if (auto failure = FromJson(text, command); failure && isJson) return "Hata: " + *failure;
  return command ? Run(*command) : "Komut okunamadı.";
}

bool ServerControl::WriteResults() {
  while (!results.empty() && results.front()->savesPending == 0) {
    const std::string text = std::move(results.front()->text);
    results.pop_front();
    Log::Info("Saltmere KONTROL: {}", text);
    if (auto failure =
            AppendToFile(JoinPath(root, "out.log"), fmt::format("[{}] {}\n", chat.store.Now(), text))) {
      Log::Warning("ServerControl komut: {}", *failure);
      return false;
    }
  }
  return true;
}

SaveFolder::Outcome ServerControl::AwaitSave() {
  ++results.back()->savesPending;
  return [result = results.back()](const Refusal& failure) {
    --result->savesPending;
    if (failure) result->text = "Hata: " + *failure;
  };
}

std::string ServerControl::Run(const Cmd& command) {
  if (command.cmd == "ban") return Ban(command);
  if (command.cmd == "unban") return Unban(command);
  if (command.cmd == "kick") return Kick(command);
  if (command.cmd == "save") return Save();
  if (command.cmd == "chat") return AnnounceInChat(command);
  if (command.cmd == "announce") return AnnounceOnScreen(command);
  if (command.cmd == "chatopen") return SetChatClosed(false);
  if (command.cmd == "chatclose") return SetChatClosed(true);
  return "Bilinmeyen komut: " + command.cmd;
}

std::string ServerControl::Ban(const Cmd& command) {
  PlayerAccount* account = server.accounts.GetById(command.id);
  if (!account) return NotFound(command.id);
  if (account->isAdmin) return "ADMIN banlanamaz.";

  chat.moderation.Ban(*account, command.hours, "Sunucu Kontrol", AwaitSave());
  return fmt::format("{} (ID {}) {} saat banlandı ({} tarihine kadar).", account->username, account->id,
                     Moderation::ClampBanHours(command.hours), BanText(*account));
}

std::string ServerControl::Unban(const Cmd& command) {
  PlayerAccount* account = server.accounts.GetById(command.id);
  if (!account) return NotFound(command.id);

  chat.moderation.Unban(*account, AwaitSave());
  return fmt::format("{} (ID {}) banı ve sohbet yasağı kaldırıldı.", account->username, account->id);
}

std::string ServerControl::Kick(const Cmd& command) {
  ShipCombat* ship = server.ships.LiveShip(command.id);
  if (!ship || !ship->HasOwner()) return fmt::format("ID {} oyunda değil.", command.id);

  ship->TargetToast(command.text.empty() ? "Yönetici tarafından oyundan atıldın."
                                         : "Oyundan atıldın: " + CleanChat(command.text));
  server.ships.CaptureAndSave(*ship);
  KickLater(server, *ship->Owner());
  return fmt::format("{} (ID {}) oyundan atıldı.", *ship->playerName, command.id);
}

std::string ServerControl::Save() {
  for (ShipCombat& ship : server.ships.AllShips()) {
    if (!server.accounts.IsDeleted(*ship.account)) server.ships.CaptureAndSave(ship, AwaitSave());
  }
  return "Oyundaki herkes kaydedildi.";
}

std::string ServerControl::AnnounceInChat(const Cmd& command) {
  const std::string message = CleanChat(command.text, MaxAnnouncementLength);
  if (message.empty()) return "Sohbet duyurusu boş.";

  chat.lines.PostAnnouncement(message, "TR");
  return "Sohbet duyurusu gönderildi: " + message;
}

std::string ServerControl::AnnounceOnScreen(const Cmd& command) {
  const std::string message = CleanChat(command.text, MaxAnnouncementLength);
  const int seconds = Clamp(command.seconds, 0, ScreenAnnouncement::MaxSeconds);
  if (seconds > 0 && message.empty()) return "Ekran duyurusu boş.";

  chat.announcement.Announce(message, seconds);
  return seconds > 0 ? fmt::format("Ekran duyurusu ({} sn): {}", seconds, message)
                     : "Ekran duyurusu kaldırıldı.";
}

std::string ServerControl::SetChatClosed(bool closed) {
  chat.lines.SetChat(server.config.ChatHistory(), closed, AwaitSave());
  chat.lines.BroadcastClosedState();
  return closed ? "Sohbet kapatıldı." : "Sohbet açıldı.";
}

}  // namespace saltmere
