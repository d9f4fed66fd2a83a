#include <fmt/core.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <memory>

#include "client/login/update/install_job.h"
#include "client/login/update/manifest.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t DataMode = 0644;
constexpr uint32_t ProgramMode = 0755;
constexpr std::string_view StagedSuffix = ".new";
constexpr size_t UnpackBlockSize = 1 << 20;

// Every step ends the installation by throwing, as the file system's own operations do.
[[noreturn]] void Fail(const std::string& reason) { throw std::runtime_error(reason); }

void Must(const Refusal& failure) {
  if (failure) Fail(*failure);
}

bool IsRegularFile(zip_t* package, zip_int64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(package, index, 0, &system, &attributes) != 0) return false;
  const mode_t type = system == ZIP_OPSYS_UNIX ? attributes >> 16 & S_IFMT : 0;
  return type == 0 || type == S_IFREG;
}

// Stops once the file is longer than the manifest says; it then fails its check.
void UnpackEntry(zip_t* package, const Manifest::Entry& entry, const std::string& dir) {
  const zip_int64_t index = zip_name_locate(package, entry.rel.c_str(), ZIP_FL_ENC_RAW);
  if (index < 0 || !IsRegularFile(package, index)) return;
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(package, index, 0),
                                                                zip_fclose);
  if (!file) Fail(fmt::format("{}: {}", entry.rel, zip_strerror(package)));

  const std::string path = JoinPath(dir, entry.rel);
  Must(CreateFolders(FolderOf(path)));
  std::string block(UnpackBlockSize, '\0');
  for (int64_t written = 0, count = 1; count > 0 && written <= entry.size; written += count) {
    count = zip_fread(file.get(), block.data(), block.size());
    if (count < 0) Fail(fmt::format("{}: {}", entry.rel, zip_file_strerror(file.get())));
    Must(AppendToFile(path, std::string_view(block).substr(0, count)));
  }
}

class Installer {
 public:
  explicit Installer(const InstallJob& job) : job(job) {}

  void Note(std::string_view text) const {
    const std::string time = FormatDate(ToLocalTime(SystemTime().UtcNow()), "HH:mm:ss");
    // An update is not given up for want of its log.
    (void)AppendToFile(job.LogFile(), fmt::format("{} {}\n", time, text));
  }

  void InstallDelta() const {
    CopyIntoGame(job.DeltaDir());
    for (const std::string& rel : Split(ReadFile(job.RemoveListFile()).value_or(""), '\n')) {
      if (IsBlank(rel) || !Updatable(rel) || !PathExists(InGame(rel))) continue;
      Note("siliniyor " + rel);
      fs::remove(InGame(rel));
    }
    CopyManifest();
    fs::remove_all(job.DeltaDir());
  }

  void InstallPackage() const {
    Must(RenewFolder(job.UnpackedDir()));
    Note("zip aciliyor");
    try {
      UnpackVerified(ParseManifest(ReadFile(job.ManifestFile()).value_or("")));
    } catch (const std::exception&) {
      // Kept, it would be taken for a finished download and fail alike every time.
      fs::remove(job.PackageFile());
      throw;
    }
    CopyIntoGame(job.UnpackedDir());
    CopyManifest();
    fs::remove_all(job.UnpackedDir());
    fs::remove(job.PackageFile());
  }

  std::string InGame(std::string_view rel) const { return JoinPath(job.GameDir(), rel); }

 private:
  void UnpackVerified(const Manifest& manifest) const {
    const std::unique_ptr<zip_t, decltype(&zip_discard)> package(
        zip_open(job.PackageFile().c_str(), ZIP_RDONLY, nullptr), zip_discard);
    if (!package) Fail("zip acilamadi");
    for (const Manifest::Entry& entry : manifest.entries)
      UnpackEntry(package.get(), entry, job.UnpackedDir());

    if (!PathExists(JoinPath(job.UnpackedDir(), ProgramName)))
      Fail(fmt::format("zip icinde {} yok", ProgramName));
    for (const Manifest::Entry& entry : manifest.entries) {
      if (!HoldsEntry(job.UnpackedDir(), entry)) Fail("dosya dogrulanamadi: " + entry.rel);
    }
  }

  // All files are staged before the first is replaced, so a full disk leaves the old build whole.
  void CopyIntoGame(const std::string& dir) const {
    Note("kopyalaniyor");
    const std::vector<std::string> files = FilesBelow(dir);
    try {
      for (const std::string& rel : files) Stage(JoinPath(dir, rel), rel);
      for (const std::string& rel : files) fs::rename(Staged(rel), InGame(rel));
    } catch (const std::exception&) {
      for (const std::string& rel : files) (void)RemoveFile(Staged(rel));
      throw;
    }
  }

  void CopyManifest() const {
    Stage(job.ManifestFile(), LocalManifestName);
    fs::rename(Staged(LocalManifestName), InGame(LocalManifestName));
  }

  void Stage(const std::string& source, std::string_view rel) const {
    const std::string staged = Staged(rel);
    fs::create_directories(FolderOf(staged));
    // What an earlier attempt left there, or anyone planted, is cleared, a link itself and never what it
    // leads to: the copy is a new file, and nothing is written through a link.
    bool removed = false;
    if (const Refusal failure = ClearStagedName(staged, removed)) Fail(staged + ": " + *failure);
    Must(CopyToNewFile(source, staged, rel == ProgramName ? ProgramMode : DataMode));
  }

  std::string Staged(std::string_view rel) const { return InGame(rel).append(StagedSuffix); }

  const InstallJob& job;
};

}  // namespace

bool RunInstaller(const InstallJob& job, InstallHost& host) {
  const Installer installer(job);
  const bool delta = job.kind == InstallJob::Kind::Delta;
  (void)RemoveFile(job.LogFile());
  installer.Note(delta ? "Saltmere parca guncelleme" : "Saltmere guncelleme");
  host.WaitForExit(job.pid);
  try {
    delta ? installer.InstallDelta() : installer.InstallPackage();
    installer.Note("tamam");
    Must(host.StartGame(installer.InGame(ProgramName)));
    return true;
  } catch (const std::exception& error) {
    installer.Note(fmt::format("HATA: {}", error.what()));
    host.ShowFailure(fmt::format("Saltmere guncellenemedi: {}\nAyrinti: {}", error.what(), job.LogFile()));
  }
  if (!PathExists(job.exe)) return false;
  if (const Refusal failure = host.StartGame(job.exe)) installer.Note("HATA: " + *failure);
  return false;
}

}  // namespace saltmere
