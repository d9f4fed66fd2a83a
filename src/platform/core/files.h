// Whole files and folders. Paths are plain strings, and a failure is the system's own words for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/refusal.h"

namespace saltmere {

std::string JoinPath(std::string_view folder, std::string_view name);
std::string FolderOf(std::string_view path);

// Also true of a folder, and of a file that cannot be read.
bool PathExists(const std::string& path);
bool IsFolder(const std::string& path);
// In UTC; none for a missing file.
std::optional<Ticks> LastWriteTime(const std::string& path);
// The names of a folder's files that end in the suffix, sorted; none for a missing folder.
std::vector<std::string> ListFiles(const std::string& folder, std::string_view suffix);
// The same, folders among them.
std::vector<std::string> ListEntries(const std::string& folder, std::string_view suffix);
[[nodiscard]] Refusal CreateFolders(const std::string& path);

// Of any file read whole, and so of the shipped ones, whose largest is a picture of 3 MB: a FIFO or a device
// that never ends, or a file that grows while it is read, is refused past it.
inline constexpr uint64_t MaxReadBytes = uint64_t{256} << 20;
// Of a save file that names no bound of its own. The stores that grow with the players, as the auctions and
// the fleets, keep a few hundred bytes for each, and a server has some thousands: this is the room of a
// hundred times as many.
inline constexpr uint64_t MaxSaveBytes = uint64_t{256} << 20;

[[nodiscard]] Refusal ReadFile(const std::string& path, std::string& content);
// None also for a file that is there but cannot be read.
std::optional<std::string> ReadFile(const std::string& path);
// A file that the program saved itself: what stands there and is not a regular file is refused as
// RefuseIrregular does, and never read, so that a link is not followed and a FIFO never waits for a writer;
// so is a file of more than `limit` bytes, which no save of its kind reaches. None for a file that is not
// there; any other failure is returned, as one that tells nothing of the file.
[[nodiscard]] Refusal ReadRegularFileIfThere(const std::string& path, std::optional<std::string>& content,
                                             uint64_t limit = MaxSaveBytes);
// The same for a file that the operator writes, which may be a link to one kept elsewhere: it is followed, to
// a regular file alone. A link that leads nowhere is named, and never taken for a missing file.
[[nodiscard]] Refusal ReadOperatorFileIfThere(const std::string& path, std::optional<std::string>& content,
                                              uint64_t limit);
// Refuses, naming what it is, whatever stands at the path and is not a regular file: a link, which it never
// follows, a folder, a FIFO, a socket or a device. Nothing there passes.
[[nodiscard]] Refusal RefuseIrregular(const std::string& path);

// Which file stands at a name, whatever names it has had: a file renamed over another's name is told apart,
// and so is one that took the number of a file removed, by its type and by when it was made, where the file
// system tells that.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  uint32_t type = 0;
  int64_t bornNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};
// Of what stands at the path, a link itself and never what it leads to; none where nothing does.
std::optional<FileIdentity> IdentityAt(const std::string& path);
// Of the file that a descriptor has open.
std::optional<FileIdentity> IdentityOfOpen(int descriptor);

// What these create, only its owner can read. None waits: a FIFO at the path that nobody reads fails them.
// They write into a regular file alone and follow no link: what else stands at the path is refused, named as
// RefuseIrregular names it, and nothing is written through it.
[[nodiscard]] Refusal WriteFile(const std::string& path, std::string_view content);
[[nodiscard]] Refusal AppendToFile(const std::string& path, std::string_view content);
// To a file that is the operator's own: through a link too, and into a FIFO that somebody reads.
[[nodiscard]] Refusal AppendToOperatorFile(const std::string& path, std::string_view content);
// Fails where anything stands at the path already, a link included, which it never writes through. Tells
// `written`, when given, which file it wrote, for a later check that the name still holds it.
[[nodiscard]] Refusal WriteNewFile(const std::string& path, std::string_view content,
                                   FileIdentity* written = nullptr);
// Copies a regular file into a new one as WriteNewFile writes it, gives that `mode` and waits for it to be on
// the disk. Each failure names its path.
[[nodiscard]] Refusal CopyToNewFile(const std::string& from, const std::string& to, uint32_t mode);
// Clears what stands at a staged name, so that nothing left there keeps a write from the disk: a file, or a
// link itself and never what it leads to, and a folder only when it is empty, since what a folder holds is
// nobody's to remove here. Says whether it removed something. A WriteNewFile after it writes through nothing
// that comes to stand there in between: it fails instead.
[[nodiscard]] Refusal ClearStagedName(const std::string& path, bool& removed);
// Waits for the disk, and leaves the old content or the new whenever the process dies. Its staged copy,
// NAME.tmp, is cleared as a staged name is and written as a new file, never through a link.
[[nodiscard]] Refusal ReplaceFile(const std::string& path, std::string_view content);

[[nodiscard]] Refusal RenameFile(const std::string& from, const std::string& to);
// A file that is not there counts as removed.
[[nodiscard]] Refusal RemoveFile(const std::string& path);
// Waits until a regular file's content, or a folder's list of names, is on the disk, and never for anything
// else: what stands there otherwise is refused unopened, as RefuseIrregular does, so that a FIFO renamed
// over a file between its write and its sync never holds the writer. A link is followed to a folder alone,
// as a save folder may be one. Given `expected`, anything but that file at the path is refused.
[[nodiscard]] Refusal SyncToDisk(const std::string& path, const std::optional<FileIdentity>& expected = {});

std::string ProgramPath();
// The game's own folder among the user's data.
std::string UserDataFolder();

// The path of a file shipped with the program: AssetPath("UI/coin.png").
std::string AssetPath(std::string_view name);
// Says where it looked when no `assets/` folder stands beside the program nor in any folder above it; none
// when one does.
[[nodiscard]] Refusal RefuseWithoutAssets();
// Whether the program is a build in the source tree, which is started by the `run` script beside its
// assets, rather than the game of a player's folder or an installed server.
bool InSourceTree();

}  // namespace saltmere
