/*
 * Lets an operator steer the running server through files: JSON orders are picked up from the "in"
 * folder under the control root, run one by one, deleted, and answered in "out.log". Each order
 * gets a Result in a queue, and commands that save tie their outcome to it through AwaitSave, so
 * that its line is written only once those saves have reported. Tick drives all of it on the
 * frame, which is why the reading is capped by file and by pass.
 */
#include "game/host/server_control.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "game/account/account_store.h"
#include "game/account/server_config.h"
#include "game/ship/ships.h"
#include "game/social/chat_services.h"
#include "platform/core/files.h"
#include "platform/core/format.h"

namespace saltmere {
namespace {

constexpr int MaxAnnouncementLength = 300;

std::string NotFound(int id) { return fmt::format("ID {} bulunamadı.", id); }

// An order is a few hundred bytes; the cap keeps a mistaken file from holding up the frame.
constexpr ssize_t MaxOrderBytes = 1 << 20;
// What one pass reads in all, but for its first file; the files that it leaves wait, in the order of their
// names, for the next frame's. Each file counts as at least a page, for opening it.
constexpr int64_t MaxPassBytes = 1 << 20;
// With these numbers a pass takes at most 256 small files: 256 times 4 KiB is exactly 1 MiB, and
// the next file would go over.
constexpr int64_t LeastFileBytes = 4 << 10;

// Closes the file on every way out of ReadOrder. It cannot be copied, as two copies would close
// the same descriptor twice.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  ~Descriptor() {
    if (descriptor >= 0) close(descriptor);
  }

  const int descriptor;
};

// Reads errno, so it must be called before anything else that could change it.
std::string LastError() { return std::generic_category().message(errno); }

// Only a plain file of the folder itself is an order: no link is followed, and a pipe or a device, which
// could block or never end, is refused before a byte is read. So is a file over the cap, and no more
// than the cap and one byte is ever read.
Refusal ReadOrder(const std::string& path, std::string& text) {
  const std::string name = path.substr(path.rfind('/') + 1);
  const std::string tooLarge = fmt::format("{} {} bayttan büyük, okunmadı.", name, N0(MaxOrderBytes));
  // O_NONBLOCK lets the opening of a pipe return even if nobody writes to it, so that the check
  // below can refuse it. O_NOFOLLOW makes a link fail with ELOOP.
  const Descriptor file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (file.descriptor < 0) return errno == ELOOP ? name + " bir bağlantı, izlenmedi." : LastError();
  struct stat info {};
  // Asks the open descriptor and not the path, so the file that is checked is the one that is
  // read, even if the name has been given to another meanwhile.
  if (fstat(file.descriptor, &info) != 0) return LastError();
  if (!S_ISREG(info.st_mode)) return name + " düz bir dosya değil, okunmadı.";
  if (info.st_size > MaxOrderBytes) return tooLarge;

  text.clear();
  char buffer[1 << 16];
  while (Count(text) <= MaxOrderBytes) {
    // Leaves room for one byte past the cap, to tell a full file from one too large: at exactly
    // 1,048,576 bytes the next read asks for one byte, gets 0 and the order is accepted; if it
    // gets that byte, the loop ends and the order is refused.
    const size_t room = std::min<size_t>(sizeof buffer, MaxOrderBytes + 1 - text.size());
    const ssize_t count = read(file.descriptor, buffer, room);
    if (count == 0) return {};
    if (count < 0 && errno != EINTR) return LastError();
    if (count > 0) text.append(buffer, count);
  }
  // It grew while it was read.
  return tooLarge;
}

}  // namespace

ServerControl::ServerControl(ServerContext& server, ChatServices& chat)
    : server(server), chat(chat), root(server.saves.Path(ControlFolder)), status(server, root) {}

void ServerControl::Tick() {
  // First come the results whose saves have reported since the last frame.
  WriteResults();
  // A pass that left files goes on in the next frame.
  if (commandPasses.Due(server.clock.Time()) || filesLeft) ProcessCommands();
  status.Tick();
}

