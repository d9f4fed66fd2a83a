// Loads a real server with real TLS clients on loopback, and prints what that costs it.
//
// usage: load [PLAYERS [fight|hostile|abusive|hoarders|strangers]]
//   fight: all of them are in one battle
//   hostile: beside them, 500 strangers who never finish their handshake, and a player who stops reading
//   abusive: beside them, ten players who send the costliest commands as fast as the flood guard allows,
//     to a server with 20,000 accounts and 3,000 stalls; it measures the frames without them, then with
//     them
//   hoarders: beside them, 60 players who ask for the stall view of 3,000 stalls as often as its pace allows
//     and never read, 10 who ask as often and read each answer at once, and one who never reads while it
//     asks, on a server whose bound on unsent bytes the hoarders reach; it measures the frames and the
//     server's memory with its sockets' send queues without them, then with them, and counts who was dropped
//   strangers: beside them, strangers who make full TLS handshakes as fast as they can and keep 2,500
//     unfinished ones topped up, first from one address and then from sixteen, and then a crowd of 2,300
//     addresses that each keep one unfinished handshake (strangers.h); it measures the frames without them,
//     then with them, and the logins of a player from another address all along
// SALTMERE_LOAD_SECONDS shortens the measured time (in abusive, hoarders and strangers mode, each of its
//   two phases), for a run that only looks for faults or for one cause.
// SALTMERE_ABUSE limits the abusers to some kinds of their round, a comma-separated list of: FarMove,
//   PrivateLine, Autopilot, StallView, Ranking, Rename, Lottery, Auction, FleetView, FleetRelations,
//   FleetSearch, Report, Buy, ChatSay, Coupon, FleetCreate, ChatLanguage, EmailChange; the others' turns in
//   the round go unused.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <thread>

#include "bench/tls_crowd.h"
#include "game/account/account_store.h"
#include "game/autopilot/protocol.h"
#include "game/data/game_data.h"
#include "game/host/frame_times.h"
#include "game/host/server_guard.h"
#include "game/progress/protocol.h"
#include "game/social/fleet_protocol.h"
#include "game/social/protocol.h"
#include "game/trade/muzayede_store.h"
#include "game/trade/protocol.h"
#include "game/world/map_data.h"
#include "load/strangers.h"
#include "platform/core/files.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "support/game/real_server.h"
#include "support/send_queues.h"
#include "support/wait.h"

