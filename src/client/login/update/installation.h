// One attempt to fetch a newer build: the changed files if that works, otherwise the full package.
#pragma once

#include <functional>
#include <future>

#include "client/login/update/game_updater.h"
#include "client/login/update/manifest.h"
#include "platform/core/scheduler.h"

namespace saltmere {

// Each step starts a transfer, a background task or a wait, and names the step that follows it. The state
// is busy until the attempt fails, and stays so once the installer has been started.
class Installation {
 public:
  Installation(const FrameClock& clock, HttpClient& http, const UpdateSettings& settings, UpdateState& state,
               std::string packageUrl);

  void Update();

 private:
  using Entries = std::vector<Manifest::Entry>;
  using Step = void (Installation::*)();

  void FetchManifest(Step next);
  void TakeManifest(const std::string& text, const std::string& signature);

  void DeltaUpdate();
  void BeginDeltaDownload();
  void DownloadNextFile();
  void ShowDeltaProgress();
  void VerifyDelta();
  void InstallDelta();
  std::string RemovalList() const;
  std::string FileUrl(const std::string& rel) const;

  void FallBackToPackage();
  void AskPackageSize();
  void DownloadPackage();
  void ShowPackageProgress();
  void OnPackageAnswer(const HttpResponse& answer);
  void InstallPackage();

  void Fetch(HttpRequest request, HttpClient::Completion done, Step progress = nullptr);
  // Leaves in `needed` those of the entries that the folder does not hold.
  void FindLacking(std::string dir, Entries entries, Step next);
  std::string Versioned(std::string_view path) const;
  void LaunchSoon(InstallJob::Kind kind, std::string status);
  void Fail(std::string status);

  HttpClient& http;
  const UpdateSettings& settings;
  UpdateState& state;
  std::string packageUrl;
  InstallJob job;

  // Both empty unless the manifest is verified.
  Manifest manifest;
  std::string manifestText;

  Entries needed;
  int fileCount = 0;
  int filesDone = 0;
  // In bytes: of the whole download, and what was on the disk when the running transfer began.
  int64_t total = 0;
  int64_t have = 0;
  int fails = 0;

  Scheduler waits;
  std::unique_ptr<HttpTransfer> transfer;
  Step showProgress = nullptr;
  std::future<Entries> task;
  Step afterTask = nullptr;
};

}  // namespace saltmere
