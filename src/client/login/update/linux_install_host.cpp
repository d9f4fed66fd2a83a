#include "client/login/update/linux_install_host.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/gfx/message_box.h"

namespace saltmere {
namespace {

constexpr int ExitWaitMilliseconds = 60'000;
constexpr int SettleMilliseconds = 800;

// In a session of its own and in the program's folder, with no signal blocked, as the game holds its own.
// No shell sees the arguments.
Refusal StartDetached(const std::string& program, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), program);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, FolderOf(program).c_str());
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  const int error = posix_spawn(nullptr, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return error == 0 ? Refusal() : std::strerror(error);
}

}  // namespace

Refusal LinuxInstallHost::LaunchInstaller(const InstallJob& job) {
  const std::string copy = JoinPath(job.tmpDir, "installer");
  // The copy of an earlier update may still be running, and then cannot be written over.
  if (auto failure = RemoveFile(copy)) return failure;
  std::error_code failure;
  if (!std::filesystem::copy_file(job.exe, copy, failure)) return failure.message();
  return StartDetached(copy, job.ToArguments());
}

void LinuxInstallHost::WaitForExit(int pid) {
  pollfd game{.fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0)), .events = POLLIN};
  if (game.fd >= 0) {
    poll(&game, 1, ExitWaitMilliseconds);
    close(game.fd);
  }
  poll(nullptr, 0, SettleMilliseconds);
}

Refusal LinuxInstallHost::StartGame(const std::string& exe) { return StartDetached(exe, {}); }

void LinuxInstallHost::ShowFailure(const std::string& message) {
  Log::Error("{}", message);
  ShowErrorBox("Saltmere", message);
}

}  // namespace saltmere
