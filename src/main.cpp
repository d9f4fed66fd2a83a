// Reads the flags and starts a role: the server, the client, or the installer of an update.
#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>

#include "client/app/command_line.h"
#include "client/app/desktop_client.h"
#include "client/login/update/linux_install_host.h"
#include "game/host/hosting.h"
#include "platform/core/log.h"
#include "platform/net/server_keys.h"

namespace saltmere {
namespace {

constexpr int UsageExitCode = 2;

// A program started with standard input, output or error closed would give that number to the first file or
// socket that it opens, and write its log into a save file. The null device takes each such place first.
void FillClosedStandardFiles() {
  for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1) continue;
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0 && null != descriptor) close(null);
  }
}

// An exception that nobody catches ends the program at once: what the log holds still reaches standard error.
[[noreturn]] void EndOnUncaught() {
  if (const std::exception_ptr uncaught = std::current_exception()) {
    try {
      std::rethrow_exception(uncaught);
    } catch (const std::exception& exception) {
      Log::Error("Saltmere: yakalanmayan hata, program bitiyor: {}", exception.what());
    } catch (...) {
      Log::Error("Saltmere: yakalanmayan hata, program bitiyor");
    }
  }
  Log::Flush();
  std::abort();
}

class InProcessHost final : public LocalHost {
 public:
  explicit InProcessHost(std::unique_ptr<HostedServer> server) : server(std::move(server)) {}

  std::unique_ptr<Link> Connect() override { return server->ConnectLocally(); }
  void Frame() override { server->Advance(); }
  bool Stop() override { return server->Stop(); }
  bool SaveAgain() override { return server->SaveAgain(); }
  int StopAndWait(const QuitWithin& quitWithin) override { return server->StopAndWait(quitWithin); }

 private:
  std::unique_ptr<HostedServer> server;
};

std::unique_ptr<LocalHost> StartLocalHost(const HostSettings& settings, std::string& failure) {
  auto server = HostedServer::StartLocally(settings, failure);
  if (server) return std::make_unique<InProcessHost>(std::move(server));
  return nullptr;
}

int Main(const std::vector<std::string>& arguments) {
  if (const auto job = InstallJob::FromArguments(arguments)) {
    LinuxInstallHost machine;
    return RunInstaller(*job, machine) ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  CommandLine flags;
  if (const Refusal fault = flags.Parse(arguments)) {
    fmt::print(stderr, "saltmere: {}\n\n{}", *fault, CommandLine::Usage());
    return UsageExitCode;
  }
  if (flags.help) {
    fmt::print("{}", CommandLine::Usage());
    return EXIT_SUCCESS;
  }

  const HostSettings host{.saveDir = flags.saveDir,
                          .bind = flags.bind,
                          .port = flags.port.value_or(HostSettings::DefaultPort),
                          .netThreads = flags.netThreads,
                          .maxUnsentMiB = flags.maxUnsentMiB};
  if (flags.server) return RunHeadless(host);
  return RunClient(flags, {.defaultPort = HostSettings::DefaultPort,
                           .start = [&](std::string& failure) { return StartLocalHost(host, failure); },
                           .fingerprint = [&] { return ServerKeys::SavedFingerprint(host.Dir()); }});
}

}  // namespace
}  // namespace saltmere

int main(int count, char** arguments) {
  saltmere::FillClosedStandardFiles();
  std::set_terminate(saltmere::EndOnUncaught);
  return saltmere::Main({arguments + 1, arguments + count});
}
