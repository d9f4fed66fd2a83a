// Players who spend every command that the flood guard lets through on what costs the server most, for
// load.cpp's `abusive` mode, on a server with many accounts and stalls.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/autopilot/protocol.h"
#include "game/host/server_guard.h"
#include "game/progress/protocol.h"
#include "game/social/fleet_protocol.h"
#include "game/social/protocol.h"
#include "game/trade/protocol.h"
#include "load/common.h"
#include "platform/core/random.h"

namespace saltmere {

// Accounts that never log in, for the ranking to sort.
constexpr int HoardedAccounts = 20'000;
constexpr int LongestWireString = 65'534;
// The longest lists that are still stepped over: a longer one refuses its command unread.
constexpr size_t LongestNpcList = WireCut::ListRoom * AutopilotSettings::MaxListRead;
constexpr size_t LongCartLists = WireCut::ListRoom * MaxCartList;
// Abusers sail here, where the costliest search of the shipped maps lies between two corners.
constexpr int AbuseMap = 3;

inline Vec3 NearCorner(const MapData& maps, Random& random, int map, float east, float north) {
  const Vec3 corner = MapData::Get(map).center + Vec3(east, 0, north) * (0.45f * MapSize);
  return maps.OpenWaterNear(random, map, corner, 1);
}

// The abusers, and a crowd of players who are only in the files, with a stall each for some of them.
inline void WriteHoard(const TempDir& saves, const Scenario& scenario) {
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

// The 99th percentile of the frames in milliseconds, without the abusers and then with them.
inline std::pair<double, double> MeasureAbuse(RealServer& server, const Scenario& scenario) {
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

}  // namespace saltmere
