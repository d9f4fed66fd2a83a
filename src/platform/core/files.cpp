#include "platform/core/files.h"

#include <fcntl.h>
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

// Never waiting: a FIFO at the path that nobody reads, or whose reader is full, fails the write at once.
Refusal Write(const std::string& path, int mode, std::string_view content, FileIdentity* identity = nullptr) {
  const OpenFile file(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | mode);
  if (file.descriptor < 0) return LastError();
  const std::optional<FileIdentity> made = identity ? IdentityOf(file.descriptor, "") : std::nullopt;
  if (identity && !made) return LastError();
  while (!content.empty()) {
    const ssize_t written = write(file.descriptor, content.data(), content.size());
    if (written < 0 && errno != EINTR) return LastError();
    if (written > 0) content.remove_prefix(written);
  }
  // Only a file written whole is told: a part of one must never pass for it.
  if (identity) *identity = *made;
  return {};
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

// 0, or the errno of the failure. Given `irregular`, it follows no link and reads only a regular file, and
// what stands there otherwise leaves `*irregular` saying what it is.
int ReadInto(const std::string& path, std::string& content, const char** irregular = nullptr) {
  const OpenFile file(path, O_RDONLY | O_NONBLOCK | (irregular ? O_NOFOLLOW | O_NOCTTY : 0));
  if (file.descriptor < 0) {
    if (irregular && errno == ELOOP) *irregular = IrregularKind(S_IFLNK);
    return errno;
  }
  if (irregular) {
    struct stat status {};
    if (fstat(file.descriptor, &status) != 0) return errno;
    if ((*irregular = IrregularKind(status.st_mode))) return EINVAL;
  }
  content.clear();
  char buffer[1 << 16];
  while (const ssize_t count = read(file.descriptor, buffer, sizeof buffer)) {
    if (count < 0 && errno != EINTR) return errno;
    if (count > 0) content.append(buffer, count);
  }
  return 0;
}

// What is no regular file is told by its name alone, so that no device is opened; the open then follows no
// link and checks the file again, in case another took its place.
Refusal ReadIfThere(const std::string& path, std::optional<std::string>& content, bool regularOnly) {
  content.reset();
  if (regularOnly) {
    if (auto irregular = RefuseIrregular(path)) return irregular;
  }
  content.emplace();
  const char* irregular = nullptr;
  const int error = ReadInto(path, *content, regularOnly ? &irregular : nullptr);
  if (error == 0) return {};
  content.reset();
  if (irregular) return irregular;
  if (error == ENOENT) return {};
  return std::generic_category().message(error);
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

// Beside the program in a packaged game, and further up from a build folder.
std::string FindAssetFolder() {
  const std::string home = FolderOf(ProgramPath());
  for (fs::path folder = home; folder.has_relative_path(); folder = folder.parent_path()) {
    if (IsFolder(folder / "assets")) return folder / "assets";
  }
  return JoinPath(home, "assets");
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
  if (const int error = ReadInto(path, content)) return std::generic_category().message(error);
  return {};
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::string content;
  if (ReadInto(path, content) != 0) return std::nullopt;
  return content;
}

Refusal ReadFileIfThere(const std::string& path, std::optional<std::string>& content) {
  return ReadIfThere(path, content, false);
}
Refusal ReadRegularFileIfThere(const std::string& path, std::optional<std::string>& content) {
  return ReadIfThere(path, content, true);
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
Refusal WriteNewFile(const std::string& path, std::string_view content, FileIdentity* written) {
  return Write(path, O_EXCL, content, written);
}

std::optional<FileIdentity> IdentityAt(const std::string& path) {
  if (path.empty()) return std::nullopt;
  return IdentityOf(AT_FDCWD, path.c_str());
}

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

bool InSourceTree() { return PathExists(AssetPath("../run")); }

}  // namespace saltmere
