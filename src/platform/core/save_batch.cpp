#include "platform/core/save_batch.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/crypto.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr const char* CommitName = "commit.pending";

constexpr std::string_view StagedSuffix = ".tmp";

// How many times a file is staged again when something else keeps taking the staged name's place, before
// the save fails and waits for its next try.
constexpr int RestagingTries = 3;

constexpr const char* NotWritten = "yazilan dosya degil, yerine baska bir sey konmus";

// Far beyond any save: what is larger is no copy of one, and is never read.
constexpr int64_t LargestCopy = int64_t{1} << 28;

// What a commit file tells of a name that held something that is no regular file, or could not be read.
constexpr std::string_view Unread = "?";

std::string Staged(const std::string& path) { return path + std::string(StagedSuffix); }

// Whether a name that a commit file gives is one of a file within the folder, as this writer gives them: a
// commit file is read back at start, and what it names is renamed into place or removed.
bool WithinFolder(const std::string& name) {
  if (name.empty() || name.front() == '/') return false;
  return std::ranges::none_of(
      Split(name, '/'), [](const std::string& part) { return part.empty() || part == "." || part == ".."; });
}

// A control character, a NUL above all, would make a name mean one thing to WithinFolder and another to the
// system, which reads it up to its first NUL.
bool HasControl(std::string_view name) {
  return std::ranges::any_of(name, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// A name for the log, its control characters as JSON writes them.
std::string Shown(std::string_view name) {
  std::string shown;
  for (const char c : name) {
    if (HasControl({&c, 1})) {
      shown += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
    } else {
      shown += c;
    }
  }
  return shown;
}

// Whether a file's name is `pattern`'s, where a "*" stands for a whole number.
bool NameMatches(std::string_view name, std::string_view pattern) {
  const size_t star = pattern.find('*');
  if (star == std::string_view::npos) return name == pattern;
  const std::string_view before = pattern.substr(0, star);
  const std::string_view after = pattern.substr(star + 1);
  if (name.size() <= before.size() + after.size() || !name.starts_with(before) || !name.ends_with(after))
    return false;
  const std::string_view number = name.substr(before.size(), name.size() - before.size() - after.size());
  return std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; });
}

// What stands at a name, as a start tells a commit's copies apart: only a regular file is opened, never
// through a link nor past what any save reaches, and it is read as it streams, so that nothing waits.
struct Found {
  bool there = false;
  // What it is, or why it could not be read; none for a regular file read whole.
  Refusal unread;
  // Lower-case hexadecimal, of a regular file read whole.
  std::string sha256;
  // Of the file that was read.
  std::optional<FileIdentity> identity;
};

Found Look(const std::string& path) {
  Found found;
  if (!PathExists(path)) return found;
  found.there = true;
  if ((found.unread = RefuseIrregular(path))) return found;
  const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (file < 0) {
    found.unread =
        errno == ELOOP ? "duzenli dosya degil, bir baglanti" : std::generic_category().message(errno);
    return found;
  }
  struct stat status {};
  Sha256Hasher hasher;
  char buffer[1 << 16];
  if (fstat(file, &status) != 0) {
    found.unread = std::generic_category().message(errno);
  } else if (!S_ISREG(status.st_mode)) {
    found.unread = "duzenli dosya degil";
  } else if (status.st_size > LargestCopy) {
    found.unread = "hicbir kaydin varamayacagi kadar buyuk";
  } else if (!(found.identity = IdentityOfOpen(file))) {
    found.unread = std::generic_category().message(errno);
  }
  while (!found.unread) {
    const ssize_t count = read(file, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0 && errno != EINTR) found.unread = std::generic_category().message(errno);
    if (count > 0) hasher.Add({buffer, static_cast<size_t>(count)});
  }
  close(file);
  if (!found.unread) found.sha256 = ToHex(hasher.Finish());
  return found;
}

// As a commit file tells what stood at a name before it.
std::string Before(const Found& found) {
  if (!found.there) return "";
  return found.unread ? std::string(Unread) : found.sha256;
}

// Whether what stands at a name is shown to be what a commit file tells of it before the commit.
bool HoldsBefore(const Found& found, const std::string& before) {
  if (before.empty()) return !found.there;
  return before != Unread && found.sha256 == before;
}

