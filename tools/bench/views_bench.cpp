// What the costliest views and commands cost a frame: the stalls with 3,000 of them, the staff's list of
// 20,000 accounts, and the autopilot's start with a list of 130,000 names, of which the reader keeps only
// what the rule can use, as of a buyer's list of 260,000.
#include <benchmark/benchmark.h>

#include "fresh_world.h"
#include "game/account/account_store.h"
#include "game/admin/player_rows.h"
#include "game/autopilot/protocol.h"
#include "game/ship/ships.h"
#include "game/trade/protocol.h"
#include "game/trade/trade_services.h"
#include "platform/core/format.h"
#include "support/game/many_stalls.h"

namespace saltmere {
namespace {

constexpr int Stalls = 3000;
constexpr int Askers = 10;

void WriteStalls(const SaveFolder& saves) {
  const MuzayedeStore::State stalls = ManyStalls(Stalls);
  if (auto failure = WriteFile(saves.Path("muzayede.json"), ToJson(stalls)))
    throw std::runtime_error(*failure);
}

// One serialisation of every stall, as a copy is made.
void StallCopy(benchmark::State& state) {
  FreshWorld world(WriteStalls);
  const MuzayedeStore& stalls = world.Server().TradeRules().muzayede;
  size_t bytes = 0;
  while (state.KeepRunning()) bytes = ToJson(stalls.ViewFor(0)).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(StallCopy)->Iterations(50)->Unit(benchmark::kMillisecond);

// A second of frames in which ten players each ask once, in frames of their own.
void StallAskersForASecond(benchmark::State& state) {
  FreshWorld world(WriteStalls);
  const MuzayedeStore& stalls = world.Server().TradeRules().muzayede;
  const int framesPerSecond = static_cast<int>(1 / FreshWorld::FrameSeconds);
  const int madeBefore = stalls.SharedViewsMade();
  while (state.KeepRunning()) {
    for (int frame = 0; frame < framesPerSecond; ++frame) {
      world.Frame();
      if (frame % (framesPerSecond / Askers) == 0) benchmark::DoNotOptimize(stalls.ViewTextFor(5000 + frame));
    }
  }
  state.counters["copies_a_second"] =
      static_cast<double>(stalls.SharedViewsMade() - madeBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(StallAskersForASecond)->Iterations(10)->Unit(benchmark::kMillisecond);

// The answers of the frame in which ten players ask at once: five who lead a stall, and five who neither lead
// nor own one, whose answer is the same text. Each frame is a new moment, whose time left is written afresh.
void StallAnswersOfAFrame(benchmark::State& state) {
  FreshWorld world(WriteStalls);
  const MuzayedeStore& stalls = world.Server().TradeRules().muzayede;
  const int madeBefore = stalls.SharedViewsMade();
  size_t bytes = 0;
  while (state.KeepRunning()) {
    state.PauseTiming();
    world.Frame();
    state.ResumeTiming();
    for (int asker = 0; asker < Askers; ++asker) {
      bytes = stalls.ViewTextFor(asker % 2 == 0 ? 5001 + asker : 0).size();
      benchmark::DoNotOptimize(bytes);
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["copies"] = stalls.SharedViewsMade() - madeBefore;
}
BENCHMARK(StallAnswersOfAFrame)->Iterations(30)->Unit(benchmark::kMillisecond);

void WriteAccounts(const SaveFolder& saves) {
  if (auto failure = CreateFolders(saves.Path("accounts"))) throw std::runtime_error(*failure);
  for (int id = AccountStore::AdminId + 1; id <= AccountStore::AdminId + 20'000; ++id) {
    const PlayerAccount account{.id = id, .username = fmt::format("KaptanKorsa{}", id)};
    const std::string path = saves.Path(fmt::format("accounts/{}.json", id));
    if (auto failure = WriteFile(path, ToJson(account))) throw std::runtime_error(*failure);
  }
}

// The rows of every account, as one copy of the staff's list is made.
void PlayerListCopy(benchmark::State& state) {
  FreshWorld world(WriteAccounts);
  const ServerContext& server = world.Server().Context();
  size_t bytes = 0;
  while (state.KeepRunning()) {
    PlayerRowList list;
    for (const PlayerAccount* account : server.accounts.All()) {
      const ShipCombat* ship = server.ships.LiveShip(account->id);
      list.items.push_back({account->id, account->username, ship != nullptr, account->isAdmin, false});
    }
    bytes = ToJson(list).size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(PlayerListCopy)->Iterations(50)->Unit(benchmark::kMillisecond);

// One CmdStartAutopilot of about 260 KB, the longest that a player may send, read under its row's bounds.
void AutopilotStartRead(benchmark::State& state) {
  AutopilotSettings settings = AutopilotSettings::Default();
  settings.npcList.assign(130'000, "");
  std::string bytes;
  WireWriter(bytes).Write(settings);
  size_t kept = 0;
  while (state.KeepRunning()) {
    WireReader in(bytes);
    in.Cut(CmdStartAutopilot.bounds.Cut());
    ReadArguments<AutopilotSettings>(in, [&](const AutopilotSettings& read) { kept = read.npcList.size(); });
  }
  state.counters["kept"] = static_cast<double>(kept);
  state.counters["kB"] = static_cast<double>(bytes.size()) / 1000;
}
BENCHMARK(AutopilotStartRead)->Iterations(200)->Unit(benchmark::kMicrosecond);

// A CmdBuy of the longest message that a player may send, with a list of 260,000 numbers.
void BuyRead(benchmark::State& state) {
  std::string bytes;
  WireWriter(bytes).WriteAll(std::vector<int>(260'000, 1), std::vector<int>(10, 1));
  size_t kept = 0;
  while (state.KeepRunning()) {
    WireReader in(bytes);
    in.Cut(CmdBuy.bounds.Cut());
    ReadArguments<std::vector<int>, std::vector<int>>(
        in, [&](const std::vector<int>& items, const std::vector<int>&) { kept = items.size(); });
  }
  state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BuyRead)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace saltmere
