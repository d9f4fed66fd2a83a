// The ranking of 10,000 accounts. Rebuilding it may take 10 ms, so that it fits in a frame with room to
// spare.
#include <benchmark/benchmark.h>

#include "fresh_world.h"
#include "game/progress/progress_services.h"
#include "platform/core/format.h"
#include "platform/core/random.h"

namespace saltmere {
namespace {

constexpr int Accounts = 10'000;

void WriteAccounts(const SaveFolder& saves) {
  Random random(1);
  if (auto failure = CreateFolders(saves.Path("accounts"))) throw std::runtime_error(*failure);
  for (int id = AccountStore::AdminId + 1; id <= AccountStore::AdminId + Accounts; ++id) {
    const PlayerAccount account{.id = id,
                                .username = fmt::format("KaptanKorsa{}", id),
                                .elitePoints = random.Range(0, 2'000'000),
                                .statNpcKills = random.Range(0, 5000),
                                .achievementPoints = random.Range(0, 500),
                                .xp = random.Range(0, 5'000'000)};
    const std::string path = saves.Path(fmt::format("accounts/{}.json", id));
    if (auto failure = WriteFile(path, ToJson(account))) throw std::runtime_error(*failure);
  }
}

void Recompute(benchmark::State& state) {
  FreshWorld world(WriteAccounts);
  RankingStore& ranking = world.Server().ProgressRules().ranking;
  while (state.KeepRunning()) ranking.Recompute();
  state.counters["ranked"] = Count(ranking.Sorted());
}
BENCHMARK(Recompute)->Iterations(100)->Unit(benchmark::kMillisecond);

// What each player who has the tab open asks for every three seconds.
void ViewOfKills(benchmark::State& state) {
  FreshWorld world(WriteAccounts);
  RankingStore& ranking = world.Server().ProgressRules().ranking;
  ranking.Recompute();
  while (state.KeepRunning()) benchmark::DoNotOptimize(ranking.ViewFor(Accounts, RankingStore::StatBase));
}
BENCHMARK(ViewOfKills)->Iterations(100)->Unit(benchmark::kMillisecond);

// The first answer of each category after a rebuild, which puts the category in order.
void FirstViewOfEachCategory(benchmark::State& state) {
  FreshWorld world(WriteAccounts);
  RankingStore& ranking = world.Server().ProgressRules().ranking;
  while (state.KeepRunning()) {
    state.PauseTiming();
    ranking.Recompute();
    state.ResumeTiming();
    for (int category = 0; category < Count(RankCategories); ++category)
      benchmark::DoNotOptimize(ranking.ViewFor(Accounts / 2, category));
  }
}
BENCHMARK(FirstViewOfEachCategory)->Iterations(50)->Unit(benchmark::kMillisecond);

// What ten players who flood the ranking send in their first burst: 600 answers in one frame.
void BurstOfAnswers(benchmark::State& state) {
  FreshWorld world(WriteAccounts);
  RankingStore& ranking = world.Server().ProgressRules().ranking;
  ranking.Recompute();
  for (int category = 0; category < Count(RankCategories); ++category) ranking.ViewFor(Accounts, category);
  while (state.KeepRunning()) {
    for (int answer = 0; answer < 600; ++answer)
      benchmark::DoNotOptimize(ranking.ViewFor(Accounts - answer, answer % Count(RankCategories)));
  }
}
BENCHMARK(BurstOfAnswers)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace saltmere