// What stands at a commit's name that holds neither what stood there before nor what the commit binds.
std::string Unshown(const std::string& path, const Found& found, const std::string& before,
                    const std::string& digest) {
  const std::string what = found.unread  ? *found.unread
                           : found.there ? "sha256 ozeti " + found.sha256
                                         : "yerinde bir sey yok";
  const std::string was = before.empty()     ? "yoktu"
                          : before == Unread ? "bilinmiyor"
                                             : "sha256 ozeti " + before;
  return fmt::format("{}: {}; onceki {}, commit'in bagladigi sha256 ozeti {}", path, what, was, digest);
}

// The second name of a staged copy, under which it stays whole when something takes the first's place.
std::string Second(const std::string& path) { return Staged(Staged(path)); }

// A file system without links saves all the same, only without second names.
bool LinksUnsupported(int error) { return error == EPERM || error == EOPNOTSUPP || error == EMLINK; }

bool IsDigest(std::string_view text) {
  return text.size() == 64 &&
         std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A name within the folder as its folder, "" for the folder itself, and its file's name.
std::pair<std::string_view, std::string_view> SplitName(std::string_view name) {
  const size_t slash = name.rfind('/');
  return {slash == std::string_view::npos ? std::string_view() : name.substr(0, slash),
          name.substr(slash + 1)};
}

}  // namespace

std::string DescribeInTheWay(const std::map<std::string, std::string>& inTheWay) {
  std::vector<std::string> named;
  for (const auto& [path, reason] : inTheWay) named.push_back(path + ": " + reason);
  return fmt::format("kayitlarin gecici dosya yerinde kaldirilamayan {} sey var, kaldirin: {}",
                     inTheWay.size(), Join(named, "; "));
}

// Asked at every save in the frame, so by the text alone.
bool IsSavedName(const std::vector<std::string>& savedNames, std::string_view name) {
  const auto [folder, file] = SplitName(name);
  return std::ranges::any_of(savedNames, [&](const std::string& saved) {
    const auto [savedFolder, pattern] = SplitName(saved);
    return savedFolder == folder && NameMatches(file, pattern);
  });
}

struct BatchWriter::Commit {
  std::vector<std::string> replace;
  std::vector<std::string> remove;
  // Of each name that it replaces, in order, the SHA-256 digest of the content that it binds: what tells
  // that copy apart wherever it stands. A commit file of an earlier build has none.
  std::vector<std::string> sha256;
  // Of each name that it replaces and then of each that it removes, what stood there as it was written: that
  // file's digest, "" for nothing, or "?" for what was no regular file or could not be read. A name that then
  // holds what the commit binds, and did not before, has been carried out.
  std::vector<std::string> before;
  RECORD_FIELDS(replace, remove, sha256, before);
};

// Where a start finds what a commit binds.
struct BatchWriter::Survey {
  struct Move {
    std::string from;
    // The file whose digest was taken: only that file is moved.
    FileIdentity copy;
  };
  // By name, the copy of what it binds that is still to be moved into place.
  std::map<std::string, Move> moves;
  std::vector<std::string> removals;
  // By staged path, the copies found nowhere, each with what stands at its name.
  std::map<std::string, std::string> missing;
  // By path, each file that holds neither what stood there before the commit nor what it binds, or cannot be
  // read: one that cannot be shown to stand as it did.
  std::map<std::string, std::string> unshown;
  // By path, what a rename or a removal of the commit cannot replace.
  std::map<std::string, std::string> inTheWay;
  // Whether a name holds, as a change that the commit made, what it binds.
  bool changed = false;
  // A copy found nowhere, while every file is shown to stand as it did before the commit: as a crash before
  // it bound would have left them, so the commit is given up.
  bool GivenUp() const { return !missing.empty() && !changed && unshown.empty(); }
};

