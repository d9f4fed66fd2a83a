#include "game/host/server_guard.h"

#include "game/account/bot_watch.h"
#include "game/ship/ships.h"
#include "platform/net/net_server.h"

namespace saltmere {
namespace {

constexpr double DropWindow = 10;
constexpr int WarningDrops = 50;

}  // namespace

struct ServerGuard::Bucket {
  float tokens = Burst;
  double last = 0;
  int drops = 0;
  double dropStart = 0;
};

ServerGuard::ServerGuard(ServerContext& server) : server(server) {
  server.net.commandGate = [this](Connection& connection) {
    return connection.IsLocal() || Handle(connection);
  };
}

bool ServerGuard::Handle(Connection& connection) {
  Bucket& bucket = connection.State<Bucket>();
  const double now = server.clock.Time();
  bucket.tokens = std::min(Burst, bucket.tokens + static_cast<float>(now - bucket.last) * PerSecond);
  bucket.last = now;
  if (bucket.tokens < 1) {
    CountDrop(connection, bucket);
    return false;
  }
  bucket.tokens -= 1;
  return true;
}

void ServerGuard::CountDrop(Connection& connection, Bucket& bucket) {
  if (bucket.last - bucket.dropStart > DropWindow) {
    bucket.dropStart = bucket.last;
    bucket.drops = 0;
  }
  // Each ten seconds that it floods, at the pace of the address's other security lines.
  if (++bucket.drops == WarningDrops) {
    server.net.SecurityLog(connection, "cok hizli komut gonderiyor (10 sn'de 50+ komut reddedildi)");
  }
  if (bucket.drops < KickDrops) return;

  if (const ShipCombat* ship = Ships::Of(connection)) {
    server.botWatch.Flag(
        ship->playerId, *ship->playerName, BotWatch::CodeFlood,
        fmt::format("Saniyede yüzlerce komut gönderdi ({}+ komut reddedildi), oyundan atıldı", KickDrops));
  }
  // Once a login, so never more than the logins of the address: it keeps no pace, which would hide it behind
  // its own warning.
  Log::Warning("Saltmere GUVENLIK: {} komut seli, baglanti kesildi", connection.Address());
  connection.Close();
}

}  // namespace saltmere
