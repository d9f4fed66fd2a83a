// Updating on a Linux desktop: the installer is a copy of the game's own program in the working folder.
#pragma once

#include "client/login/update/install_job.h"

namespace saltmere {

class LinuxInstallHost final : public InstallHost {
 public:
  Refusal LaunchInstaller(const InstallJob& job) override;
  void WaitForExit(int pid) override;
  Refusal StartGame(const std::string& exe) override;
  void ShowFailure(const std::string& message) override;
};

}  // namespace saltmere