Refusal BatchWriter::Write(const Changes& changes) {
  bound = false;
  // Staging anything while an earlier commit file stands would put it under that commit.
  if (auto failure = held ? Finish() : replayed ? ClearPlanted() : Replay()) return failure;

  Commit commit;
  Written written;
  bool committed = false;
  Refusal failure = Stage(changes, commit, written);
  if (!failure && changes.size() == 1) {
    // One rename is all or nothing by itself. Staged again, it has a second name too.
    failure = CarryOut(changes, written);
    if (!failure) Unlink(changes, written);
  } else if (!failure) {
    failure = Bind(commit, committed);
    if (!failure) failure = CarryOut(changes, written);
    if (!failure) Unlink(changes, written);
    if (!failure) failure = Unbind();
  }
  for (const auto& [name, content] : changes) known.erase(name);
  if (!failure && changes.size() > 1) {
    for (size_t index = 0; index < commit.replace.size(); ++index)
      known[commit.replace[index]] = {written[commit.replace[index]], commit.sha256[index]};
  }
  bound = failure && committed;
  if (bound) {
    held = Held{changes, std::move(written)};
  } else if (failure) {
    // Until a commit file stands nothing is bound, and what was staged only takes the room that a full
    // disk needs back, and leaves half-written files about.
    for (const std::string& name : commit.replace) {
      (void)RemoveFile(Staged(Path(name)));
      if (written.contains(name) && IdentityAt(Second(Path(name))) == written[name])
        (void)RemoveFile(Second(Path(name)));
    }
    (void)RemoveFile(Staged(Path(CommitName)));
  }
  return failure;
}

Refusal BatchWriter::Finish() {
  if (!held) return {};
  if (auto failure = CarryOut(held->changes, held->written)) return failure;
  Unlink(held->changes, held->written);
  if (auto failure = Unbind()) return failure;
  held.reset();
  return {};
}

Refusal BatchWriter::Replay() {
  const std::string path = Path(CommitName);
  // Asked first by its name alone, which takes no descriptor while they are scarce.
  if (!PathExists(path)) {
    replayed = true;
    return {};
  }

  Commit commit;
  std::optional<std::string> read;
  if (auto failure = ReadRegularFileIfThere(path, read)) return path + ": " + *failure;
  if (!read) {
    replayed = true;
    return {};
  }
  if (auto failure = FromJson(*read, commit)) return path + ": " + *failure;
  for (const auto* names : {&commit.replace, &commit.remove}) {
    const auto control = std::ranges::find_if(*names, HasControl);
    if (control != names->end()) return path + ": denetim karakteri olan bir ad: " + Shown(*control);
    const auto outside = std::ranges::find_if_not(*names, WithinFolder);
    if (outside != names->end()) return path + ": klasorun disinda bir ad: " + *outside;
  }
  if (!DigestsFit(commit))
    return path +
           ": ozetleri adlarina uymuyor, bu sunucunun yazdigi bir commit dosyasi degil; kimin yazdigina bakin ve "
           "kaldirin: " +
           path;
  if (auto failure = CarryOutFound(commit)) return failure;
  if (auto failure = Step(RemoveFile(path))) return std::string(CommitName) + ": " + *failure;
  if (auto failure = Sync("")) return failure;
  replayed = true;
  return {};
}

