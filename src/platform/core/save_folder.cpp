#include "platform/core/save_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/save_batch.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr mode_t LockMode = 0600;

// How many of the files that wait a failure's log line names.
constexpr size_t NamedFiles = 3;

// What stands at a folder's name and is no folder, as a link to one would be; none for a folder or nothing.
std::optional<std::string> NoFolder(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return std::nullopt;
  const bool link = S_ISLNK(status.st_mode);
  if (link && stat(path.c_str(), &status) != 0) return "klasor degil, hicbir yere varmayan bir baglanti";
  if (S_ISDIR(status.st_mode)) return std::nullopt;
  const char* kind = S_ISREG(status.st_mode)    ? "bir dosya"
                     : S_ISFIFO(status.st_mode) ? "bir FIFO"
                     : S_ISSOCK(status.st_mode) ? "bir soket"
                                                : "bir aygit";
  return link ? fmt::format("klasor degil, bir baglanti ve ardinda {}", kind)
              : fmt::format("klasor degil, {}", kind);
}

// Files that must land together.
struct Batch {
  // An empty function removes the file.
  std::map<std::string, std::function<std::string()>> files;
  std::vector<SaveFolder::Outcome> outcomes;
  std::vector<SaveFolder::Landed> landed;
  // It stands in a commit file, so that only carrying that out is left.
  bool bound = false;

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
  // Of the new saves of the pass, which their outcomes hear.
  Refusal failure;
  std::vector<SaveFolder::Landed> landed;
  // The first failure of the pass, new or tried again, the files that wait for another try after it, and
  // the first few of their names.
  Refusal passFailure;
  size_t waiting = 0;
  std::string named;
  bool retried = false;
  // How many files waited before the pass, once none waits any more.
  size_t cleared = 0;
};

// The result whose outcomes are being delivered on this thread. A full disk fails every file of a pass
// alike, so the folder tells of them all in one line, and their outcomes add none.
thread_local const Result* delivering = nullptr;

// Only the writing thread touches this.
class Writer {
 public:
  Writer(const std::string& folder, BatchWriter::Options options)
      : folder(folder), disk(folder, std::move(options)) {}

  // Carries out a commit file that a crash left, then clears away what a batch that never committed staged:
  // nothing would ever read it, and on a full disk it holds the room that saving needs. What cannot be
  // cleared from a staged name would fail every save of its file, so the folder does not open.
  Refusal Recover() {
    if (auto failure = disk.Replay()) return failure;
    const BatchWriter::Strays strays = disk.RemoveStrays();
    if (!strays.removed.empty())
      Log::Info("Saltmere: yarim kalan kayitlardan {} gecici dosya silindi: {}", strays.removed.size(),
                Join(strays.removed, ", "));
    if (strays.inTheWay.empty()) return {};
    return DescribeInTheWay(strays.inTheWay);
  }
  bool HasFailed() const { return !failed.empty(); }

  // The new batch, and when `retry` another try of those that failed before it.
  void Pass(Batch batch, bool retry, Result& result) {
    const size_t before = WaitingFiles();
    // A newer version of a file carries the goods of the failed batch that it was in, so from now on
    // the two batches can only land as one.
    std::erase_if(failed, [&](Batch& older) {
      if (!older.SharesFileWith(batch)) return false;
      batch.Absorb(std::move(older));
      return true;
    });
    if (retry) Retry(result);
    if (!batch.files.empty()) Write(std::move(batch), result);
    Describe(result);
    if (before > 0 && failed.empty()) result.cleared = before;
  }

  // Of the files that wait, after those that failed those `unsent`, which never reached the writer: those
  // whose newest content the folder's next opening would not hold, and those that only a commit file that
  // stands gives it. A file that waits to hold what it holds already loses nothing. Only while no pass runs.
  SaveFolder::Unsaved Compare(const Batch& unsent) const {
    auto files = unsent.files;
    for (const Batch& older : failed) files.insert(older.files.begin(), older.files.end());
    const BatchWriter::Pending standing = disk.Standing();
    SaveFolder::Unsaved unsaved;
    for (const auto& [name, content] : files) {
      // What cannot be read cannot be shown to hold what waits.
      if (standing.allUntold || standing.untold.contains(name)) {
        unsaved.lost.insert(name);
        continue;
      }
      const std::optional<std::string> newest = content ? std::optional(content()) : std::nullopt;
      const auto committed = standing.changes.find(name);
      std::optional<std::string> opened;
      if (committed != standing.changes.end()) {
        opened = committed->second;
      } else if (ReadRegularFileIfThere(JoinPath(folder, name), opened)) {
        // What is no regular file holds nothing that waits, and a link or a device there is never read.
        unsaved.lost.insert(name);
        continue;
      }
      if (opened != newest) {
        unsaved.lost.insert(name);
      } else if (committed != standing.changes.end()) {
        unsaved.completedOnOpening.insert(name);
      }
    }
    return unsaved;
  }

