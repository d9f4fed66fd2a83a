#include "client/login/update/installation.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr double SmallRequestTimeout = 15;
constexpr double RetryDelay = 2;
constexpr int MaxFailsWithoutProgress = 7;
// Long enough to read that the game is about to close.
constexpr double LaunchDelay = 0.8;
constexpr int64_t Megabyte = 1'048'576;
constexpr int RangeNotSatisfiable = 416;

float Fraction(int64_t part, int64_t whole) { return Clamp01(static_cast<float>(part) / whole); }

}  // namespace

Installation::Installation(const FrameClock& clock, HttpClient& http, const UpdateSettings& settings,
                           UpdateState& state, std::string packageUrl)
    : http(http),
      settings(settings),
      state(state),
      packageUrl(std::move(packageUrl)),
      job{.tmpDir = settings.tmpDir, .exe = settings.exe, .pid = getpid()},
      waits(clock) {
  state.Busy = state.Downloading = true;
  state.Progress = 0;
  if (const Refusal failure = CreateFolders(job.tmpDir)) {
    Fail("Güncelleme hazırlanamadı: " + *failure);
    return;
  }
  // What lies here is installed without another check, so nobody else may write to it.
  chmod(job.tmpDir.c_str(), S_IRWXU);
  FetchManifest(&Installation::DeltaUpdate);
}

void Installation::Update() {
  waits.Tick();
  if (showProgress && !transfer->Done()) (this->*showProgress)();
  if (task.valid() && task.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    needed = task.get();
    (this->*afterTask)();
  }
}

void Installation::FetchManifest(Step next) {
  Fetch({.url = Versioned(ManifestName), .timeoutSeconds = SmallRequestTimeout},
        [this, next](const HttpResponse& listing) {
          if (listing.failure) return (this->*next)();
          Fetch({.url = Versioned(SignatureName), .timeoutSeconds = SmallRequestTimeout},
                [this, next, text = listing.body](const HttpResponse& signature) {
                  if (!signature.failure) TakeManifest(text, signature.body);
                  (this->*next)();
                });
        });
}

void Installation::TakeManifest(const std::string& text, const std::string& signature) {
  if (!SignatureHolds(text, signature, settings.publicKey)) return;
  Manifest parsed = ParseManifest(text);
  if (parsed.entries.empty() || parsed.version != state.RemoteVersion) return;
  manifest = std::move(parsed);
  manifestText = text;
}

void Installation::DeltaUpdate() {
  if (manifestText.empty()) return FallBackToPackage();
  state.Say("Dosyalar karşılaştırılıyor...");
  FindLacking(job.GameDir(), manifest.entries, &Installation::BeginDeltaDownload);
}

void Installation::BeginDeltaDownload() {
  // Files left from an earlier attempt would be installed with the rest, unverified.
  if (RenewFolder(job.DeltaDir())) return FallBackToPackage();
  fileCount = Count(needed);
  for (const Manifest::Entry& entry : needed) total = SaturatingAdd(total, entry.size);
  DownloadNextFile();
}

void Installation::DownloadNextFile() {
  if (filesDone == fileCount) return VerifyDelta();
  const std::string path = JoinPath(job.DeltaDir(), needed[filesDone].rel);
  // Without its folder the download fails, and says so.
  (void)CreateFolders(FolderOf(path));
  const auto done = [this](const HttpResponse& answer) {
    if (answer.failure) {
      Log::Warning("Saltmere: parca guncelleme indirilemedi ({}): {} - tum paket indirilecek.",
                   needed[filesDone].rel, *answer.failure);
      return FallBackToPackage();
    }
    have += needed[filesDone++].size;
    DownloadNextFile();
  };
  Fetch({.url = FileUrl(needed[filesDone].rel), .file = path}, done, &Installation::ShowDeltaProgress);
}

void Installation::ShowDeltaProgress() {
  const int64_t bytes = have + transfer->ReceivedBytes();
  state.Progress = total == 0 ? 1 : Fraction(bytes, total);
  state.Say(fmt::format("Güncelleme indiriliyor... %{}  ({} / {} MB, {}/{} dosya)",
                        RoundToInt(state.Progress * 100), bytes / Megabyte,
                        std::max<int64_t>(1, total / Megabyte), filesDone + 1, fileCount));
}

void Installation::VerifyDelta() {
  state.Downloading = false;
  state.Progress = 1;
  state.Say("İndirilen dosyalar doğrulanıyor...");
  FindLacking(job.DeltaDir(), needed, &Installation::InstallDelta);
}

void Installation::InstallDelta() {
  if (!needed.empty()) {
    Log::Warning("Saltmere: parca guncelleme dogrulanamadi - tum paket indirilecek.");
    return FallBackToPackage();
  }
  if (const Refusal failure = WriteFile(job.RemoveListFile(), RemovalList())) {
    return Fail("Güncelleme hazırlanamadı: " + *failure);
  }
  LaunchSoon(InstallJob::Kind::Delta,
             fmt::format("Kuruluyor ({} dosya, {} MB)... Oyun kapanıp yeniden açılacak.", fileCount,
                         total / Megabyte));
}