BatchWriter::Pending BatchWriter::Standing() const {
  Pending pending;
  std::optional<std::string> text;
  Commit commit;
  if (ReadRegularFileIfThere(Path(CommitName), text) || (text && FromJson(*text, commit))) {
    pending.allUntold = true;
    return pending;
  }
  if (!text) return pending;
  for (const auto* names : {&commit.replace, &commit.remove}) {
    // Never carried out: the next start refuses it.
    if (!std::ranges::all_of(
            *names, [](const std::string& name) { return WithinFolder(name) && !HasControl(name); })) {
      pending.allUntold = true;
      return pending;
    }
  }
  if (!DigestsFit(commit)) {
    pending.allUntold = true;
    return pending;
  }
  if (!commit.sha256.empty()) {
    const Survey survey = Find(commit);
    // Given up, the files stay as they stand.
    if (survey.GivenUp()) return pending;
    if (!survey.missing.empty() || !survey.inTheWay.empty()) {
      // Refused, they hold whatever the operator leaves.
      pending.untold.insert(commit.replace.begin(), commit.replace.end());
      pending.untold.insert(commit.remove.begin(), commit.remove.end());
      return pending;
    }
    for (const auto& [name, move] : survey.moves) {
      std::optional<std::string> copy;
      if (ReadRegularFileIfThere(move.from, copy) || !copy) {
        pending.untold.insert(name);
      } else {
        pending.changes[name] = std::move(*copy);
      }
    }
    for (const std::string& name : survey.removals) pending.changes[name] = std::nullopt;
    return pending;
  }
  for (const std::string& name : commit.replace) {
    std::optional<std::string> staged;
    // What is no regular file there is never carried out, and must not be taken for what is staged.
    if (ReadRegularFileIfThere(Staged(Path(name)), staged)) {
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
  // Beyond a link or a mount, what stands at a staged name may be anybody's: it is named, never removed.
  bool within = true;
  const auto clear = [&](const std::string& name) {
    const std::string path = Path(name);
    bool removed = false;
    struct stat status {};
    if (!within) {
      if (lstat(path.c_str(), &status) == 0)
        strays.inTheWay[path] = "bir baglantinin ya da baska bir baglama noktasinin ardinda, silinmedi";
    } else if (auto failure = ClearStagedName(path, removed)) {
      strays.inTheWay[path] = *failure;
    } else if (removed) {
      strays.removed.push_back(path);
    }
  };
  clear(Staged(CommitName));
  for (const std::string& saved : options.savedNames) {
    const auto [folderName, fileName] = SplitName(saved);
    const std::string inside(folderName);
    within = WithinMount(inside);
    const std::string pattern = Staged(std::string(fileName));
    if (pattern.find('*') == std::string::npos) {
      clear(Staged(saved));
      clear(Staged(Staged(saved)));
      continue;
    }
    std::error_code listing;
    for (fs::directory_iterator entry(Path(inside), listing), end; !listing && entry != end;
         entry.increment(listing)) {
      const std::string file = entry->path().filename().string();
      if (NameMatches(file, pattern) || NameMatches(file, Staged(pattern)))
        clear(inside.empty() ? file : JoinPath(inside, file));
    }
  }
  std::ranges::sort(strays.removed);
  return strays;
}

// The save folder itself may be a link, as the operator's choice; within it, a link or a mount, a bind mount
// of the same file system among them, leads to files that are not the saves'. A folder that is not there
// holds nothing either way.
bool BatchWriter::WithinMount(const std::string& inside) const {
  struct Place {
    uint64_t mount = 0;
    bool isFolder = false;
  };
  const auto placeOf = [](const std::string& path, bool follow) -> std::optional<Place> {
    struct statx status {};
    if (statx(AT_FDCWD, path.c_str(), follow ? 0 : AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_MNT_ID, &status) !=
        0)
      return std::nullopt;
    const uint64_t device = uint64_t{status.stx_dev_major} << 32 | status.stx_dev_minor;
    return Place{(status.stx_mask & STATX_MNT_ID) ? status.stx_mnt_id : device, S_ISDIR(status.stx_mode)};
  };
  const std::optional<Place> top = placeOf(folder, true);
  if (!top) return true;
  std::string path = folder;
  for (const auto& part : std::filesystem::path(inside)) {
    path = JoinPath(path, part.string());
    const std::optional<Place> place = placeOf(path, false);
    if (!place) return true;
    if (!place->isFolder || place->mount != top->mount) return false;
  }
  return true;
}

Refusal BatchWriter::Stage(const Changes& changes, Commit& commit, Written& written) {
  for (const auto& [name, content] : changes) {
    // Found now, because a bound change that can never be carried out would stop all saving.
    if (IsFolder(Path(name))) return name + " is a folder";
    (content ? commit.replace : commit.remove).push_back(name);
    if (!content) continue;
    if (auto failure = CreateFolders(FolderOf(Path(name)))) return FolderOf(name) + ": " + *failure;
    // A failure names the staged path, which is what stands in the way. What a failed save of this writer
    // staged it removed itself, so what stands there now came from elsewhere.
    const std::string staged = Staged(Path(name));
    const Refusal irregular = RefuseIrregular(staged);
    bool removed = false;
    if (auto failure = ClearStagedName(staged, removed)) return Staged(name) + ": " + *failure;
    if (removed)
      Log::Warning("Saltmere: kaydin gecici dosyasinin yerindeki sey silindi ({}): {}",
                   irregular.value_or("duzenli bir dosya"), staged);
    if (auto failure = Step(WriteNewFile(Staged(Path(name)), *content, &written[name])))
      return Staged(name) + ": " + *failure;
  }
  // One change alone moves by itself, and binds no commit.
  if (changes.size() > 1) {
    for (const std::string& name : commit.replace) {
      commit.sha256.push_back(ToHex(Sha256(*changes.at(name))));
      commit.before.push_back(BeforeOf(name));
    }
    for (const std::string& name : commit.remove) commit.before.push_back(BeforeOf(name));
  }
  // Syncing after all the writing lets the file system join the work.
  for (const std::string& name : commit.replace) {
    Refusal failure = Sync(Staged(name), written[name]);
    // Where the disk itself failed, staging again would only fail again.
    if (failure && IdentityAt(Staged(Path(name))) != written[name])
      failure = Restage(name, *changes.at(name), written[name]);
    if (failure) return failure;
  }
  if (changes.size() > 1) {
    for (const std::string& name : commit.replace) {
      if (auto failure = Link(name, written[name])) return failure;
    }
  }
  return {};
}

// Before the commit binds, so that the folders' sync that comes first holds the second names too.
Refusal BatchWriter::Link(const std::string& name, const FileIdentity& written) {
  const std::string staged = Staged(Path(name));
  const std::string second = Second(Path(name));
  bool removed = false;
  if (auto failure = ClearStagedName(second, removed)) return Staged(Staged(name)) + ": " + *failure;
  if (link(staged.c_str(), second.c_str()) != 0) {
    const int error = errno;
    (void)Step({});
    if (LinksUnsupported(error)) return {};
    return Staged(Staged(name)) + ": " + std::generic_category().message(error);
  }
  (void)Step({});
  // Whatever took the staged name's place since it was written is no copy: the commit stages it again.
  if (IdentityAt(second) != written) (void)RemoveFile(second);
  return {};
}

// What this writer moved into place itself, while it stands there, it tells without reading it, which a
// flood that takes every descriptor would fail; what else stands there is read.
std::string BatchWriter::BeforeOf(const std::string& name) const {
  const auto last = known.find(name);
  if (last != known.end() && IdentityAt(Path(name)) == last->second.file) return last->second.sha256;
  return Before(Look(Path(name)));
}

// The second names are cleared only once every file has moved, so that until then each copy stands under one
// name at least. One that cannot be cleared is only a stray, which the next start removes.
void BatchWriter::Unlink(const Changes& changes, const Written& written) {
  for (const auto& [name, content] : changes) {
    const auto file = written.find(name);
    if (!content || file == written.end() || IdentityAt(Second(Path(name))) != file->second) continue;
    (void)Step(RemoveFile(Second(Path(name))));
  }
}

// What stands at the staged name is not the file written there: it has been renamed over it, or the file
// moved away. Where the second name still holds the file, that is renamed back and linked again, which
// writes nothing, as a full disk needs; otherwise the content is staged anew under the second name. Either is
// renamed over whatever stands at the staged name, the link itself and never what it leads to. A crash
// meanwhile leaves the copy whole under one of the two names, or under neither where neither held it, and the
// next start tells which by its digest, never carrying out a copy cut short. A folder there, which a rename
// cannot replace, is cleared first, and only when empty; what cannot be cleared fails the save, as a full
// disk does.
Refusal BatchWriter::Restage(const std::string& name, const std::string& content, FileIdentity& written,
                             bool told) {
  const std::string staged = Staged(Path(name));
  const std::string second = Second(Path(name));
  const bool linked = IdentityAt(second) == written;
  bool removed = false;
  if (!linked) {
    if (auto failure = ClearStagedName(second, removed)) return Staged(Staged(name)) + ": " + *failure;
  }
  const std::optional<FileIdentity> there = IdentityAt(staged);
  const Refusal irregular = RefuseIrregular(staged);
  if (there && there->type == S_IFDIR) {
    if (auto failure = ClearStagedName(staged, removed)) return Staged(name) + ": " + *failure;
  }
  FileIdentity copy = written;
  if (!linked) {
    if (auto failure = Step(WriteNewFile(second, content, &copy))) {
      // Half of it would only take the room that a full disk needs back.
      (void)RemoveFile(second);
      return Staged(name) + ": " + *failure;
    }
    if (auto failure = Sync(Staged(Staged(name)), copy)) {
      (void)RemoveFile(second);
      return failure;
    }
  }
  if (there) {
    Log::Warning("Saltmere: kaydin gecici dosyasinin yerindeki sey silindi ({}), dosya yeniden yaziliyor: {}",
                 irregular.value_or("yazilandan baska bir dosya"), staged);
  } else if (!told) {
    Log::Warning("Saltmere: kaydin gecici dosyasi yerinde yok, dosya yeniden yaziliyor: {}", staged);
  }
  if (auto failure = Step(RenameFile(second, staged))) {
    if (!linked) (void)RemoveFile(second);
    return Staged(name) + ": " + *failure;
  }
  written = copy;
  // Only the file written takes the second name again; what took the staged name meanwhile is moved by
  // nothing, as PutInPlace looks again.
  if (link(staged.c_str(), second.c_str()) == 0) {
    (void)Step({});
    if (IdentityAt(second) != written) (void)RemoveFile(second);
  }
  return {};
}

Refusal BatchWriter::Bind(const Commit& commit, bool& committed) {
  const std::string path = Path(CommitName);
  if (auto failure = SyncFolders(commit)) return failure;
  bool removed = false;
  if (auto failure = Step(ClearStagedName(Staged(path), removed)))
    return Staged(CommitName) + ": " + *failure;
  FileIdentity written;
  if (auto failure = Step(WriteNewFile(Staged(path), ToJson(commit), &written)))
    return Staged(CommitName) + ": " + *failure;
  if (auto failure = Sync(Staged(CommitName), written)) return failure;
  // Only the commit written here may bind, and only once it stands at its name.
  if (IdentityAt(Staged(path)) != written) return Staged(CommitName) + ": " + NotWritten;
  if (auto failure = Step(RenameFile(Staged(path), path))) return std::string(CommitName) + ": " + *failure;
  if (IdentityAt(path) != written) return std::string(CommitName) + ": " + NotWritten;
  committed = true;
  return Sync("");
}

// From what this writer staged, never from what the disk holds now. Every staged copy is made sure of before
// the first rename, so that a crash amid the renames leaves only copies that the next start can carry out.
Refusal BatchWriter::CarryOut(const Changes& changes, Written& written) {
  Commit commit;
  bool restaged = false;
  for (const auto& [name, content] : changes) {
    (content ? commit.replace : commit.remove).push_back(name);
    if (!content || IdentityAt(Path(name)) == written[name]) continue;
    if (IdentityAt(Staged(Path(name))) == written[name]) continue;
    if (auto failure = Restage(name, *content, written[name])) return failure;
    restaged = true;
  }
  // A copy renamed to its staged name stands there for the machine too before another file moves, which
  // may sit in another folder.
  if (restaged) {
    if (auto failure = SyncFolders(commit)) return failure;
  }
  for (const std::string& name : commit.replace) {
    if (auto failure = PutInPlace(name, *changes.at(name), written[name])) return failure;
  }
  for (const std::string& name : commit.remove) {
    if (auto failure = Step(RemoveFile(Path(name)))) return name + ": " + *failure;
  }
  return SyncFolders(commit);
}

// Only the file written is moved into place: a link there would make the file of the saves whatever it leads
// to, and a FIFO would take the file's place empty. Something that takes the staged name's place just before
// the rename is moved in the file's stead, so the file is looked at again once it has moved.
Refusal BatchWriter::PutInPlace(const std::string& name, const std::string& content, FileIdentity& written) {
  const std::string staged = Staged(Path(name));
  bool moved = false;
  for (int restaged = 0;; ++restaged) {
    // Moved already, by this try or an earlier one of this commit.
    if (IdentityAt(Path(name)) == written) return {};
    if (moved) {
      Log::Warning(
          "Saltmere: kaydin gecici dosyasinin yerine konan sey dosyanin yerine tasindi, dosya yeniden "
          "yaziliyor: {}",
          Path(name));
    }
    if (IdentityAt(staged) != written) {
      if (restaged == RestagingTries) return Staged(name) + ": " + NotWritten;
      if (auto failure = Restage(name, content, written, moved)) return failure;
    }
    if (auto failure = Step(RenameFile(staged, Path(name)))) return name + ": " + *failure;
    moved = true;
  }
}

// A commit file that a crash left is all there is to go by: nothing of what it staged is held. Each name is
// carried out only from a copy with the digest that the commit gives it, staged or under its second name; one
// whose file holds that already is done. Where a copy is found nowhere, the commit cannot be carried out
// whole: while every one of its files is shown to stand as it did before, it is given up, named, as a crash
// before it bound would leave it; otherwise nothing moves, and the start is refused, naming what an operator
// can do. A file that holds neither digest, or cannot be read, cannot be shown either way.
Refusal BatchWriter::CarryOutFound(const Commit& commit) {
  if (commit.sha256.empty()) return CarryOutUndigested(commit);
  const Survey survey = Find(commit);
  const auto named = [](const std::map<std::string, std::string>& found, bool withPath) {
    std::vector<std::string> lines;
    for (const auto& [path, what] : found) lines.push_back(withPath ? path + ": " + what : what);
    return Join(lines, "; ");
  };
  if (survey.GivenUp()) {
    Log::Warning(
        "Saltmere: yarim kalan commit birakildi, dosyalarindan hicbiri yerine konmamisti ve eskileri duruyor; "
        "kopyasi bulunamayan {} dosya: {}",
        survey.missing.size(), named(survey.missing, true));
    return {};
  }
  if (!survey.missing.empty() && !survey.unshown.empty())
    return fmt::format(
        "kayitlarin yarim kalan commit'inde kopyasi bulunamayan {} dosya var ve {} dosyanin eskisi gibi "
        "durdugu gosterilemiyor, ne onceki ne de commit'in bagladigi icerigi tasiyor; her birini bu ikisinden "
        "birine dondurun (sha256sum gosterir), okunamiyorsa okunur kilin: {}; kopyalarin yerinde baska bir "
        "sey varsa kaldirin: {}",
        survey.missing.size(), survey.unshown.size(), named(survey.unshown, false),
        named(survey.missing, true));
  if (!survey.missing.empty())
    return fmt::format(
        "kayitlarin yarim kalan commit'inde kopyasi bulunamayan {} dosya var ve oteki dosyalari yerine "
        "kondu; her birinin kopyasini gecici adina geri koyun, yerinde baska bir sey varsa kaldirin: {}",
        survey.missing.size(), named(survey.missing, true));
  if (!survey.inTheWay.empty()) return DescribeInTheWay(survey.inTheWay);
  // Between the look and the move, a test may take a copy's place.
  (void)Step({});
  for (const auto& [name, move] : survey.moves) {
    // Only the file whose digest was taken moves, and only it may stand at the name once it has.
    if (IdentityAt(move.from) != move.copy)
      return move.from +
             ": ozeti alindiktan sonra yerine baska bir sey kondu, hicbir sey tasinmadi; yeniden baslatin";
    if (auto failure = Step(RenameFile(move.from, Path(name)))) return name + ": " + *failure;
    if (IdentityAt(Path(name)) != move.copy)
      return Path(name) + ": " + "kopyanin yerine baska bir sey tasindi; yeniden baslatin";
  }
  for (const std::string& name : survey.removals) {
    if (auto failure = Step(RemoveFile(Path(name)))) return name + ": " + *failure;
  }
  if (auto failure = SyncFolders(commit)) return failure;
  // An edit made since the commit moved it, or before, is replaced by what the commit binds: the operator is
  // told.
  for (const auto& [path, what] : survey.unshown)
    Log::Warning(
        "Saltmere: yarim kalan commit, ne oncekini ne bagladigini tasiyan dosyanin yerine kopyasini koydu: {}",
        what);
  // What still holds a copy moved into place, or a file that holds its digest already, is its second name.
  for (const std::string& name : commit.replace) {
    const std::optional<FileIdentity> file = IdentityAt(Path(name));
    if (file && IdentityAt(Second(Path(name))) == file) (void)Step(RemoveFile(Second(Path(name))));
  }
  return {};
}

BatchWriter::Survey BatchWriter::Find(const Commit& commit) const {
  Survey survey;
  const auto before = [&](size_t index) {
    return index < commit.before.size() ? commit.before[index] : std::string(Unread);
  };
  for (size_t index = 0; index < commit.replace.size(); ++index) {
    const std::string& name = commit.replace[index];
    const std::string& digest = commit.sha256[index];
    const Found there = Look(Path(name));
    if (there.sha256 == digest) {
      // What held that already, unchanged by the commit, tells nothing of how far it came.
      survey.changed = survey.changed || before(index) != digest;
      continue;
    }
    if (!HoldsBefore(there, before(index)))
      survey.unshown[Path(name)] = Unshown(Path(name), there, before(index), digest);
    const std::string staged = Staged(Path(name));
    const Found copy = Look(staged);
    const Found second = copy.sha256 == digest ? Found{} : Look(Second(Path(name)));
    if (copy.sha256 == digest && copy.identity) {
      survey.moves[name] = {staged, *copy.identity};
    } else if (second.sha256 == digest && second.identity) {
      survey.moves[name] = {Second(Path(name)), *second.identity};
    } else {
      const std::string what = copy.unread  ? *copy.unread
                               : copy.there ? "baglanan kopya degil, baska bir dosya"
                                            : "yerinde bir sey yok";
      survey.missing[staged] = fmt::format("{}, kopyanin sha256 ozeti {}", what, digest);
    }
  }
  for (size_t index = 0; index < commit.remove.size(); ++index) {
    const std::string& name = commit.remove[index];
    const std::optional<FileIdentity> there = IdentityAt(Path(name));
    if (there && there->type == S_IFDIR) {
      survey.inTheWay[Path(name)] = "commit'in sildigi dosyanin yerinde bir klasor";
    } else if (there) {
      survey.removals.push_back(name);
    } else {
      survey.changed = survey.changed || !before(commit.replace.size() + index).empty();
    }
  }
  return survey;
}

// A commit file of an earlier build names its files alone.
Refusal BatchWriter::CarryOutUndigested(const Commit& commit) {
  // Anything but a regular file at a staged name stops all of the commit, which stands until it is removed,
  // so that nothing is lost and nothing moves through a link.
  std::map<std::string, std::string> inTheWay;
  for (const std::string& name : commit.replace) {
    if (auto irregular = RefuseIrregular(Staged(Path(name)))) inTheWay[Staged(Path(name))] = *irregular;
  }
  if (!inTheWay.empty()) return DescribeInTheWay(inTheWay);
  for (const std::string& name : commit.replace) {
    if (!PathExists(Staged(Path(name)))) continue;  // Done before the crash.
    if (auto failure = Step(RenameFile(Staged(Path(name)), Path(name)))) return name + ": " + *failure;
  }
  for (const std::string& name : commit.remove) {
    if (auto failure = Step(RemoveFile(Path(name)))) return name + ": " + *failure;
  }
  return SyncFolders(commit);
}

// Whatever stands at the commit file's name once its changes are carried out is cleared, as a staged name's
// stray is: the commit file itself, or what has taken its place.
Refusal BatchWriter::Unbind() {
  bool removed = false;
  if (auto failure = Step(ClearStagedName(Path(CommitName), removed)))
    return std::string(CommitName) + ": " + *failure;
  return Sync("");
}

// After the start only this writer binds: a commit file that it did not write is nobody's to carry out, and
// would stop every save that follows it.
Refusal BatchWriter::ClearPlanted() {
  const std::string path = Path(CommitName);
  // By its name alone, which takes no descriptor while they are scarce.
  if (!PathExists(path)) return {};
  const Refusal irregular = RefuseIrregular(path);
  bool removed = false;
  if (auto failure = Step(ClearStagedName(path, removed))) return std::string(CommitName) + ": " + *failure;
  if (removed)
    Log::Warning("Saltmere: kayitlarin baglamadigi bir commit dosyasi silindi ({}): {}",
                 irregular.value_or("duzenli bir dosya"), path);
  return Sync("");
}

bool BatchWriter::DigestsFit(const Commit& commit) {
  // What removes alone moves nothing that a copy could be missing from.
  if (commit.sha256.empty()) return commit.replace.empty() || commit.before.empty();
  return commit.sha256.size() == commit.replace.size() && std::ranges::all_of(commit.sha256, IsDigest) &&
         (commit.before.empty() || commit.before.size() == commit.replace.size() + commit.remove.size()) &&
         std::ranges::all_of(commit.before, [](const std::string& held) {
           return held.empty() || held == Unread || IsDigest(held);
         });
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

Refusal BatchWriter::Sync(const std::string& name, const std::optional<FileIdentity>& written) {
  if (!options.sync) return {};
  if (auto failure = SyncToDisk(name.empty() ? folder : Path(name), written))
    return (name.empty() ? folder : name) + ": " + *failure;
  return {};
}

Refusal BatchWriter::Step(Refusal outcome) const {
  if (options.betweenSteps) options.betweenSteps();
  return outcome;
}

std::string BatchWriter::Path(const std::string& name) const { return JoinPath(folder, name); }

}  // namespace saltmere
