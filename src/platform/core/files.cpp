#include "platform/core/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <fmt/ranges.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace saltmere {
namespace {

namespace fs = std::filesystem;

constexpr mode_t OwnerOnly = 0600;

std::string LastError() { return std::generic_category().message(errno); }

class OpenFile {
 public:
  OpenFile(const std::string& path, int flags)
      : descriptor(open(path.c_str(), flags | O_CLOEXEC, OwnerOnly)) {}
  OpenFile(const OpenFile&) = delete;
  ~OpenFile() {
    if (descriptor >= 0) close(descriptor);
  }

  const int descriptor;
};

constexpr int64_t NanosecondsPerSecond = 1'000'000'000;

// Of a descriptor, with `path` empty, or of a path, never through a link.
std::optional<FileIdentity> IdentityOf(int descriptor, const char* path) {
  struct statx status {};
  const int flags = *path ? AT_SYMLINK_NOFOLLOW : AT_EMPTY_PATH;
  if (statx(descriptor, path, flags, STATX_TYPE | STATX_INO | STATX_BTIME, &status) != 0) return std::nullopt;
  return FileIdentity{
      .device = uint64_t{status.stx_dev_major} << 32 | status.stx_dev_minor,
      .inode = status.stx_ino,
      .type = static_cast<uint32_t>(status.stx_mode & S_IFMT),
      .bornNanoseconds = (status.stx_mask & STATX_BTIME)
                             ? status.stx_btime.tv_sec * NanosecondsPerSecond + status.stx_btime.tv_nsec
                             : 0};
}

// What a file's type makes of it where a regular file is wanted; none for a regular file.
const char* IrregularKind(mode_t mode) {
  if (S_ISREG(mode)) return nullptr;
  if (S_ISLNK(mode)) return "duzenli dosya degil, bir baglanti";
  if (S_ISDIR(mode)) return "duzenli dosya degil, bir klasor";
  if (S_ISFIFO(mode)) return "duzenli dosya degil, bir FIFO";
  if (S_ISSOCK(mode)) return "duzenli dosya degil, bir soket";
  return "duzenli dosya degil, bir aygit";
}

Refusal WriteAll(int descriptor, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = write(descriptor, content.data(), content.size());
    if (written < 0 && errno != EINTR) return LastError();
    if (written > 0) content.remove_prefix(written);
  }
  return {};
}

// Never waiting: a FIFO at the path that nobody reads, or whose reader is full, fails the write at once.
// Given `regularOnly`, it follows no link and writes only into a regular file: what else stands there is
// named.
Refusal Write(const std::string& path, int mode, std::string_view content, FileIdentity* identity = nullptr,
              bool regularOnly = true) {
  const OpenFile file(path,
                      O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | mode | (regularOnly ? O_NOFOLLOW : 0));
  if (file.descriptor < 0) return errno == ELOOP && regularOnly ? IrregularKind(S_IFLNK) : LastError();
  if (regularOnly) {
    struct stat status {};
    if (fstat(file.descriptor, &status) != 0) return LastError();
    if (const char* irregular = IrregularKind(status.st_mode)) return irregular;
  }
  const std::optional<FileIdentity> made = identity ? IdentityOf(file.descriptor, "") : std::nullopt;
  if (identity && !made) return LastError();
  if (Refusal failure = WriteAll(file.descriptor, content)) return failure;
  // Only a file written whole is told: a part of one must never pass for it.
  if (identity) *identity = *made;
  return {};
}

constexpr const char* DanglingLink = "bir baglanti, gosterdigi yerde dosya yok";

std::string TooLarge(uint64_t limit) {
  return fmt::format("dosya cok buyuk, en fazla {} bayt okunur", limit);
}

// How a file is read whole: given `regularOnly`, it follows no link and reads only a regular file, and what
// stands there otherwise is named, never read; given `followedRegular`, it may follow a link, but to a
// regular file alone. Either way it reads no more than `limit` bytes: a file that holds more, or grows past
// it while read, is refused.
struct ReadRules {
  uint64_t limit = MaxReadBytes;
  bool regularOnly = false;
  bool followedRegular = false;
};

// Sets `missing` where nothing stands at the path.
Refusal ReadInto(const std::string& path, std::string& content, const ReadRules& rules, bool& missing) {
  missing = false;
  const bool checked = rules.regularOnly || rules.followedRegular;
  const OpenFile file(
      path, O_RDONLY | O_NONBLOCK | (checked ? O_NOCTTY : 0) | (rules.regularOnly ? O_NOFOLLOW : 0));
  if (file.descriptor < 0) {
    missing = errno == ENOENT;
    if (rules.regularOnly && errno == ELOOP) return IrregularKind(S_IFLNK);
    return LastError();
  }
  struct stat status {};
  if (fstat(file.descriptor, &status) != 0) return LastError();
  if (checked) {
    if (const char* irregular = IrregularKind(status.st_mode)) return irregular;
  }
  // What the file system says it holds is only a first guess: /proc says nothing, and a file may grow.
  if (S_ISREG(status.st_mode) && static_cast<uint64_t>(status.st_size) > rules.limit)
    return TooLarge(rules.limit);
  content.clear();
  char buffer[1 << 16];
  while (const ssize_t count = read(file.descriptor, buffer, sizeof buffer)) {
    if (count < 0 && errno != EINTR) return LastError();
    if (count < 0) continue;
    if (content.size() + count > rules.limit) {
      content.clear();
      return TooLarge(rules.limit);
    }
    content.append(buffer, count);
  }
  return {};
}

