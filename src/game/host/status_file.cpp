#include "game/host/status_file.h"

#include <algorithm>
#include <future>

#include "game/account/account_store.h"
#include "game/account/game_version.h"
#include "game/account/server_config.h"
#include "game/data/calendar.h"
#include "game/ship/ships.h"
#include "game/world/map_data.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/net/connection.h"

namespace saltmere {
namespace {

ServerStatus::PlayerRow RowOf(const ShipCombat& ship) {
  const int map = MapData::MapIndexAt(ship.Position());
  return {.id = ship.playerId,
          .name = ship.playerName,
          .map = map < 0 ? "?" : MapData::Get(map).name,
          .ip = ship.HasOwner() ? ship.Owner()->Address() : "",
          .autopilot = ship.autopilotOn,
          .offline = !ship.HasOwner(),
          .hp = ship.hp,
          .maxHp = ship.maxHp,
          .admin = ship.HasAdminPanel(),
          .fleet = ship.fleetTag};
}

// A reader never sees half of it, and it is not worth a wait for the disk. Staged as the saves are: what
// stands at the staged name is cleared, a link itself and never what it leads to, and anything that comes to
// stand there before the write fails it rather than being written through.
Refusal WriteStatus(const std::string& folder, const std::string& path, const ServerStatus& status) {
  const std::string staged = path + ".tmp";
  bool removed = false;
  Refusal failure = CreateFolders(folder);
  if (!failure) failure = ClearStagedName(staged, removed);
  if (!failure) failure = WriteNewFile(staged, ToJson(status));
  if (!failure) failure = RenameFile(staged, path);
  return failure;
}

}  // namespace

struct StatusFile::Writer {
  std::future<Refusal> write;

  bool Busy() const {
    return write.valid() && write.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
  }
};

StatusFile::StatusFile(ServerContext& server, std::string folder)
    : server(server),
      folder(std::move(folder)),
      path(JoinPath(this->folder, "status.json")),
      startedAt(ShortStamp(server.clock.UtcNow())),
      version(GameVersion::Current()),
      writer(std::make_unique<Writer>()) {}

StatusFile::~StatusFile() = default;

void StatusFile::Tick() {
  CountFrame();
  if (writer->Busy() || !writes.Due(server.clock.Time())) return;
  if (writer->write.valid()) Tell(writer->write.get());
  writer->write = std::async(std::launch::async, WriteStatus, folder, path, Gather());
}

// A folder that stays unwritable would otherwise be told of at every write.
void StatusFile::Tell(const Refusal& failure) {
  if (failure.has_value() == failing) return;
  failing = failure.has_value();
  if (failure) {
    Log::Warning("Saltmere: durum dosyasi yazilamadi {}: {}", path, *failure);
  } else {
    Log::Info("Saltmere: durum dosyasi yeniden yazildi: {}", path);
  }
}

void StatusFile::CountFrame() {
  ++frames;
  const double span = server.clock.Time() - fpsT0;
  if (span < Period) return;
  fps = std::exchange(frames, 0) / span;
  fpsT0 = server.clock.Time();
}

ServerStatus StatusFile::Gather() const {
  ServerStatus status{.time = ShortStamp(server.clock.UtcNow()),
                      .started = startedAt,
                      .version = version,
                      .accounts = server.accounts.Size(),
                      .chatClosed = server.config.ChatClosed(),
                      .fps = static_cast<float>(RoundToInt(fps * 10)) / 10};
  for (const ShipCombat& ship : server.ships.AllShips()) {
    status.players.push_back(RowOf(ship));
    ++(ship.HasOwner() ? status.online : status.autopilotOffline);
  }
  std::ranges::sort(status.players, {}, &ServerStatus::PlayerRow::id);
  return status;
}

}  // namespace saltmere
