#include "platform/core/save_batch.h"

#include <filesystem>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/json.h"

namespace saltmere {
namespace {

constexpr const char* CommitName = "commit.pending";

constexpr std::string_view StagedSuffix = ".tmp";

std::string Staged(const std::string& path) { return path + std::string(StagedSuffix); }

}  // namespace

struct BatchWriter::Commit {
  std::vector<std::string> replace;
  std::vector<std::string> remove;
  RECORD_FIELDS(replace, remove);
};

Refusal BatchWriter::Write(const Changes& changes) {
  bound = false;
  // Staging anything while an earlier commit file stands would put it under that commit.
  if (auto failure = Replay()) return failure;

  Commit commit;
  Refusal failure = Stage(changes, commit);
  if (!failure && changes.size() == 1) {
    // One rename is all or nothing by itself.
    failure = CarryOut(commit);
  } else if (!failure) {
    failure = Bind(commit);
    if (!failure) failure = Replay();
  }
  // A commit file that stands now is this one's, since the one before it was carried out above.
  bound = failure && PathExists(Path(CommitName));
  // Until a commit file stands nothing is bound, and what was staged only takes the room that a full
  // disk needs back, and leaves half-written files about.
  if (failure && !bound) {
    for (const std::string& name : commit.replace) (void)RemoveFile(Staged(Path(name)));
    (void)RemoveFile(Staged(Path(CommitName)));
  }
  return failure;
}

Refusal BatchWriter::Replay() {
  const std::string path = Path(CommitName);
  if (!PathExists(path)) return {};

  std::string text;
  Commit commit;
  if (auto failure = ReadFile(path, text)) return path + ": " + *failure;
  if (auto failure = FromJson(text, commit)) return path + ": " + *failure;
  if (auto failure = CarryOut(commit)) return failure;
  if (auto failure = Step(RemoveFile(path))) return std::string(CommitName) + ": " + *failure;
  return Sync("");
}

BatchWriter::Pending BatchWriter::Standing() const {
  Pending pending;
  std::optional<std::string> text;
  Commit commit;
  if (ReadFileIfThere(Path(CommitName), text) || (text && FromJson(*text, commit))) {
    pending.allUntold = true;
    return pending;
  }
  if (!text) return pending;
  for (const std::string& name : commit.replace) {
    std::optional<std::string> staged;
    if (ReadFileIfThere(Staged(Path(name)), staged)) {
      pending.untold.insert(name);
    } else if (staged) {
      pending.changes[name] = std::move(*staged);
    }
    // One that is no longer staged was carried out already.
  }
  for (const std::string& name : commit.remove) pending.changes[name] = std::nullopt;
  return pending;
}

BatchWriter::Strays BatchWriter::RemoveStrays() const {
  namespace fs = std::filesystem;
  Strays strays;
  // Whatever it names is still to be carried out.
  if (PathExists(Path(CommitName))) return strays;
  std::error_code walking;
  // A link is left as it is, and never followed out of the folder.
  for (fs::recursive_directory_iterator entry(folder, walking), end; !walking && entry != end;
       entry.increment(walking)) {
    const fs::path& path = entry->path();
    if (options.othersFolders.contains(path.lexically_relative(folder).string())) {
      entry.disable_recursion_pending();
      continue;
    }
    std::error_code ignored;
    if (!path.filename().string().ends_with(StagedSuffix) || entry->is_symlink(ignored) ||
        !entry->is_regular_file(ignored))
      continue;
    std::error_code removing;
    if (!fs::remove(path, removing)) {
      // None is no failure: it went by another way meanwhile.
      if (removing) strays.unremoved[path.string()] = removing.message();
      continue;
    }
    ++strays.removed;
    const fs::path inside = path.parent_path().lexically_relative(folder);
    strays.folders.insert(inside == "." ? "" : inside.string());
  }
  return strays;
}

Refusal BatchWriter::Stage(const Changes& changes, Commit& commit) {
  for (const auto& [name, content] : changes) {
    // Found now, because a bound change that can never be carried out would stop all saving.
    if (IsFolder(Path(name))) return name + " is a folder";
    (content ? commit.replace : commit.remove).push_back(name);
    if (!content) continue;
    if (auto failure = CreateFolders(FolderOf(Path(name)))) return FolderOf(name) + ": " + *failure;
    if (auto failure = Step(WriteFile(Staged(Path(name)), *content))) return name + ": " + *failure;
  }
  // Syncing after all the writing lets the file system join the work.
  for (const std::string& name : commit.replace) {
    if (auto failure = Sync(Staged(name))) return failure;
  }
  return {};
}

Refusal BatchWriter::Bind(const Commit& commit) {
  const std::string path = Path(CommitName);
  if (auto failure = SyncFolders(commit)) return failure;
  if (auto failure = Step(WriteFile(Staged(path), ToJson(commit))))
    return std::string(CommitName) + ": " + *failure;
  if (auto failure = Sync(Staged(CommitName))) return failure;
  if (auto failure = Step(RenameFile(Staged(path), path))) return std::string(CommitName) + ": " + *failure;
  return Sync("");
}

Refusal BatchWriter::CarryOut(const Commit& commit) {
  for (const std::string& name : commit.replace) {
    if (!PathExists(Staged(Path(name)))) continue;  // Done before the crash.
    if (auto failure = Step(RenameFile(Staged(Path(name)), Path(name)))) return name + ": " + *failure;
  }
  for (const std::string& name : commit.remove) {
    if (auto failure = Step(RemoveFile(Path(name)))) return name + ": " + *failure;
  }
  return SyncFolders(commit);
}

Refusal BatchWriter::SyncFolders(const Commit& commit) {
  std::set<std::string> folders;
  for (const auto* names : {&commit.replace, &commit.remove}) {
    for (const std::string& name : *names) {
      const std::string inside = FolderOf(name);
      folders.insert(inside == "." ? "" : inside);
    }
  }
  for (const std::string& name : folders) {
    if (!IsFolder(name.empty() ? folder : Path(name))) continue;
    if (auto failure = Sync(name)) return failure;
  }
  return {};
}

Refusal BatchWriter::Sync(const std::string& name) {
  if (!options.sync) return {};
  if (auto failure = SyncToDisk(name.empty() ? folder : Path(name)))
    return (name.empty() ? folder : name) + ": " + *failure;
  return {};
}

Refusal BatchWriter::Step(Refusal outcome) const {
  if (options.betweenSteps) options.betweenSteps();
  return outcome;
}

std::string BatchWriter::Path(const std::string& name) const { return JoinPath(folder, name); }

}  // namespace saltmere
