// Reads the flags and starts a role: the server, the client, or the installer of an update.
#include <fmt/core.h>

#include <cstdlib>

#include "client/app/command_line.h"
#include "client/app/desktop_client.h"
#include "client/login/update/linux_install_host.h"
#include "game/host/hosting.h"
#include "platform/net/server_keys.h"

namespace saltmere {
namespace {

constexpr int UsageExitCode = 2;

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

std::unique_ptr<LocalHost> StartLocalHost(HostSettings settings, std::string& failure) {
  settings.bind = "127.0.0.1";
  settings.localTest = true;
  auto server = HostedServer::Start(settings, failure);
  if (server) return std::make_unique<InProcessHost>(std::move(server));
  failure = "Yerel sunucu başlatılamadı: " + failure;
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

int main(int count, char** arguments) { return saltmere::Main({arguments + 1, arguments + count}); }