// What is no regular file is told by its name first, so that no device is opened; the open then follows no
// link, or only to a regular file, and checks the file again, in case another took its place.
Refusal ReadIfThere(const std::string& path, std::optional<std::string>& content, const ReadRules& rules) {
  content.reset();
  struct stat status {};
  const int found = rules.regularOnly ? lstat(path.c_str(), &status) : stat(path.c_str(), &status);
  if (found != 0) {
    // A link that leads nowhere is no missing file, and is named.
    if (errno == ENOENT && rules.followedRegular && lstat(path.c_str(), &status) == 0) return DanglingLink;
    if (errno == ENOENT) return {};
  } else if (const char* irregular = IrregularKind(status.st_mode)) {
    return irregular;
  }
  std::string text;
  bool missing = false;
  Refusal failure = ReadInto(path, text, rules, missing);
  if (failure) return missing ? Refusal() : failure;
  content = std::move(text);
  return {};
}

std::vector<std::string> ListNames(const std::string& folder, std::string_view suffix, bool folders) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
    std::string name = entry->path().filename();
    if (name.ends_with(suffix) && (folders || !entry->is_directory(error))) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Where the shipped files may be: beside the program in a packaged game, and further up from a build folder.
std::vector<std::string> AssetFolderCandidates() {
  std::vector<std::string> candidates;
  fs::path folder = FolderOf(ProgramPath());
  for (; folder.has_relative_path(); folder = folder.parent_path()) candidates.push_back(folder / "assets");
  candidates.push_back(folder / "assets");
  return candidates;
}

// The first candidate that is a folder; the one beside the program where none is.
std::string FindAssetFolder() {
  const std::vector<std::string> candidates = AssetFolderCandidates();
  const auto found = std::ranges::find_if(candidates, [](const std::string& path) { return IsFolder(path); });
  return found != candidates.end() ? *found : candidates.front();
}

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
  return std::string(folder).append(folder.empty() || folder.ends_with('/') ? "" : "/").append(name);
}

std::string FolderOf(std::string_view path) {
  const fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? "." : folder;
}

