#include "platform/core/save_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/save_batch.h"

namespace saltmere {
namespace {

// How many of the files that wait a failure's log line names.
constexpr size_t NamedFiles = 3;

// Files that must land together.
struct Batch {
  // An empty function removes the file.
  std::map<std::string, std::function<std::string()>> files;
  std::vector<SaveFolder::Outcome> outcomes;
  std::vector<SaveFolder::Landed> landed;

  bool SharesFileWith(const Batch& other) const {
    return std::any_of(files.begin(), files.end(),
                       [&](const auto& file) { return other.files.contains(file.first); });
  }

  void Absorb(Batch&& older) {
    files.merge(older.files);
    outcomes.insert(outcomes.begin(), older.outcomes.begin(), older.outcomes.end());
    landed.insert(landed.begin(), older.landed.begin(), older.landed.end());
  }
};

struct Result {
  std::vector<SaveFolder::Outcome> outcomes;
  Refusal failure;
  std::vector<SaveFolder::Landed> landed;
  // Files that wait for another try once this one failed, and the first few of their names.
  size_t waiting = 0;
  std::string named;
};

// The result whose outcomes are being delivered on this thread. A full disk fails every file of a pass
// alike, so the folder tells of them all in one line, and their outcomes add none.
thread_local const Result* delivering = nullptr;

// Only the writing thread touches this.
class Writer {
 public:
  Writer(const std::string& folder, bool sync) : disk(folder, {.sync = sync}) {}

  Refusal Recover() { return disk.Replay(); }
  bool HasFailed() const { return !failed.empty(); }

  void Write(Batch batch, Result& result) {
    // A newer version of a file carries the goods of the failed batch that it was in, so from now on
    // the two batches can only land as one.
    std::erase_if(failed, [&](Batch& older) {
      if (!older.SharesFileWith(batch)) return false;
      batch.Absorb(std::move(older));
      return true;
    });
    result.outcomes = std::exchange(batch.outcomes, {});
    result.failure = Attempt(batch);
    if (result.failure) {
      failed.push_back(std::move(batch));
      for (const Batch& waiting : failed) {
        for (const auto& file : waiting.files) {
          if (result.waiting++ < NamedFiles)
            result.named.append(result.named.empty() ? "" : ", ").append(file.first);
        }
      }
      if (result.waiting > NamedFiles) result.named += ", ...";
    } else {
      CollectLanded(batch, result);
    }
  }

  void Retry(Result& result) {
    size_t saved = 0;
    std::erase_if(failed, [&](Batch& batch) {
      if (Attempt(batch)) return false;
      saved += batch.files.size();
      CollectLanded(batch, result);
      return true;
    });
    if (saved > 0) Log::Info("Saltmere: bekleyen {} dosya kaydedildi.", saved);
  }

 private:
  static void CollectLanded(Batch& batch, Result& result) {
    result.landed.insert(result.landed.end(), batch.landed.begin(), batch.landed.end());
  }

  Refusal Attempt(const Batch& batch) {
    BatchWriter::Changes changes;
    for (const auto& [name, content] : batch.files)
      changes[name] = content ? std::optional(content()) : std::nullopt;
    return disk.Write(changes);
  }

  BatchWriter disk;
  std::vector<Batch> failed;
};

}  // namespace

struct SaveFolder::State {
  State(const std::string& dir, bool sync) : dir(dir), writer(dir, sync) {}
  ~State() {
    if (lock >= 0) close(lock);
  }

  Refusal Lock();
  void RunWriter();
  void Submit(bool retry);
  void DeliverResults();

  const std::string dir;
  int lock = -1;
  Batch frame;
  Interval retries{RetryDelay};
  // Files that are unreadable and could not be set aside either.
  std::set<std::string> untouchable;

  Writer writer;
  std::thread thread;

  std::mutex mutex;  // Guards all below.
  std::condition_variable changed;
  // Frames that wait for the writer join, so a slow disk costs fewer writes instead of a longer queue.
  Batch waiting;
  std::vector<Result> results;
  bool retryWanted = false;
  bool writing = false;
  bool hasFailed = false;
  bool stopping = false;

