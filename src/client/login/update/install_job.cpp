#include "client/login/update/install_job.h"

#include <filesystem>

#include "client/login/update/manifest.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr const char* DeltaWord = "delta";
constexpr const char* PackageWord = "package";

}  // namespace

std::string InstallJob::ManifestFile() const { return JoinPath(tmpDir, LocalManifestName); }

std::vector<std::string> InstallJob::ToArguments() const {
  return {std::string(Flag), kind == Kind::Delta ? DeltaWord : PackageWord, tmpDir, exe, std::to_string(pid)};
}

std::optional<InstallJob> InstallJob::FromArguments(const std::vector<std::string>& arguments) {
  if (arguments.size() != 5) return std::nullopt;
  const InstallJob job{arguments[1] == DeltaWord ? Kind::Delta : Kind::Package, arguments[2], arguments[3],
                       ParseInt(arguments[4]).value_or(0)};
  return job.ToArguments() == arguments ? std::optional(job) : std::nullopt;
}

Refusal RenewFolder(const std::string& path) {
  std::error_code failure;
  std::filesystem::remove_all(path, failure);
  return failure ? Refusal(failure.message()) : CreateFolders(path);
}

}  // namespace saltmere
