// The plain players of every run of load.cpp: they sail, fight, chat and buy as busy players do, on threads
// of their own, each from an address of his own.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "bench/tls_crowd.h"
#include "game/autopilot/protocol.h"
#include "game/data/game_data.h"
#include "game/host/frame_times.h"
#include "game/progress/protocol.h"
#include "game/social/protocol.h"
#include "game/trade/protocol.h"
#include "game/world/map_data.h"
#include "load/common.h"
#include "load/fight.h"
#include "platform/core/random.h"

namespace saltmere {

constexpr int LoginsPerSecond = 200;
constexpr int Threads = 3;

constexpr double ClickPeriod = 3;
constexpr float ClickRange = 100;
constexpr int AutopilotEvery = 5;
constexpr int HollowBallProduct = 1;

// What a TLS record adds to its content.
constexpr int RecordOverhead = 22;

inline void WriteAccounts(const TempDir& saves, const Scenario& scenario) {
  const MapData maps = MapData::Shipped();
  Random random(1);
  const Vec3 battlefield = maps.RandomSpawnPoint(random, FightMap);
  // The last is for the one who stops reading, or those for the player who logs in amid strangers.
  const int seats = scenario.players + (scenario.connflood                    ? FloodTimedSeats
                                        : scenario.strangers || scenario.idle ? TimedSeats
                                                                              : scenario.hostile);
  for (int seat = 0; seat < seats; ++seat) {
    PlayerAccount account = NewAccount(AccountIdOf(seat));
    account.pirateLevel = MaxPirateLevel;
    account.map = scenario.fight ? FightMap : seat % MapData::MapCount;
    const Vec3 place = scenario.fight ? WaterNear(maps, random, battlefield, FightRadius)
                                      : maps.RandomOpenWater(random, 2, false, account.map, 5);
    account.x = place.x;
    account.z = place.z;
    // Those in the battle outlast it.
    if (scenario.fight) account.maxHp = 10'000'000;
    account.logbook.assign(LogMax, "01.03 15:00  Korsan Gemisi batırıldı (+1.500 inci, +2.000 TP)");
    WriteAccount(saves, account);
  }
}

// Plays as a busy player does.
class Bot {
 public:
  Bot(const RealServer& server, const GameData& data, const MapData& maps, int seat, bool fight)
      : player(server, data, fmt::format("Kaptan{}", AccountIdOf(seat)), seat),
        maps(maps),
        random(seat),
        fight(fight),
        onAutopilot(!fight && seat % AutopilotEvery == 0),
        nextClick(random.Double() * ClickPeriod) {}

  void Frame() {
    if (const ShipCombat* ship = player.Ship(); ship && player.clock.Time() >= nextClick) {
      nextClick += ClickPeriod;
      Act(*ship);
    }
    player.Frame();
  }

  RemotePlayer player;

 private:
  void Act(const ShipCombat& ship) {
    NetClient& net = player.net;
    if (random.Chance(0.02f)) net.Send(CmdChatSay, "Rüzgâr bol, deniz sakin; ganimet nerede?");
    if (random.Chance(0.02f)) net.Send(CmdBuy, {HollowBallProduct}, {1});
    if (ship.IsSunk()) net.Send(CmdRespawn);
    if (onAutopilot) {
      if (!ship.autopilotOn) net.Send(CmdStartAutopilot, AutopilotSettings::Default());
      return;
    }
    net.Send(CmdMoveTo, Destination(ship));
    if (!ship.attacking || !ship.AttackObj() || !ship.InRange(*ship.AttackObj())) AttackSomething(ship);
  }

  Vec3 Destination(const ShipCombat& ship) {
    if (!home) home = ship.Position();
    if (fight) return WaterNear(maps, random, *home, FightRadius / 2);
    if (random.Chance(0.1f)) return maps.RandomOpenWater(random, 2, false, ship.Map(), 5);
    return WaterNear(maps, random, ship.Position(), ClickRange);
  }

  void AttackSomething(const ShipCombat& ship) {
    const NetObject* prey = player.net.Objects().Find([&](const NetObject& object) {
      const auto* target = dynamic_cast<const Targetable*>(&object);
      if (!target || target->IsDead() || target->AsShip() == &ship || target->Is(ObjectType::Tower))
        return false;
      return ship.InSight(target->Position()) && (!target->AsShip() || maps.IsPvp(ship.Map())) &&
             random.Chance(0.5f);
    });
    if (!prey) return;
    player.net.Send(CmdSelectTarget, prey->Id());
    player.net.Send(CmdSetAttacking, true);
  }

  const MapData& maps;
  Random random;
  bool fight;
  bool onAutopilot;
  double nextClick;
  std::optional<Vec3> home;
};

// All the bots, on threads of their own.
class Crowd {
 public:
  Crowd(const RealServer& server, const Scenario& scenario) {
    for (int first = 0; first < Threads; ++first) {
      threads.emplace_back([&, first](const std::stop_token& stop) { Play(server, scenario, first, stop); });
    }
  }

  int AtSea() const { return Sum(atSea); }
  int64_t BytesReceived() const { return Sum(bytes); }

 private:
  template <class Number>
  static Number Sum(const std::array<std::atomic<Number>, Threads>& parts) {
    Number sum = 0;
    for (const auto& part : parts) sum += part;
    return sum;
  }

  void Play(const RealServer& server, const Scenario& scenario, int thread, const std::stop_token& stop) {
    const GameData data;
    const MapData maps = MapData::Shipped();
    std::vector<std::unique_ptr<Bot>> bots;
    const SystemTime time;
    const double start = time.Seconds();
    for (int seat = thread; !stop.stop_requested();) {
      const double frameStart = time.Seconds();
      for (; seat < scenario.players && seat <= (frameStart - start) * LoginsPerSecond; seat += Threads) {
        bots.push_back(std::make_unique<Bot>(server, data, maps, seat, scenario.fight));
      }
      int sailing = 0;
      int64_t received = 0;
      for (const auto& bot : bots) {
        bot->Frame();
        sailing += bot->player.Ship() && !bot->player.Gone();
        received += static_cast<int64_t>(bot->player.bytesReceived);
      }
      atSea[thread] = sailing;
      bytes[thread] = received;
      SleepFor(frameStart + FrameSeconds - time.Seconds());
    }
  }

  std::array<std::atomic<int>, Threads> atSea{};
  std::array<std::atomic<int64_t>, Threads> bytes{};
  std::vector<std::jthread> threads;
};

// What no server could go below: one bare TLS write of that size to each connection.
inline double BareWriteSeconds(int connections, size_t size) {
  TlsCrowd crowd(connections);
  const std::string message(size, 'x');
  const SystemTime time;
  FrameTimes times;
  for (int frame = 0; frame < NetPeer::SendRate; ++frame) {
    const double start = time.Seconds();
    for (const auto& link : crowd.links) link->Send(message);
    times.Add(time.Seconds() - start);
    for (const auto& client : crowd.clients) client->Receive(crowd.bytes);
    crowd.bytes.clear();
  }
  return times.Quantile(0.5);
}

}  // namespace saltmere