  bool HasWork() const { return !waiting.files.empty() || retryWanted; }
};

Refusal SaveFolder::State::Lock() {
  const std::string path = JoinPath(dir, "server.lock");
  if (auto failure = CreateFolders(dir)) return failure;
  if (auto failure = WriteFile(path, "")) return failure;
  lock = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (flock(lock, LOCK_EX | LOCK_NB) != 0) return "baska bir sunucu kullaniyor";
  return {};
}

void SaveFolder::State::RunWriter() {
  std::unique_lock guard(mutex);
  while (changed.wait(guard, [&] { return stopping || HasWork(); }), HasWork()) {
    Batch batch = std::exchange(waiting, {});
    const bool retry = std::exchange(retryWanted, false);
    writing = true;
    guard.unlock();

    Result result;
    if (!batch.files.empty()) writer.Write(std::move(batch), result);
    if (retry) writer.Retry(result);

    guard.lock();
    results.push_back(std::move(result));
    hasFailed = writer.HasFailed();
    writing = false;
    changed.notify_all();
  }
}

void SaveFolder::State::Submit(bool retry) {
  const std::lock_guard guard(mutex);
  if (!frame.files.empty()) {
    frame.Absorb(std::move(waiting));
    waiting = std::exchange(frame, {});
  } else if (!frame.outcomes.empty()) {
    results.push_back({std::exchange(frame.outcomes, {}), {}, {}});
  }
  retryWanted |= retry && hasFailed;
  if (HasWork()) changed.notify_all();
}

void SaveFolder::State::DeliverResults() {
  std::vector<Result> arrived;
  {
    const std::lock_guard guard(mutex);
    arrived.swap(results);
  }
  for (const Result& result : arrived) {
    if (result.failure && result.waiting > 0) {
      Log::Error("Saltmere: kayit yazilamadi, bekleyen {} dosya ({}): {}", result.waiting, result.named,
                 *result.failure);
    }
    delivering = &result;
    for (const Outcome& outcome : result.outcomes) outcome(result.failure);
    delivering = nullptr;
    for (const Landed& landed : result.landed) landed();
  }
}

std::unique_ptr<SaveFolder> SaveFolder::Open(const std::string& path, std::string& failure, bool sync) {
  auto state = std::make_unique<State>(path, sync);
  Refusal refusal = state->Lock();
  if (!refusal) refusal = state->writer.Recover();
  if (refusal) {
    failure = *refusal;
    return nullptr;
  }
  state->thread = std::thread(&State::RunWriter, state.get());
  return std::unique_ptr<SaveFolder>(new SaveFolder(std::move(state)));
}

SaveFolder::SaveFolder(std::unique_ptr<State> state) : state(std::move(state)) {}

SaveFolder::~SaveFolder() {
  // No outcome is delivered any more: whoever waited for one may be gone.
  state->Submit(true);
  {
    const std::lock_guard guard(state->mutex);
    state->stopping = true;
    state->changed.notify_all();
  }
  state->thread.join();
}

const std::string& SaveFolder::Dir() const { return state->dir; }
std::string SaveFolder::Path(std::string_view name) const { return JoinPath(state->dir, name); }

Refusal SaveFolder::LoadText(const std::string& name, const std::function<Refusal(std::string_view)>& parse) {
  if (!PathExists(Path(name))) return {};
  std::string text;
  Refusal failure = ReadFile(Path(name), text);
  if (!failure) failure = parse(text);
  if (failure) SetAside(name);
  return failure;
}

void SaveFolder::SetAside(const std::string& name) {
  std::string kept = Path(name) + ".bad-" + FormatDate(SystemTime().UtcNow(), "yyyyMMdd-HHmmss");
  while (PathExists(kept)) kept += '+';
  if (auto failure = RenameFile(Path(name), kept)) {
    Log::Error("Saltmere: dosya kenara alinamadi, uzerine yazilmayacak {}: {}", Path(name), *failure);
    state->untouchable.insert(name);
  } else {
    Log::Warning("Saltmere: dosya kenara alindi: {}", kept);
  }
}

void SaveFolder::Write(const std::string& name, std::function<std::string()> content, Outcome outcome,
                       Landed landed) {
  if (state->untouchable.contains(name) && PathExists(Path(name))) {
    if (!outcome) return;
    const std::lock_guard guard(state->mutex);
    state->results.push_back({{std::move(outcome)}, "okunamayan eski dosya hala yerinde", {}});
    return;
  }
  state->untouchable.erase(name);
  state->frame.files[name] = std::move(content);
  if (outcome) state->frame.outcomes.push_back(std::move(outcome));
  if (landed) state->frame.landed.push_back(std::move(landed));
}

void SaveFolder::Remove(const std::string& name, Outcome outcome) { Write(name, {}, std::move(outcome)); }

void SaveFolder::AfterSaves(Outcome outcome) { state->frame.outcomes.push_back(std::move(outcome)); }

void SaveFolder::EndFrame(double now) {
  state->DeliverResults();
  state->Submit(state->retries.Due(now));
}

void SaveFolder::Settle() {
  std::unique_lock guard(state->mutex);
  state->changed.wait(guard, [&] { return !state->writing && !state->HasWork(); });
}

bool SaveFolder::Drain() {
  do {
    state->Submit(true);
    Settle();
    state->DeliverResults();
  } while (!state->frame.files.empty());
  const std::lock_guard guard(state->mutex);
  return !state->hasFailed;
}

SaveFolder::Outcome LogFailure(std::string prefix, SaveFolder::Outcome next) {
  return [prefix = std::move(prefix), next = std::move(next)](const Refusal& failure) {
    if (failure && (!delivering || delivering->waiting == 0)) Log::Error("{}{}", prefix, *failure);
    if (next) next(failure);
  };
}

}  // namespace saltmere