 private:
  void Write(Batch batch, Result& result) {
    result.outcomes = std::exchange(batch.outcomes, {});
    result.failure = Attempt(batch);
    if (!result.failure) return CollectLanded(batch, result);
    if (!result.passFailure) result.passFailure = result.failure;
    failed.push_back(std::move(batch));
  }

  void Retry(Result& result) {
    result.retried = true;
    std::erase_if(failed, [&](Batch& batch) {
      Refusal failure = Attempt(batch);
      if (!failure) {
        CollectLanded(batch, result);
        return true;
      }
      if (!result.passFailure) result.passFailure = std::move(failure);
      return false;
    });
  }

  void Describe(Result& result) const {
    for (const Batch& waiting : failed) {
      for (const auto& file : waiting.files) {
        if (result.waiting++ < NamedFiles)
          result.named.append(result.named.empty() ? "" : ", ").append(file.first);
      }
    }
    if (result.waiting > NamedFiles) result.named += ", ...";
  }

  size_t WaitingFiles() const {
    size_t count = 0;
    for (const Batch& batch : failed) count += batch.files.size();
    return count;
  }

  static void CollectLanded(Batch& batch, Result& result) {
    result.landed.insert(result.landed.end(), batch.landed.begin(), batch.landed.end());
  }

  Refusal Attempt(Batch& batch) {
    // Its commit may also have been carried out by the start of another batch's write.
    if (batch.bound) return disk.Finish();
    BatchWriter::Changes changes;
    for (const auto& [name, content] : batch.files)
      changes[name] = content ? std::optional(content()) : std::nullopt;
    Refusal failure = disk.Write(changes);
    batch.bound = failure && disk.Bound();
    return failure;
  }

  const std::string folder;
  BatchWriter disk;
  std::vector<Batch> failed;
};

}  // namespace

struct SaveFolder::State {
  State(const std::string& dir, BatchWriter::Options options)
      : dir(dir), savedNames(options.savedNames), writer(dir, std::move(options)) {}
  ~State() {
    if (lock >= 0) close(lock);
  }

  Refusal Lock();
  Refusal MakeFolders() const;
  void RunWriter();
  void Submit(bool retry);
  void DeliverResults();
  void Report(const Result& result);

  const std::string dir;
  const std::vector<std::string> savedNames;
  // Those saved that are not among them, each named once.
  std::set<std::string> unnamed;
  int lock = -1;
  Batch frame;
  Interval retries{RetryDelay};
  // Files that are unreadable and could not be set aside either, and those of them whose last save it
  // refused.
  std::set<std::string> untouchable;
  std::set<std::string> refused;
  // How many files waited when the log last told of a failure: a pass that fails only as the last one did
  // adds nothing to what the log says, unless it tried those files again.
  size_t toldWaiting = 0;
  bool givenUp = false;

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
  // Opened as it stands, never emptied nor through a link: the lock is only ever held, and a regular file at
  // its name may be anybody's, another server's lock among them. What is no regular file is not even opened,
  // since opening a device may act on it: no server holds it, so it is cleared as a staged name is, the link
  // itself and a folder only when empty, and what cannot be cleared keeps the folder shut, named.
  const auto inTheWay = [&](const std::string& reason) {
    return fmt::format("kilit dosyasinin yerinde baska bir sey var, kaldirin: {}: {}", path, reason);
  };
  if (auto irregular = RefuseIrregular(path)) {
    bool removed = false;
    if (auto failure = ClearStagedName(path, removed)) return inTheWay(*irregular + ": " + *failure);
    if (removed) Log::Warning("Saltmere: kilit dosyasinin yerindeki sey silindi ({}): {}", *irregular, path);
  }
  lock = open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, LockMode);
  if (lock < 0) {
    const int error = errno;
    // Something else may have taken its place since.
    if (auto irregular = RefuseIrregular(path)) return inTheWay(*irregular);
    return path + ": " + std::generic_category().message(error);
  }
  struct stat status {};
  if (fstat(lock, &status) != 0 || !S_ISREG(status.st_mode)) return inTheWay("duzenli dosya degil");
  if (flock(lock, LOCK_EX | LOCK_NB) != 0) return "baska bir sunucu kullaniyor";
  return {};
}