// Runs the waiting orders until the pass has read its fill. A file is deleted after it has run,
// whether or not it could be understood.
void ServerControl::ProcessCommands() {
  filesLeft = false;
  const std::string inbox = JoinPath(root, "in");
  // Orders come only from the folder itself: one that links elsewhere is not read.
  struct stat info {};
  const bool linked = lstat(inbox.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
  if (linked && !linkedInboxTold)
    Log::Warning("Saltmere KONTROL: {} bir baglanti, izlenmedi; icindeki komutlar calistirilmadi.", inbox);
  // Remembered so that the warning is logged once, and again only after the inbox has been seen as
  // something other than a link.
  linkedInboxTold = linked;
  if (linked) return;

  int64_t passBytes = 0;
  for (const std::string& name : ListFiles(inbox, ".json")) {
    const std::string path = JoinPath(inbox, name);
    const bool plain = lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    const int64_t size =
        std::max<int64_t>(plain ? std::min<int64_t>(info.st_size, MaxOrderBytes) : 0, LeastFileBytes);
    // The first file always runs, whatever its size. With two orders of 600 KiB, the second would
    // bring the pass to 1200 KiB, over the 1024 allowed, so it waits for the next frame.
    if (passBytes > 0 && passBytes + size > MaxPassBytes) {
      filesLeft = true;
      return;
    }
    // Must be queued before the order runs, because AwaitSave counts its saves on the last result
    // in the queue.
    Result& result = *results.emplace_back(std::make_shared<Result>());
    int64_t bytes = 0;
    result.text = RunFile(path, bytes);
    passBytes += std::max(bytes, LeastFileBytes);
    std::ignore = RemoveFile(path);
    // When the results cannot be written, no more orders are run. filesLeft stays false, so the
    // rest wait for the next timed pass and not for the next frame.
    if (!WriteResults()) return;
  }
}

std::string ServerControl::RunFile(const std::string& path, int64_t& bytes) {
  std::string text;
  const Refusal unread = ReadOrder(path, text);
  bytes = Count(text);
  if (unread) return "Hata: " + *unread;
  std::optional<Cmd> command;
  // Parsed once just for its syntax, so that the answer can tell broken JSON, which gets the
  // general message, from sound JSON that does not fit a command, which gets the exact reason.
  const bool isJson = !JsonReader::Parse(text, [](JsonReader) {});
  if (auto failure = FromJson(text, command); failure && isJson) return "Hata: " + *failure;
  return command ? Run(*command) : "Komut okunamadı.";
}

// Writes from the front and stops at the first result with saves pending, so the answers keep the
// order of the commands: a finished kick waits behind a ban whose save has not reported. A result
// leaves the queue before it is appended, so one that fails to reach the file stands only in the
// server's log.
bool ServerControl::WriteResults() {
  while (!results.empty() && results.front()->savesPending == 0) {
    const std::string text = std::move(results.front()->text);
    results.pop_front();
    Log::Info("Saltmere KONTROL: {}", text);
    if (auto failure = AppendToOperatorFile(JoinPath(root, "out.log"),
                                            fmt::format("[{}] {}\n", chat.store.Now(), text))) {
      Log::Warning("ServerControl komut: {}", *failure);
      return false;
    }
  }
  return true;
}

// Call it once for each save, and only while an order runs. A save order with three ships raises
// the count to 3, and its line waits for the third report. A failure replaces the command's own
// text, and a later failure replaces an earlier one.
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
  // The answer gives the clamped hours, not the ones asked for, and BanText is read after the ban
  // has been applied.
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
  // A ship that sails on without its player is live but has no owner, so there is nobody to kick.
  if (!ship || !ship->HasOwner()) return fmt::format("ID {} oyunda değil.", command.id);

  ship->TargetToast(command.text.empty() ? "Yönetici tarafından oyundan atıldın."
                                         : "Oyundan atıldın: " + CleanChat(command.text));
  // Saved without AwaitSave, so the answer to a kick does not wait for the disk.
  server.ships.CaptureAndSave(*ship);
  KickLater(server, *ship->Owner());
  return fmt::format("{} (ID {}) oyundan atıldı.", *ship->playerName, command.id);
}

std::string ServerControl::Save() {
  for (ShipCombat& ship : server.ships.AllShips()) {
    // Each ship's save is counted on the same result; with no ship at sea nothing is pending, and
    // the answer is written at once.
    if (!server.accounts.IsDeleted(*ship.account)) server.ships.CaptureAndSave(ship, AwaitSave());
  }
  return "Oyundaki herkes kaydedildi.";
}

std::string ServerControl::AnnounceInChat(const Cmd& command) {
  const std::string message = CleanChat(command.text, MaxAnnouncementLength);
  // Tested after the cleaning, so a text of which nothing is left is refused too.
  if (message.empty()) return "Sohbet duyurusu boş.";

  chat.lines.PostAnnouncement(message, "TR");
  return "Sohbet duyurusu gönderildi: " + message;
}

std::string ServerControl::AnnounceOnScreen(const Cmd& command) {
  const std::string message = CleanChat(command.text, MaxAnnouncementLength);
  const int seconds = Clamp(command.seconds, 0, ScreenAnnouncement::MaxSeconds);
  // Zero seconds takes the announcement down and needs no text; a negative number is clamped to
  // that, so -5 also removes it.
  if (seconds > 0 && message.empty()) return "Ekran duyurusu boş.";

  chat.announcement.Announce(message, seconds);
  return seconds > 0 ? fmt::format("Ekran duyurusu ({} sn): {}", seconds, message)
                     : "Ekran duyurusu kaldırıldı.";
}

std::string ServerControl::SetChatClosed(bool closed) {
  // The history setting is passed back as it stands, so only the closed state changes. Players are
  // told at once, without waiting for the save.
  chat.lines.SetChat(server.config.ChatHistory(), closed, AwaitSave());
  chat.lines.BroadcastClosedState();
  return closed ? "Sohbet kapatıldı." : "Sohbet açıldı.";
}

}  // namespace saltmere
