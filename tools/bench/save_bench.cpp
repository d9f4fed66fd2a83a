// What a save of several files costs the writing thread: a donation's account and fleets' file, the same with
// a fleets' file of some MB, as a large server's stores grow to, and a periodic save of fifty players'
// accounts with them, synced as a server syncs them or not at all.
#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <stdlib.h>

#include <filesystem>

#include "game/account/player_account.h"
#include "game/ship/account_binding.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/save_batch.h"

namespace saltmere {
namespace {

// Beside the program, on the disk that holds the build rather than in a memory file system.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = JoinPath(FolderOf(ProgramPath()), "bench-saves-XXXXXX");
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no folder for the saves");
    path = pattern;
  }
  BenchFolder(const BenchFolder&) = delete;
  ~BenchFolder() { std::filesystem::remove_all(path); }

  std::string path;
};

BatchWriter::Changes Batch(int accounts, int storeKiB) {
  BatchWriter::Changes changes;
  for (int id = 1; id <= accounts; ++id) {
    PlayerAccount account{.id = id, .username = fmt::format("Kaptan{}", id)};
    EnsureHoldings(account);
    account.logbook.assign(40, "Filo hazinesine bagis: 1.000 altin");
    changes[fmt::format("accounts/{}.json", id)] = ToJson(account, JsonStyle::Indented);
  }
  changes["fleets.json"] = std::string(static_cast<size_t>(storeKiB) << 10, 'f');
  return changes;
}

void WriteBatch(benchmark::State& state) {
  const BenchFolder folder;
  BatchWriter writer(folder.path, {.sync = state.range(2) != 0});
  if (auto failure = CreateFolders(JoinPath(folder.path, "accounts"))) state.SkipWithError(failure->c_str());
  const BatchWriter::Changes changes =
      Batch(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int64_t bytes = 0;
  for (const auto& [name, content] : changes) bytes += static_cast<int64_t>(content->size());
  for (auto _ : state) {
    if (auto failure = writer.Write(changes)) state.SkipWithError(failure->c_str());
  }
  state.counters["files"] = static_cast<double>(changes.size());
  state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(WriteBatch)
    ->ArgNames({"accounts", "storeKiB", "sync"})
    ->Args({1, 8, 1})
    ->Args({1, 8, 0})
    ->Args({1, 8192, 1})
    ->Args({1, 8192, 0})
    ->Args({50, 8, 1})
    ->Args({50, 8, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace saltmere