// A folder of the saved names that is no folder would fail every save of its files, and so every save of a
// frame that holds one: a start finds it before anybody plays. A link to a folder is one, as onto a larger
// disk. One that is missing is made.
Refusal SaveFolder::State::MakeFolders() const {
  std::set<std::string> folders;
  for (const std::string& saved : savedNames) {
    for (std::string inside = FolderOf(saved); inside != "."; inside = FolderOf(inside))
      folders.insert(inside);
  }
  std::vector<std::string> named;
  for (const std::string& inside : folders) {
    const std::string path = JoinPath(dir, inside);
    Refusal failure = NoFolder(path);
    if (!failure) failure = CreateFolders(path);
    if (failure) named.push_back(path + ": " + *failure);
  }
  if (named.empty()) return {};
  return fmt::format("kayitlarin klasorunun yerinde baska bir sey var, kaldirin: {}", Join(named, "; "));
}

void SaveFolder::State::RunWriter() {
  std::unique_lock guard(mutex);
  while (changed.wait(guard, [&] { return stopping || HasWork(); }), HasWork()) {
    Batch batch = std::exchange(waiting, {});
    const bool retry = std::exchange(retryWanted, false);
    writing = true;
    guard.unlock();

    Result result;
    writer.Pass(std::move(batch), retry, result);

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
    Report(result);
    delivering = &result;
    for (const Outcome& outcome : result.outcomes) outcome(result.failure);
    delivering = nullptr;
    for (const Landed& landed : result.landed) landed();
  }
}

void SaveFolder::State::Report(const Result& result) {
  if (result.passFailure && (result.retried || result.waiting != toldWaiting)) {
    Log::Error("Saltmere: kayit yazilamadi, bekleyen {} dosya ({}): {}; klasor {}", result.waiting,
               result.named, *result.passFailure, dir);
    toldWaiting = result.waiting;
  }
  if (result.cleared > 0) {
    Log::Info("Saltmere: bekleyen {} dosya kaydedildi.", result.cleared);
    toldWaiting = 0;
  }
}

std::unique_ptr<SaveFolder> SaveFolder::Open(const std::string& path, std::string& failure,
                                             BatchWriter::Options options) {
  auto state = std::make_unique<State>(path, std::move(options));
  Refusal refusal = state->Lock();
  if (!refusal) refusal = state->MakeFolders();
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
  if (!state->givenUp) state->Submit(true);
  {
    const std::lock_guard guard(state->mutex);
    state->stopping = true;
    state->changed.notify_all();
  }
  state->thread.join();
}

const std::string& SaveFolder::Dir() const { return state->dir; }
std::string SaveFolder::Path(std::string_view name) const { return JoinPath(state->dir, name); }

Refusal SaveFolder::LoadText(const std::string& name, uint64_t limit,
                             const std::function<Refusal(std::string_view)>& parse) {
  std::optional<std::string> text;
  Refusal failure = ReadRegularFileIfThere(Path(name), text, limit);
  if (!failure && !text) return {};
  if (!failure) failure = parse(*text);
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
    state->refused.insert(name);
    if (!outcome) return;
    const std::lock_guard guard(state->mutex);
    state->results.push_back({{std::move(outcome)}, "okunamayan eski dosya hala yerinde", {}});
    return;
  }
  // A start would leave its staged copy behind after a crash, and what stands there would fail its saves.
  if (!state->savedNames.empty() && !IsSavedName(state->savedNames, name) &&
      state->unnamed.insert(name).second)
    Log::Error("Saltmere: kayit klasoru bu dosyayi kaydettigi dosyalar arasinda bilmiyor: {}", name);
  state->untouchable.erase(name);
  state->refused.erase(name);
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

SaveFolder::Unsaved SaveFolder::GiveUp() {
  Batch unsent;
  {
    std::unique_lock guard(state->mutex);
    state->changed.wait(guard, [&] { return !state->writing; });
    unsent = std::exchange(state->waiting, {});
    state->retryWanted = false;
    state->givenUp = true;
  }
  state->DeliverResults();
  Batch newest = std::exchange(state->frame, {});
  newest.Absorb(std::move(unsent));
  // Holding the lock, no pass of the writer begins while the files are compared.
  const std::lock_guard guard(state->mutex);
  Unsaved given = state->writer.Compare(newest);
  given.lost.insert(state->refused.begin(), state->refused.end());
  return given;
}

const std::set<std::string>& SaveFolder::Refused() const { return state->refused; }

SaveFolder::Outcome LogFailure(std::string prefix, SaveFolder::Outcome next) {
  return [prefix = std::move(prefix), next = std::move(next)](const Refusal& failure) {
    if (failure && (!delivering || delivering->waiting == 0)) Log::Error("{}{}", prefix, *failure);
    if (next) next(failure);
  };
}

}  // namespace saltmere