std::string Installation::RemovalList() const {
  const Manifest installed = ParseManifest(ReadFile(JoinPath(job.GameDir(), LocalManifestName)).value_or(""));
  std::string list;
  for (const Manifest::Entry& entry : installed.entries) {
    if (!manifest.Lists(entry.rel)) list += entry.rel + "\n";
  }
  return list;
}

std::string Installation::FileUrl(const std::string& rel) const {
  std::string path = "files";
  for (const std::string& name : Split(rel, '/')) path += "/" + UrlEscape(name);
  return Versioned(path);
}

void Installation::FallBackToPackage() {
  state.Downloading = true;
  state.Progress = 0;
  if (manifestText.empty()) return FetchManifest(&Installation::AskPackageSize);
  AskPackageSize();
}

void Installation::AskPackageSize() {
  if (manifestText.empty()) return Fail("Güncelleme doğrulanamadı; hiçbir şey kurulmadı.");
  Fetch({.url = packageUrl, .method = HttpRequest::Method::Head, .timeoutSeconds = SmallRequestTimeout},
        [this](const HttpResponse& answer) {
          total = answer.failure
                      ? 0
                      : std::max<int64_t>(0, ParseLong(answer.Header("Content-Length")).value_or(0));
          DownloadPackage();
        });
}

void Installation::DownloadPackage() {
  // Without a size there is no telling what a file on the disk is a part of.
  have = total > 0 ? FileSize(job.PackageFile()) : 0;
  if (total > 0 && have >= total) return InstallPackage();
  Fetch(
      {.url = packageUrl, .file = job.PackageFile(), .resumeFrom = have, .keepPartialFile = true},
      [this](const HttpResponse& answer) { OnPackageAnswer(answer); }, &Installation::ShowPackageProgress);
}

void Installation::ShowPackageProgress() {
  const int64_t bytes = have + transfer->ReceivedBytes();
  state.Progress = total > 0 ? Fraction(bytes, total) : transfer->Progress();
  state.Say(fmt::format("İndiriliyor... %{}  ({} MB){}", RoundToInt(state.Progress * 100), bytes / Megabyte,
                        fails > 0 ? "  • bağlantı koptu, devam ediliyor" : ""));
}

void Installation::OnPackageAnswer(const HttpResponse& answer) {
  if (!answer.failure) {
    const bool gainedGround = total > 0 && FileSize(job.PackageFile()) > have;
    return gainedGround ? DownloadPackage() : InstallPackage();
  }
  if (answer.status == RangeNotSatisfiable) (void)RemoveFile(job.PackageFile());
  fails = transfer->ReceivedBytes() > 0 ? 1 : fails + 1;
  if (fails > MaxFailsWithoutProgress || total == 0) {
    return Fail(fmt::format("İndirme başarısız: {}. Güncelle'ye tekrar basarsan kaldığı yerden devam eder.",
                            *answer.failure));
  }
  waits.After(RetryDelay, [this] { DownloadPackage(); });
}

void Installation::InstallPackage() {
  state.Downloading = false;
  const int64_t size = FileSize(job.PackageFile());
  if (total > 0 && size != total) {
    // Resuming mends a file that is too short, but never one that is too long.
    if (size > total) (void)RemoveFile(job.PackageFile());
    return Fail("İndirilen dosya eksik. Güncelle'ye tekrar bas.");
  }
  state.Progress = 1;
  LaunchSoon(InstallJob::Kind::Package, "Kuruluyor... Oyun kapanıp yeniden açılacak.");
}

void Installation::Fetch(HttpRequest request, HttpClient::Completion done, Step progress) {
  showProgress = progress;
  transfer = http.Start(std::move(request), std::move(done));
  if (progress) (this->*progress)();
}

void Installation::FindLacking(std::string dir, Entries entries, Step next) {
  afterTask = next;
  task = std::async(std::launch::async, [dir = std::move(dir), entries = std::move(entries)]() mutable {
    std::erase_if(entries, [&](const Manifest::Entry& entry) { return HoldsEntry(dir, entry); });
    return entries;
  });
}

std::string Installation::Versioned(std::string_view path) const {
  return fmt::format("{}{}?v={}", settings.defaultBase, path, state.RemoteVersion);
}

void Installation::LaunchSoon(InstallJob::Kind kind, std::string status) {
  if (const Refusal failure = WriteFile(job.ManifestFile(), manifestText)) {
    return Fail("Güncelleme hazırlanamadı: " + *failure);
  }
  job.kind = kind;
  Log::Info("Saltmere: {}", status);
  state.Say(std::move(status));
  waits.After(LaunchDelay, [this] {
    if (const Refusal failure = settings.host->LaunchInstaller(job))
      return Fail("Kurulum başlatılamadı: " + *failure);
    state.quitNow = true;
  });
}

void Installation::Fail(std::string status) {
  Log::Warning("Saltmere: {}", status);
  state.Say(std::move(status), true);
  state.Busy = state.Downloading = false;
}

}  // namespace saltmere