bool PathExists(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

std::optional<Ticks> LastWriteTime(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return UnixEpochTicks + status.st_mtim.tv_sec * TicksPerSecond + status.st_mtim.tv_nsec / 100;
}

std::vector<std::string> ListFiles(const std::string& folder, std::string_view suffix) {
  return ListNames(folder, suffix, false);
}
std::vector<std::string> ListEntries(const std::string& folder, std::string_view suffix) {
  return ListNames(folder, suffix, true);
}

Refusal CreateFolders(const std::string& path) {
  std::error_code error;
  fs::create_directories(path, error);
  return error ? Refusal(error.message()) : std::nullopt;
}

Refusal ReadFile(const std::string& path, std::string& content) {
  bool missing = false;
  return ReadInto(path, content, {}, missing);
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::string content;
  if (ReadFile(path, content)) return std::nullopt;
  return content;
}

Refusal ReadRegularFileIfThere(const std::string& path, std::optional<std::string>& content, uint64_t limit) {
  return ReadIfThere(path, content, {.limit = limit, .regularOnly = true});
}
Refusal ReadOperatorFileIfThere(const std::string& path, std::optional<std::string>& content,
                                uint64_t limit) {
  return ReadIfThere(path, content, {.limit = limit, .followedRegular = true});
}

Refusal RefuseIrregular(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return errno == ENOENT ? Refusal{} : Refusal{LastError()};
  if (const char* irregular = IrregularKind(status.st_mode)) return irregular;
  return {};
}

Refusal WriteFile(const std::string& path, std::string_view content) { return Write(path, O_TRUNC, content); }
Refusal AppendToFile(const std::string& path, std::string_view content) {
  return Write(path, O_APPEND, content);
}
Refusal AppendToOperatorFile(const std::string& path, std::string_view content) {
  return Write(path, O_APPEND, content, nullptr, false);
}
Refusal WriteNewFile(const std::string& path, std::string_view content, FileIdentity* written) {
  return Write(path, O_EXCL, content, written);
}

Refusal CopyToNewFile(const std::string& from, const std::string& to, uint32_t mode) {
  const OpenFile source(from, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  struct stat status {};
  if (source.descriptor < 0 || fstat(source.descriptor, &status) != 0) return from + ": " + LastError();
  if (const char* irregular = IrregularKind(status.st_mode)) return from + ": " + irregular;
  const OpenFile copy(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY);
  if (copy.descriptor < 0) return to + ": " + LastError();
  // On the descriptor, and so on the new file alone, whatever comes to stand at its name meanwhile.
  if (fchmod(copy.descriptor, mode) != 0) return to + ": " + LastError();
  char buffer[1 << 16];
  while (const ssize_t count = read(source.descriptor, buffer, sizeof buffer)) {
    if (count < 0 && errno != EINTR) return from + ": " + LastError();
    if (count < 0) continue;
    if (Refusal failure = WriteAll(copy.descriptor, std::string_view(buffer, count)))
      return to + ": " + *failure;
  }
  if (fsync(copy.descriptor) != 0) return to + ": " + LastError();
  return {};
}

std::optional<FileIdentity> IdentityAt(const std::string& path) {
  if (path.empty()) return std::nullopt;
  return IdentityOf(AT_FDCWD, path.c_str());
}

std::optional<FileIdentity> IdentityOfOpen(int descriptor) { return IdentityOf(descriptor, ""); }

Refusal ClearStagedName(const std::string& path, bool& removed) {
  removed = false;
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return errno == ENOENT ? Refusal{} : Refusal{LastError()};
  if ((S_ISDIR(status.st_mode) ? rmdir(path.c_str()) : unlink(path.c_str())) == 0) {
    removed = true;
  } else if (errno != ENOENT) {
    return LastError();
  }
  return {};
}

// The staged copy is its own: whatever stands at its name is cleared, the link itself and never what it leads
// to, and the copy is written as a new file, checked again before it is synced.
Refusal ReplaceFile(const std::string& path, std::string_view content) {
  const std::string temporary = path + ".tmp";
  bool removed = false;
  FileIdentity written;
  Refusal failure = ClearStagedName(temporary, removed);
  if (failure) return temporary + ": " + *failure;
  failure = WriteNewFile(temporary, content, &written);
  if (!failure) failure = SyncToDisk(temporary, written);
  if (!failure) failure = RenameFile(temporary, path);
  if (!failure) return SyncToDisk(FolderOf(path));
  // A half-written file would only take the room that a full disk needs back.
  (void)RemoveFile(temporary);
  return failure;
}

Refusal RenameFile(const std::string& from, const std::string& to) {
  if (rename(from.c_str(), to.c_str()) != 0) return LastError();
  return {};
}

Refusal RemoveFile(const std::string& path) {
  if (unlink(path.c_str()) != 0 && errno != ENOENT) return LastError();
  return {};
}

// Told by its name first, so that no FIFO or device is opened; the open then never waits, follows a link only
// to a folder, and is checked again, in case another took the name in between.
Refusal SyncToDisk(const std::string& path, const std::optional<FileIdentity>& expected) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return LastError();
  int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW;
  if (S_ISLNK(status.st_mode)) {
    if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return IrregularKind(S_IFLNK);
    flags = O_RDONLY | O_NONBLOCK | O_DIRECTORY;
  } else if (!S_ISDIR(status.st_mode)) {
    if (const char* irregular = IrregularKind(status.st_mode)) return irregular;
  }
  const OpenFile file(path, flags);
  if (file.descriptor < 0) return errno == ELOOP ? Refusal(IrregularKind(S_IFLNK)) : Refusal(LastError());
  if (fstat(file.descriptor, &status) != 0) return LastError();
  if (!S_ISDIR(status.st_mode)) {
    if (const char* irregular = IrregularKind(status.st_mode)) return irregular;
  }
  if (expected && IdentityOf(file.descriptor, "") != *expected)
    return "yazilan dosya degil, yerine baska bir sey konmus";
  if (fsync(file.descriptor) != 0) return LastError();
  return {};
}

std::string ProgramPath() {
  std::error_code error;
  return fs::read_symlink("/proc/self/exe", error);
}

std::string UserDataFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return JoinPath(data, "Saltmere");
  const char* home = std::getenv("HOME");
  return JoinPath(home && *home ? home : ".", ".local/share/Saltmere");
}

std::string AssetPath(std::string_view name) {
  static const std::string folder = FindAssetFolder();
  return JoinPath(folder, name);
}

Refusal RefuseWithoutAssets() {
  if (IsFolder(AssetPath(""))) return {};
  return fmt::format(
      "oyunun dosyalari yok, assets klasoru bulunamadi (arandi: {}); program assets klasoruyle "
      "birlikte kopyalanmali",
      fmt::join(AssetFolderCandidates(), ", "));
}

bool InSourceTree() { return PathExists(AssetPath("../run")); }

}  // namespace saltmere
