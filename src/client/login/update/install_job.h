// What the game hands to the installer, which puts a downloaded build in place once the game has ended.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/files.h"

namespace saltmere {

struct InstallJob {
  // The first argument of a program that is to be the installer.
  static constexpr std::string_view Flag = "-install";

  enum class Kind { Delta, Package };

  Kind kind = Kind::Delta;
  // The working folder, which only this user can enter.
  std::string tmpDir;
  // The running build's program; its folder is the game folder.
  std::string exe;
  // The game's process; 0 when there is none to wait for.
  int pid = 0;

  std::string GameDir() const { return FolderOf(exe); }
  std::string DeltaDir() const { return JoinPath(tmpDir, "delta"); }
  std::string UnpackedDir() const { return JoinPath(tmpDir, "files"); }
  std::string PackageFile() const { return JoinPath(tmpDir, "package.zip"); }
  std::string RemoveListFile() const { return JoinPath(tmpDir, "remove.txt"); }
  std::string LogFile() const { return JoinPath(tmpDir, "update_log.txt"); }
  // The verified manifest of the new build.
  std::string ManifestFile() const;

  // Beginning with the flag.
  std::vector<std::string> ToArguments() const;
  static std::optional<InstallJob> FromArguments(const std::vector<std::string>& arguments);
};

// What an update needs of the machine.
class InstallHost {
 public:
  virtual ~InstallHost() = default;

  // Starts an installer that outlives the game.
  virtual Refusal LaunchInstaller(const InstallJob& job) = 0;

  // The installer's side.
  virtual void WaitForExit(int pid) = 0;
  virtual Refusal StartGame(const std::string& exe) = 0;
  virtual void ShowFailure(const std::string& message) = 0;
};

// Empties the folder, or creates it.
[[nodiscard]] Refusal RenewFolder(const std::string& path);

// Installs the job and starts the new build; or reports why not, and starts the old one.
bool RunInstaller(const InstallJob& job, InstallHost& host);

}  // namespace saltmere