namespace saltmere {
namespace {

// Long enough for two autosaves.
constexpr double UsualMeasuredSeconds = 70;
constexpr double SettlingSeconds = 5;
constexpr double LoginPatience = 120;
constexpr int LoginsPerSecond = 200;
constexpr int Threads = 3;
constexpr double FrameSeconds = 1.0 / NetPeer::SendRate;

constexpr double ClickPeriod = 3;
constexpr float ClickRange = 100;
constexpr int AutopilotEvery = 5;
constexpr int HollowBallProduct = 1;
constexpr int FightMap = 2;
constexpr float FightRadius = 25;

// What a TLS record adds to its content.
constexpr int RecordOverhead = 22;

constexpr int LoiteringStrangers = 500;
constexpr double StallerPatience = 30;

constexpr int Abusers = 10;
constexpr double AbuseWindow = 30;
constexpr int Hoarders = 60;
// Beside the hoarders, players who ask as often and read each answer at once, and one who never reads.
constexpr int HoardReaders = 10;
constexpr int NonReaders = 1;
// Each hoarder holds about one view of 600 kB: their 36 MB pass this bound on unsent bytes.
constexpr int HoardBoundMiB = 16;
// What the hoarders may add to the server's memory beyond the bound on unsent bytes, and to its p99 frame.
constexpr int HoardRoomMiB = 64;
// The views that a link which never reads may get: the one in flight, and one that the peer's kernel took.
constexpr int MostViewsUnread = 2;
// The non-reader stops reading this long after the hoarders, so that they have gone longer without reading;
// and it stops asking this long before it reads again, for the answers still on their way.
constexpr double NonReaderLate = 2;
constexpr double AnswersOnTheirWay = 2;
constexpr double HoardFrameFactor = 1.25;
constexpr double HoardFrameRoom = 2;
// Accounts that never log in, for the ranking to sort, and stalls of theirs for every stall view.
constexpr int HoardedAccounts = 20'000;
constexpr int HoardedStalls = 3'000;
constexpr int LongestWireString = 65'534;
// The longest lists that are still stepped over: a longer one refuses its command unread.
constexpr size_t LongestNpcList = WireCut::ListRoom * AutopilotSettings::MaxListRead;
constexpr size_t LongCartLists = WireCut::ListRoom * MaxCartList;
// Abusers sail here, where the costliest search of the shipped maps lies between two corners.
constexpr int AbuseMap = 3;

// A stranger's time to knock, and a player's to log in, in the same window as the abusers'.
constexpr double StrangersWindow = AbuseWindow;
// Seats for the player who logs in again and again, one for each login: more than 90 s allow.
constexpr int TimedSeats = 150;
constexpr double BetweenTimedLogins = 1;
// Amid the crowd, a login begins this long after the one before began.
constexpr double CrowdLoginPeriod = 2;
// What the crowd may add to the p99 frame, and the longest that a login amid it may take.
constexpr double CrowdFrameFactor = 1.25;
constexpr double CrowdFrameRoom = 2;
constexpr double CrowdLongestLogin = 3;

struct Scenario {
  int players = 1000;
  bool fight = false;
  bool hostile = false;
  bool abusive = false;
  bool hoarders = false;
  bool strangers = false;
};

double MeasuredSeconds() {
  const char* wanted = std::getenv("SALTMERE_LOAD_SECONDS");
  const std::optional<double> seconds = wanted ? ParseDouble(wanted) : std::nullopt;
  return seconds && *seconds > 0 ? *seconds : UsualMeasuredSeconds;
}

void SleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

int AccountIdOf(int seat) { return AccountStore::AdminId + 1 + seat; }
int FirstAbuserSeat(const Scenario& scenario) { return scenario.players + scenario.hostile; }
// The abusers or the hoarders.
int Visitors(const Scenario& scenario) {
  return scenario.abusive ? Abusers : scenario.hoarders ? Hoarders + HoardReaders + NonReaders : 0;
}
int FirstHoardedId(const Scenario& scenario) {
  return AccountIdOf(FirstAbuserSeat(scenario) + Visitors(scenario));
}

Vec3 WaterNear(const MapData& maps, Random& random, Vec3 center, float radius) {
  const Vec2 offset = random.InsideUnitCircle() * radius;
  return maps.OpenWaterNear(random, MapData::MapIndexAt(center), center + Vec3(offset.x, 0, offset.y), 2);
}

void WriteAccounts(const TempDir& saves, const Scenario& scenario) {
  const MapData maps = MapData::Shipped();
  Random random(1);
  const Vec3 battlefield = maps.RandomSpawnPoint(random, FightMap);
  // The last is for the one who stops reading, or those for the player who logs in while strangers knock.
  const int seats = scenario.players + (scenario.strangers ? TimedSeats : scenario.hostile);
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

Vec3 NearCorner(const MapData& maps, Random& random, int map, float east, float north) {
  const Vec3 corner = MapData::Get(map).center + Vec3(east, 0, north) * (0.45f * MapSize);
  return maps.OpenWaterNear(random, map, corner, 1);
}

// Stalls of sellers from that id on, which make every stall view about 600 kB.
void WriteStalls(const TempDir& saves, int first) {
  int design = 1;
  while (!LootDB::ItemExists(LootType::Design, design)) ++design;
  MuzayedeStore::State stalls;
  const Ticks ends = SystemTime().UtcNow() + 20 * TicksPerDay;
  for (int i = 0; i < HoardedStalls; ++i) {
    stalls.list.push_back({.id = stalls.nextId++,
                           .index = design,
                           .sellerId = first + i,
                           .sellerName = fmt::format("Tayfa{}", first + i),
                           .endTicks = ends,
                           .minBid = 1000});
  }
  saves.Write("muzayede.json", ToJson(stalls));
}

// The abusers, and a crowd of players who are only in the files, with a stall each for some of them.
void WriteHoard(const TempDir& saves, const Scenario& scenario) {
  const MapData maps = MapData::Shipped();
  Random random(2);
  for (int seat = FirstAbuserSeat(scenario); seat < FirstAbuserSeat(scenario) + Abusers; ++seat) {
    PlayerAccount account = NewAccount(AccountIdOf(seat));
    account.pirateLevel = MaxPirateLevel;
    account.map = AbuseMap;
    const Vec3 place = NearCorner(maps, random, AbuseMap, -1, 1);
    account.x = place.x;
    account.z = place.z;
    WriteAccount(saves, account);
  }
  const int first = FirstHoardedId(scenario);
  for (int id = first; id < first + HoardedAccounts; ++id) {
    WriteAccount(saves, {.id = id,
                         .username = fmt::format("Tayfa{}", id),
                         .elitePoints = random.Range(0, 2'000'000),
                         .statNpcKills = random.Range(0, 5000),
                         .achievementPoints = random.Range(0, 500),
                         .xp = random.Range(0, 5'000'000)});
  }
  WriteStalls(saves, first);
}

// The hoarders, the readers and the non-reader, at sea on every map; the sellers of the stalls are not in the
// files.
void WriteHoarders(const TempDir& saves, const Scenario& scenario) {
  const MapData maps = MapData::Shipped();
  Random random(3);
  for (int seat = FirstAbuserSeat(scenario); seat < FirstAbuserSeat(scenario) + Visitors(scenario); ++seat) {
    PlayerAccount account = NewAccount(AccountIdOf(seat));
    account.map = seat % MapData::MapCount;
    const Vec3 place = maps.RandomOpenWater(random, 2, false, account.map, 5);
    account.x = place.x;
    account.z = place.z;
    WriteAccount(saves, account);
  }
  WriteStalls(saves, FirstHoardedId(scenario));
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

// Strangers who open a connection, begin a TLS record and never finish it, each from an address of its own.
class Loiterers {
 public:
  Loiterers(int port, int count) {
    constexpr std::string_view RecordStart = "\x16\x03\x01\x02\x00";
    for (int i = 0; i < count; ++i) {
      const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
      if (Bind(socket, fmt::format("127.2.{}.{}", i / 250, i % 250 + 1), 0) &&
          Connect(socket, "127.0.0.1", port) && send(socket, RecordStart.data(), RecordStart.size(), 0) > 0) {
        sockets.push_back(socket);
      } else {
        close(socket);
      }
    }
  }
  Loiterers(const Loiterers&) = delete;
  ~Loiterers() {
    for (const int socket : sockets) close(socket);
  }

  // Those that the server has not closed yet.
  int Open() const {
    int open = 0;
    for (const int socket : sockets) {
      char byte = 0;
      open += recv(socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && errno == EAGAIN;
    }
    return open;
  }
  int Count() const { return static_cast<int>(sockets.size()); }

 private:
  static sockaddr_in Address(const std::string& host, int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    return address;
  }
  static bool Bind(int socket, const std::string& host, int port) {
    const sockaddr_in address = Address(host, port);
    return bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  static bool Connect(int socket, const std::string& host, int port) {
    const sockaddr_in address = Address(host, port);
    return connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }

  std::vector<int> sockets;
};

// A player who comes to sea and then reads nothing more, while the server goes on sending.
class Staller {
 public:
  Staller(const RealServer& server, const GameData& data, int seat)
      : player(server, data, fmt::format("Kaptan{}", AccountIdOf(seat)), seat) {
    WaitUntil(
        [&] {
          player.Frame();
          return player.Ship() != nullptr || player.Gone();
        },
        LoginPatience);
  }

  // Reads again, to learn whether the server has given up on it.
  bool Dropped() {
    for (int frame = 0; frame < NetPeer::SendRate && !player.Gone(); ++frame) {
      player.Frame();
      SleepFor(FrameSeconds);
    }
    return player.Gone();
  }

 private:
  RemotePlayer player;
};

// A player who spends every command that the flood guard lets through on what costs the server most, in a
// round of one second.
class Abuser {
 public:
  Abuser(const RealServer& server, const GameData& data, const MapData& maps, int seat, int victimId)
      : player(server, data, fmt::format("Kaptan{}", AccountIdOf(seat)), seat),
        // Kelvin sign for K: a name that only looks like the victim's.
        lookAlike(fmt::format("\u212Aaptan{}", victimId)),
        longText(LongestWireString, 'a'),
        shortOfLong(4096, 'a') {
    Random random(seat);
    goals = {NearCorner(maps, random, AbuseMap, 1, -1), NearCorner(maps, random, AbuseMap, 1, 1)};
    hugeSettings = AutopilotSettings::Default();
    // Every list of names at its longest, of the longest names that are kept.
    const std::string name(AutopilotSettings::MaxNameText, 'k');
    for (auto* names : {&hugeSettings.npcList, &hugeSettings.monsterList, &hugeSettings.eventOff,
                        &hugeSettings.evNpcList, &hugeSettings.evMonList})
      names->assign(LongestNpcList, name);
    for (auto* counts : {&hugeSettings.npcCounts, &hugeSettings.monsterCounts, &hugeSettings.evNpcCounts,
                         &hugeSettings.evMonCounts})
      counts->assign(LongestNpcList, AutopilotSettings::MaxKillLimit);
    cart.assign(LongCartLists, 1);
  }

  void Frame(bool abusing) {
    player.Frame();
    const double now = player.clock.Time();
    if (!abusing || !player.Ship()) {
      tokens = ServerGuard::Burst;
      lastFrame = now;
      return;
    }
    tokens = std::min<double>(ServerGuard::Burst, tokens + (now - lastFrame) * ServerGuard::PerSecond);
    lastFrame = now;
    for (; tokens >= 1; tokens -= 1) SendNext();
  }

  RemotePlayer player;

 private:
  enum class Abuse {
    FarMove,
    PrivateLine,
    Autopilot,
    StallView,
    Ranking,
    Rename,
    Lottery,
    Auction,
    FleetView,
    FleetRelations,
    FleetSearch,
    Report,
    Buy,
    ChatSay,
    Coupon,
    FleetCreate,
    ChatLanguage,
    EmailChange
  };

  static constexpr std::string_view Names[] = {
      "FarMove", "PrivateLine", "Autopilot", "StallView",      "Ranking",      "Rename",
      "Lottery", "Auction",     "FleetView", "FleetRelations", "FleetSearch",  "Report",
      "Buy",     "ChatSay",     "Coupon",    "FleetCreate",    "ChatLanguage", "EmailChange"};

  // The round, or the turns of it that SALTMERE_ABUSE lets through.
  static std::vector<std::optional<Abuse>> ChosenRound() {
    using enum Abuse;
    static constexpr Abuse Round[] = {Autopilot, FarMove,     PrivateLine,  StallView,   Ranking,
                                      FarMove,   Rename,      Lottery,      FarMove,     Auction,
                                      StallView, Ranking,     FarMove,      FleetView,   FleetRelations,
                                      FarMove,   FleetSearch, PrivateLine,  Ranking,     FarMove,
                                      Report,    StallView,   Buy,          FarMove,     ChatSay,
                                      Coupon,    FleetCreate, ChatLanguage, EmailChange, FarMove};
    const char* wanted = std::getenv("SALTMERE_ABUSE");
    std::vector<bool> chosen(std::size(Names), wanted == nullptr);
    if (wanted) {
      for (const std::string& name : Split(wanted, ',')) {
        const auto* found = std::ranges::find(Names, Trim(name));
        if (found == std::end(Names))
          throw std::runtime_error(fmt::format("SALTMERE_ABUSE: unknown kind {}", name));
        chosen[found - std::begin(Names)] = true;
      }
    }
    std::vector<std::optional<Abuse>> round;
    for (const Abuse kind : Round) {
      round.push_back(chosen[static_cast<size_t>(kind)] ? std::optional(kind) : std::nullopt);
    }
    return round;
  }

  void SendNext() {
    using enum Abuse;
    const std::optional<Abuse> turn = round[sent++ % round.size()];
    if (!turn) return;
    NetClient& net = player.net;
    switch (*turn) {
      case FarMove: net.Send(CmdMoveTo, goals[moves++ % 2]); break;
      case PrivateLine: net.Send(CmdChatPrivate, longText, "Selam"); break;
      case Autopilot: net.Send(CmdStartAutopilot, hugeSettings); break;
      case StallView: net.Send(CmdMuzayedeRequest); break;
      case Ranking: net.Send(CmdRankingRequest, static_cast<int>(sent % 8)); break;
      case Rename: net.Send(CmdChangeUsername, lookAlike); break;
      case Lottery: net.Send(CmdLotteryRequest); break;
      case Auction: net.Send(CmdAuctionRequest); break;
      case FleetView: net.Send(CmdFleetRequest); break;
      case FleetRelations: net.Send(CmdFleetRelRequest); break;
      case FleetSearch: net.Send(CmdFleetSearch, longText, ""); break;
      case Report: net.Send(CmdReport, lookAlike, 0, "Küfür", longText, "15:00"); break;
      case Buy: net.Send(CmdBuy, cart, cart); break;
      case ChatSay: net.Send(CmdChatSay, longText); break;
      case Coupon: net.Send(CmdRedeemCoupon, longText); break;
      case FleetCreate: net.Send(CmdFleetCreate, longText, "", ""); break;
      case ChatLanguage: net.Send(CmdSetChatLang, shortOfLong); break;
      case EmailChange: net.Send(CmdEmailChangeConfirm, "", shortOfLong); break;
    }
  }

  std::vector<std::optional<Abuse>> round = ChosenRound();
  std::array<Vec3, 2> goals;
  std::string lookAlike;
  std::string longText;
  // Past every limit of a rule, where the round has no room left for the longest.
  std::string shortOfLong;
  AutopilotSettings hugeSettings;
  std::vector<int> cart;
  double tokens = 0;
  double lastFrame = 0;
  int64_t sent = 0;
  int64_t moves = 0;
};

// Players of one kind, on a thread of their own: they play as idle players do until they are let loose.
template <typename Visitor>
class VisitorThread {
 public:
  // Makes the visitor of a seat, on the thread.
  using Make = std::function<std::unique_ptr<Visitor>(const GameData&, const MapData&, int seat)>;

  VisitorThread(int first, int count, Make make) {
    thread = std::jthread([this, first, count, make = std::move(make)](const std::stop_token& stop) {
      const GameData data;
      const MapData maps = MapData::Shipped();
      std::vector<std::unique_ptr<Visitor>> visitors;
      for (int seat = first; seat < first + count; ++seat) visitors.push_back(make(data, maps, seat));
      const SystemTime time;
      while (!stop.stop_requested()) {
        const double frameStart = time.Seconds();
        int sailing = 0;
        for (const auto& visitor : visitors) {
          visitor->Frame(loose);
          sailing += visitor->player.Ship() && !visitor->player.Gone();
        }
        atSea = sailing;
        SleepFor(frameStart + FrameSeconds - time.Seconds());
      }
    });
  }

  int AtSea() const { return atSea; }
  void LetLoose() { loose = true; }

 private:
  std::atomic<int> atSea = 0;
  std::atomic<bool> loose = false;
  std::jthread thread;
};

// A player who, once let loose, asks for the stall view as often as its pace allows: a hoarder never reads
// again, a reader takes each answer at once and counts it.
class Asker {
 public:
  Asker(const RealServer& server, const GameData& data, int seat, std::atomic<int>* viewsRead)
      : player(server, data, fmt::format("Kaptan{}", AccountIdOf(seat)), seat), reads(viewsRead != nullptr) {
    if (reads) player.net.OnCall(TargetMuzayedeDataRpc, [viewsRead](const JsonText&) { ++*viewsRead; });
  }

  void Frame(bool loose) {
    if (!loose || !player.Ship()) return player.Frame();
    player.clock.BeginFrame();
    Ask();
    if (reads) player.net.Receive();
    player.net.Flush();
  }

  // Asks when the pace allows; a frame later than it, so that none is dropped for coming early.
  void Ask() {
    const double now = player.clock.Time();
    if (now < nextRequest) return;
    player.net.Send(CmdMuzayedeRequest);
    nextRequest = now + StoreViewPace + FrameSeconds;
  }

  RemotePlayer player;

 private:
  bool reads;
  double nextRequest = 0;
};

// A hoarder who begins a little after the others and, near the end of the window, stops asking and reads
// again: what it then reads is all that it was sent while it did not read.
class NonReader : public Asker {
 public:
  NonReader(const RealServer& server, const GameData& data, int seat, double window, std::atomic<int>& views)
      : Asker(server, data, seat, nullptr), window(window) {
    player.net.OnCall(TargetMuzayedeDataRpc, [&views](const JsonText&) { ++views; });
  }

  void Frame(bool loose) {
    if (!loose || !player.Ship()) return player.Frame();
    if (!loosed) loosed = player.clock.RealTime();
    const double since = player.clock.RealTime() - *loosed;
    if (since < NonReaderLate || since >= window - AnswersOnTheirWay) return player.Frame();
    player.clock.BeginFrame();
    if (since < window - 2 * AnswersOnTheirWay) Ask();
    player.net.Flush();
  }

 private:
  double window;
  std::optional<double> loosed;
};

// The addresses from which players of those seats call.
std::vector<std::string> AddressesOf(int first, int count) {
  std::vector<std::string> addresses;
  for (int seat = first; seat < first + count; ++seat)
    addresses.push_back(fmt::format("127.1.{}.{}", seat / 250, seat % 250 + 1));
  return addresses;
}

int DroppedFor(const std::string& log, const std::vector<std::string>& addresses) {
  int dropped = 0;
  for (const std::string& address : addresses)
    dropped += Contains(log, fmt::format("GUVENLIK: {} gonderilenleri okumuyor", address));
  return dropped;
}

// Of all its threads, in user and in system mode.
double CpuSeconds(int pid) {
  const std::string stat = ReadFile(fmt::format("/proc/{}/stat", pid)).value();
  const std::vector<std::string> fields = Split(stat.substr(stat.rfind(')') + 2), ' ');
  return (*ParseDouble(fields[11]) + *ParseDouble(fields[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int MemoryMiB(int pid, const char* field) {
  const std::string status = ReadFile(fmt::format("/proc/{}/status", pid)).value();
  return std::stoi(status.substr(status.find(field) + std::strlen(field))) / 1024;
}
int PeakMemoryMiB(int pid) { return MemoryMiB(pid, "VmHWM:"); }
int ResidentMiB(int pid) { return MemoryMiB(pid, "VmRSS:"); }

// The server's own account of its frames since it was last asked.
std::string AskFrameTimes(RealServer& server) {
  const size_t seen = server.process.Output().size();
  server.process.SendSignal(SIGUSR1);
  // A server that is slowed down may take a while to answer.
  WaitUntil([&] { return server.process.Output().find(" kare, ms", seen) != std::string::npos; },
            LoginPatience);
  const std::string log = server.process.Output();
  const size_t start = log.rfind(": ", log.find(" kare, ms", seen)) + 2;
  return log.substr(start, log.find('\n', start) - start);
}

// What no server could go below: one bare TLS write of that size to each connection.
double BareWriteSeconds(int connections, size_t size) {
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

double P99Of(const std::string& frameTimes) {
  const size_t at = frameTimes.find("p99 ") + 4;
  return ParseDouble(frameTimes.substr(at, frameTimes.find(',', at) - at)).value_or(-1);
}

// The 99th percentile of the frames in milliseconds, without the abusers and then with them.
std::pair<double, double> MeasureAbuse(RealServer& server, const Scenario& scenario) {
  const int first = FirstAbuserSeat(scenario);
  VisitorThread<Abuser> abuse(
      first, Abusers, [&server, first](const GameData& data, const MapData& maps, int seat) {
        return std::make_unique<Abuser>(server, data, maps, seat, AccountIdOf(seat - first));
      });
  WaitUntil([&] { return abuse.AtSea() == Abusers; }, LoginPatience);
  SleepFor(SettlingSeconds);
  AskFrameTimes(server);
  const double window = std::min(AbuseWindow, MeasuredSeconds());
  SleepFor(window);
  const std::string without = AskFrameTimes(server);
  fmt::print("without abusers: {}\n", without);
  abuse.LetLoose();
  SleepFor(window);
  const std::string with = AskFrameTimes(server);
  fmt::print("with abusers:    {}\n", with);
  fmt::print("{} of {} abusers still at sea\n", abuse.AtSea(), Abusers);
  return {P99Of(without), P99Of(with)};
}

// The server's resident memory and what the kernel holds for its sockets.
int MemoryWithKernelMiB(int pid, int port) {
  return ResidentMiB(pid) + static_cast<int>(QueuedToSend(port) / MiB);
}

// Waits that long, and gives the most of the server's memory with its sockets' send queues, sampled.
int MostWithKernelMiBFor(int pid, int port, double seconds) {
  constexpr double SamplePeriod = 0.25;
  const SystemTime time;
  const double end = time.Seconds() + seconds;
  int most = MemoryWithKernelMiB(pid, port);
  while (time.Seconds() < end) {
    SleepFor(std::min(SamplePeriod, end - time.Seconds()));
    most = std::max(most, MemoryWithKernelMiB(pid, port));
  }
  return most;
}

// What became of the hoarders, the readers and the non-reader, each kind on a thread of its own.
struct Hoard {
  Hoard(RealServer& server, int first, double window)
      : hoarders(first, Hoarders,
                 [&server](const GameData& data, const MapData&, int seat) {
                   return std::make_unique<Asker>(server, data, seat, nullptr);
                 }),
        readers(first + Hoarders, HoardReaders,
                [&server, this](const GameData& data, const MapData&, int seat) {
                  return std::make_unique<Asker>(server, data, seat, &readViews);
                }),
        nonReader(first + Hoarders + HoardReaders, NonReaders,
                  [&server, this, window](const GameData& data, const MapData&, int seat) {
                    return std::make_unique<NonReader>(server, data, seat, window, unreadViews);
                  }) {}

  int AtSea() const { return hoarders.AtSea() + readers.AtSea() + nonReader.AtSea(); }
  void LetLoose() {
    hoarders.LetLoose();
    readers.LetLoose();
    nonReader.LetLoose();
  }

  std::atomic<int> readViews = 0;
  std::atomic<int> unreadViews = 0;
  VisitorThread<Asker> hoarders;
  VisitorThread<Asker> readers;
  VisitorThread<NonReader> nonReader;
};

// Whether the server's frames and memory held, and its bound dropped hoarders but neither a reader, who all
// stayed at sea, nor the non-reader: the frames without the hoarders and then with them, and how much more
// the server held with them than as they came.
bool MeasureHoard(RealServer& server, const Scenario& scenario) {
  const int pid = server.process.Pid();
  const int first = FirstAbuserSeat(scenario);
  const double window = std::min(AbuseWindow, MeasuredSeconds());
  Hoard hoard(server, first, window);
  WaitUntil([&] { return hoard.AtSea() == Visitors(scenario); }, LoginPatience);
  SleepFor(SettlingSeconds);
  AskFrameTimes(server);
  const int mostWithout = MostWithKernelMiBFor(pid, server.port, window);
  const std::string without = AskFrameTimes(server);
  fmt::print("without hoarders: {}; {} MiB at most with the kernel's\n", without, mostWithout);

  const int before = MemoryWithKernelMiB(pid, server.port);
  const size_t logSeen = server.process.Output().size();
  hoard.LetLoose();
  const int mostWith = MostWithKernelMiBFor(pid, server.port, window);
  const std::string with = AskFrameTimes(server);
  fmt::print("with hoarders:    {}; {} MiB at most with the kernel's\n", with, mostWith);

  const std::string log = server.process.Output().substr(logSeen);
  const int hoardersDropped = DroppedFor(log, AddressesOf(first, Hoarders));
  const int readersDropped = DroppedFor(log, AddressesOf(first + Hoarders, HoardReaders));
  const int nonReaderDropped = DroppedFor(log, AddressesOf(first + Hoarders + HoardReaders, NonReaders));
  const double p99Without = P99Of(without);
  const double p99With = P99Of(with);
  const double frameBound = HoardFrameFactor * p99Without + HoardFrameRoom;
  const int grew = mostWith - before;
  const int views = hoard.unreadViews;
  // A non-reader that is dropped got no views to count, and a reader that left holds nothing for the bound.
  const bool held = p99With <= frameBound && grew <= HoardBoundMiB + HoardRoomMiB && readersDropped == 0 &&
                    hoard.readers.AtSea() == HoardReaders && hoardersDropped > 0 && nonReaderDropped == 0 &&
                    views <= MostViewsUnread;
  fmt::print(
      "frames at most {:.1f} ms; memory from {} to {} MiB; the readers read {} views, {} of {} at sea; the "
      "non-reader was {}dropped; {}\n",
      frameBound, before, mostWith, hoard.readViews.load(), hoard.readers.AtSea(), HoardReaders,
      nonReaderDropped ? "" : "not ", held ? "holds" : "does not hold");
  fmt::print(
      "hoarders: p99 {:.1f} ms with them against {:.1f} ms without; memory grew {} MiB with the kernel's, bound {} "
      "MiB + {}; at a bound of {} MiB readers dropped {} of {}, hoarders {} of {}; a non-reader got {} views\n",
      p99With, p99Without, grew, HoardBoundMiB, HoardRoomMiB, HoardBoundMiB, readersDropped, HoardReaders,
      hoardersDropped, Hoarders, views);
  return held;
}

// How long a player from an address of his own took to come to sea, each time he came, in a window.
struct Logins {
  std::vector<double> seconds;
  int failed = 0;

  int Tried() const { return Count(seconds) + failed; }
  double Longest() const { return seconds.empty() ? 0 : *std::max_element(seconds.begin(), seconds.end()); }

  std::string Text() const {
    if (seconds.empty()) return fmt::format("no login of {}", failed);
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    return fmt::format("{} logins in {:.0f} to {:.0f} ms, {:.0f} ms at the median{}", sorted.size(),
                       sorted.front() * 1000, sorted.back() * 1000, sorted[sorted.size() / 2] * 1000,
                       failed ? fmt::format(", {} failed", failed) : "");
  }
};

// Logs a player in again and again for that long, each time at another seat, and so from another address:
// each login a second after the last ended, or, with a period, that long after the last began.
Logins TimeLogins(const RealServer& server, const GameData& data, int& seat, double window,
                  double period = 0) {
  Logins logins;
  const SystemTime time;
  for (const double end = time.Seconds() + window; time.Seconds() < end;) {
    const double start = time.Seconds();
    RemotePlayer player(server, data, fmt::format("Kaptan{}", AccountIdOf(seat)), seat);
    ++seat;
    WaitUntil(
        [&] {
          player.Frame();
          return player.Ship() != nullptr || player.Gone();
        },
        LoginPatience);
    if (player.Ship()) {
      logins.seconds.push_back(time.Seconds() - start);
    } else {
      ++logins.failed;
    }
    const double pause = period > 0 ? start + period - time.Seconds() : BetweenTimedLogins;
    SleepFor(std::min(pause, end - time.Seconds()));
  }
  return logins;
}

// What the crowd did and what it cost the server, sampled as the window of its logins ended.
struct CrowdTally {
  std::string frames;
  int waiting = 0;
  int64_t opened = 0;
  int64_t dropped = 0;
  int64_t failed = 0;
  int residentMiB = 0;
};

// Logins amid a crowd that has come in full and is pushed out as it comes again.
Logins LogInAmidCrowd(RealServer& server, const GameData& data, int& seat, CrowdTally& tally) {
  const StrangerCrowd crowd(server.port);
  SleepFor(std::chrono::duration<double>(StrangerCrowd::BetweenOpens).count() + SettlingSeconds);
  AskFrameTimes(server);
  const Logins logins =
      TimeLogins(server, data, seat, std::min(StrangersWindow, MeasuredSeconds()), CrowdLoginPeriod);
  tally = {.frames = AskFrameTimes(server),
           .waiting = crowd.Waiting(),
           .opened = crowd.Opened(),
           .dropped = crowd.Dropped(),
           .failed = crowd.Failed(),
           .residentMiB = ResidentMiB(server.process.Pid())};
  return logins;
}

// Whether a player got in every time amid the crowd, and tried at least once, within the longest login, while
// the p99 frame stayed within its bound of the one without strangers.
bool MeasureCrowd(RealServer& server, const GameData& data, int& seat, double p99Without) {
  const int pid = server.process.Pid();
  const int before = ResidentMiB(pid);
  CrowdTally tally;
  const Logins logins = LogInAmidCrowd(server, data, seat, tally);
  // Until the server has seen them go.
  SleepFor(SettlingSeconds);
  fmt::print("a crowd of {} addresses: {}\n", StrangerCrowd::Addresses, tally.frames);
  fmt::print("  a player: {}\n", logins.Text());
  fmt::print(
      "  the crowd began {} unfinished handshakes, of which the server closed {} and {} never connected, and {} "
      "waited at the end; the server was resident in {} MiB before it, {} MiB with it and {} MiB after it\n",
      tally.opened, tally.dropped, tally.failed, tally.waiting, before, tally.residentMiB, ResidentMiB(pid));
  const double p99With = P99Of(tally.frames);
  fmt::print("crowd: p99 {:.1f} ms with them against {:.1f} ms without; logins {} of {}, longest {:.1f} s\n",
             p99With, p99Without, logins.seconds.size(), logins.Tried(), logins.Longest());
  if (logins.Tried() == 0) {
    fmt::print("  no login was tried amid the crowd, which proves nothing\n");
    return false;
  }
  return p99With <= CrowdFrameFactor * p99Without + CrowdFrameRoom && logins.failed == 0 &&
         logins.Longest() <= CrowdLongestLogin;
}

struct StrangersOutcome {
  // The 99th percentile of the frames in milliseconds.
  double without = 0;
  double with = 0;
  bool crowdHeld = false;
};

// The frames without the strangers and then with them: the higher of their two halves, the first from one
// address, the second from sixteen; and then amid the crowd.
StrangersOutcome MeasureStrangers(RealServer& server, const Scenario& scenario) {
  const GameData data;
  int seat = scenario.players;
  const int pid = server.process.Pid();
  const double window = std::min(StrangersWindow, MeasuredSeconds());
  AskFrameTimes(server);
  const Logins quiet = TimeLogins(server, data, seat, window);
  const std::string without = AskFrameTimes(server);
  fmt::print("without strangers:        {}\n", without);
  fmt::print("  a player: {}; {} MiB at most\n", quiet.Text(), PeakMemoryMiB(pid));

  StrangersOutcome outcome{.without = P99Of(without)};
  {
    Strangers strangers(server.port, server.fingerprint);
    strangers.ComeFrom(1);
    const Logins fromOne = TimeLogins(server, data, seat, window / 2);
    const std::string withOne = AskFrameTimes(server);
    fmt::print("strangers from 1 address: {}\n", withOne);
    fmt::print("  a player: {}\n", fromOne.Text());
    strangers.ComeFrom(16);
    const Logins fromSixteen = TimeLogins(server, data, seat, window / 2);
    const std::string withSixteen = AskFrameTimes(server);
    const Strangers::Tally tally = strangers.Counted();
    strangers.ComeFrom(0);
    fmt::print("strangers from 16:        {}\n", withSixteen);
    fmt::print("  a player: {}; {} MiB at most\n", fromSixteen.Text(), PeakMemoryMiB(pid));
    fmt::print(
        "the strangers began {} handshakes, of which {} opened and {} were closed before; and {} unfinished "
        "ones, of which the server reset {} at once and closed {} later, and {} never connected\n",
        tally.dialled, tally.handshakes, tally.refused, tally.knocks, tally.reset, tally.closed,
        tally.failed);
    outcome.with = std::max(P99Of(withOne), P99Of(withSixteen));
  }
  outcome.crowdHeld = MeasureCrowd(server, data, seat, outcome.without);
  return outcome;
}

// Gives the bytes that each player was sent in a second, or nothing when some could not stay.
std::optional<double> Measure(RealServer& server, const Scenario& scenario) {
  const Crowd crowd(server, scenario);
  WaitUntil([&] { return crowd.AtSea() == scenario.players; }, LoginPatience);
  const GameData data;
  std::optional<Staller> staller;
  std::optional<Loiterers> loiterers;
  if (scenario.hostile) {
    staller.emplace(server, data, scenario.players);
    loiterers.emplace(server.port, LoiteringStrangers);
  }
  SleepFor(SettlingSeconds);
  fmt::print("logging in: {}\n", AskFrameTimes(server));
  if (scenario.hoarders) {
    const bool held = MeasureHoard(server, scenario);
    return held && crowd.AtSea() == scenario.players ? std::optional<double>(0) : std::nullopt;
  }
  if (scenario.abusive) {
    const auto [without, with] = MeasureAbuse(server, scenario);
    fmt::print("abusers: p99 {:.1f} ms with them against {:.1f} ms without\n", with, without);
    return crowd.AtSea() == scenario.players ? std::optional<double>(0) : std::nullopt;
  }
  if (scenario.strangers) {
    const StrangersOutcome outcome = MeasureStrangers(server, scenario);
    fmt::print("{} of {} players at sea\n", crowd.AtSea(), scenario.players);
    fmt::print("strangers: p99 {:.1f} ms with them against {:.1f} ms without\n", outcome.with,
               outcome.without);
    return crowd.AtSea() == scenario.players && outcome.crowdHeld ? std::optional<double>(0) : std::nullopt;
  }

  const int pid = server.process.Pid();
  const double cpuBefore = CpuSeconds(pid);
  const int64_t bytesBefore = crowd.BytesReceived();
  const double measured = MeasuredSeconds();
  SleepFor(measured);
  const double cpu = (CpuSeconds(pid) - cpuBefore) / measured;
  const double rate = static_cast<double>(crowd.BytesReceived() - bytesBefore) / measured;

  fmt::print("playing:    {}\n", AskFrameTimes(server));
  fmt::print("{} of {} players at sea, {:.1f} % of a core, {} MiB at most\n", crowd.AtSea(), scenario.players,
             cpu * 100, PeakMemoryMiB(pid));
  if (scenario.hostile) {
    fmt::print("{} of {} strangers still wait in their handshake; the player who stopped reading {}\n",
               loiterers->Open(), loiterers->Count(),
               staller->Dropped() ? "was dropped" : "is still connected");
  }
  if (crowd.AtSea() != scenario.players) return std::nullopt;
  return rate / std::max(1, scenario.players);
}

int Run(const Scenario& scenario) {
  rlimit files{};
  getrlimit(RLIMIT_NOFILE, &files);
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);

  const TempDir saves;
  WriteAccounts(saves, scenario);
  if (scenario.abusive) WriteHoard(saves, scenario);
  if (scenario.hoarders) WriteHoarders(saves, scenario);
  const SystemTime time;
  const double start = time.Seconds();
  // The hoarders are to reach the bound on unsent bytes.
  const std::vector<std::string> flags =
      scenario.hoarders ? std::vector<std::string>{"-maxUnsentMiB", std::to_string(HoardBoundMiB)}
                        : std::vector<std::string>{};
  RealServer server(saves, flags);
  fmt::print("started in {:.2f} s\n", time.Seconds() - start);

  const std::optional<double> rate = Measure(server, scenario);
  server.process.SendSignal(SIGTERM);
  if (server.process.WaitForExit(LoginPatience) != 0 || !rate) return EXIT_FAILURE;
  if (scenario.players == 0 || scenario.abusive || scenario.hoarders || scenario.strangers)
    return EXIT_SUCCESS;

  fmt::print("{:.1f} kB/s down for each player, with a TLS record in every frame\n",
             (*rate + RecordOverhead * NetPeer::SendRate) / 1000);
  std::fflush(stdout);
  // Both ends of every link live in this process, which may not have the descriptors for that.
  try {
    fmt::print("floor: {:.1f} ms for one bare TLS write to each connection\n",
               BareWriteSeconds(scenario.players, ToInt(*rate * FrameSeconds) + 1) * 1000);
  } catch (const std::runtime_error& error) {
    fmt::print("floor: not measured, a link failed: {}\n", error.what());
  }
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace saltmere

int main(int count, char** arguments) {
  const std::string_view kind = count > 2 ? arguments[2] : "";
  saltmere::Scenario scenario{.fight = kind == "fight",
                              .hostile = kind == "hostile",
                              .abusive = kind == "abusive",
                              .hoarders = kind == "hoarders",
                              .strangers = kind == "strangers"};
  if (count > 1) scenario.players = saltmere::ParseInt(arguments[1]).value_or(-1);
  const bool known =
      scenario.fight || scenario.hostile || scenario.abusive || scenario.hoarders || scenario.strangers;
  if (scenario.players < 0 || (count > 2 && !known)) {
    fmt::print(stderr, "usage: load [PLAYERS [fight|hostile|abusive|hoarders|strangers]]\n");
    return 2;
  }
  return saltmere::Run(scenario);
}
