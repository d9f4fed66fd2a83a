// Asks the update endpoint for the newest build and, on the player's word, installs it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/login/update/install_job.h"
#include "platform/net/http.h"

namespace saltmere {

class FrameClock;
class Installation;

struct UpdateSettings {
  static constexpr int Port = 8080;

  static std::string BaseAt(std::string_view serverAddress);

  int buildNumber = 0;
  bool development = false;
  // Tried first, if it is an https:// address.
  std::string updateUrl;
  // Ends in "/". The manifest and the changed files always come from here.
  std::string defaultBase;
  // In PEM. Without one nothing is ever installed.
  std::string publicKey;
  // Trusted in place of the system's roots.
  std::string caFile;

  // Null where the game cannot install a build by itself.
  InstallHost* host = nullptr;
  std::string exe;
  std::string tmpDir;
};

// What the player is shown of a check or an installation.
struct UpdateState {
  void Say(std::string text, bool isError = false) {
    Status = std::move(text);
    StatusIsError = isError;
  }

  // -1 until a check has succeeded.
  int RemoteVersion = -1;
  bool Busy = false;
  bool Downloading = false;
  float Progress = 0;
  std::string Status;
  bool StatusIsError = false;
  // The installer has been started, and waits for the game to end.
  bool quitNow = false;
};

class GameUpdater {
 public:
  GameUpdater(const FrameClock& clock, UpdateSettings settings);
  ~GameUpdater();

  // Neither does anything while the updater is busy. A silent check speaks only of a newer build.
  void CheckOnly(bool silent) { Check(silent ? Purpose::Silent : Purpose::Report); }
  void CheckAndUpdate() { Check(Purpose::Install); }
  void Update();

  const UpdateState& State() const { return state; }
  int BuildNumber() const { return settings.buildNumber; }
  bool UpdateAvailable() const { return settings.buildNumber < state.RemoteVersion; }
  bool Supported() const { return settings.host != nullptr; }

 private:
  enum class Purpose { Silent, Report, Install };

  void Check(Purpose why);
  void AskBase(size_t index);
  bool ReadVersionText(const std::string& base, std::string_view text);
  void EndCheck(bool found);
  void Install();

  const FrameClock& clock;
  UpdateSettings settings;
  std::vector<std::string> bases;
  UpdateState state;
  Purpose purpose = Purpose::Silent;
  std::string chosenBase;
  std::string remoteZip;

  HttpClient http;
  std::unique_ptr<HttpTransfer> request;
  std::unique_ptr<Installation> installation;
};

}  // namespace saltmere
