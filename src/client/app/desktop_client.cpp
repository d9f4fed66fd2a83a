#include "client/app/desktop_client.h"

#include <cstdlib>

#include "client/app/command_line.h"
#include "client/app/game_client.h"
#include "client/login/update/linux_install_host.h"
#include "platform/core/crypto.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/process_signals.h"
#include "platform/core/text.h"
#include "platform/gfx/resources.h"
#include "platform/gfx/window.h"
#include "platform/net/tls_link.h"

namespace saltmere {
namespace {

constexpr Resolution DesktopWindow{1600, 900};
constexpr Resolution PhoneWindow{1280, 720};

// Empty when the build does not carry that text.
std::string Shipped(std::string_view name) { return Trim(Resources().Text(name).value_or("")); }

std::string ServerAddress(const CommandLine& flags) {
  const std::string address = flags.address.empty() ? Shipped("server_address") : flags.address;
  return address.empty() ? std::string(ServerList::LocalAddress) : address;
}

// The shipped name belongs to the shipped server; one given on the command line is known by its address.
std::string ServerName(const CommandLine& flags) {
  return flags.address.empty() ? Shipped("server_name") : flags.address;
}

class TlsNetwork final : public ClientNetwork {
 public:
  TlsNetwork(const CommandLine& flags, const OwnServer& ownServer) : flags(flags), ownServer(ownServer) {}

  std::unique_ptr<Link> Connect(const std::string& address, std::string& failure) override {
    const std::string fingerprint = FingerprintOf(address);
    if (fingerprint.empty()) {
      failure = "Bu sürüm sunucunun anahtarını tanımıyor; bağlanılamaz.";
      Log::Error("Saltmere: sunucu anahtarinin parmak izi yok; -fingerprint ile verilebilir.");
      return nullptr;
    }
    const int shippedPort = ParseInt(Shipped("server_port")).value_or(ownServer.defaultPort);
    return ConnectTls(address, flags.port.value_or(shippedPort), fingerprint);
  }

  std::unique_ptr<LocalHost> StartHost(std::string& failure) override { return ownServer.start(failure); }

 private:
  // A developer's server on this machine is known by the key in its save folder.
  std::string FingerprintOf(std::string_view address) const {
    if (!flags.fingerprint.empty()) return ToLower(Trim(flags.fingerprint));
    if (flags.dev && address == ServerList::LocalAddress) return ownServer.fingerprint();
    return Shipped("server_key_fp");
  }

  const CommandLine& flags;
  const OwnServer& ownServer;
};

ClientOptions OptionsFor(const CommandLine& flags, InstallHost& installHost) {
  const std::string home = UserDataFolder();
  const std::string address = ServerAddress(flags);
  const char* caFile = std::getenv("SSL_CERT_FILE");
  return {.platform = {.phone = flags.phone,
                       .dev = flags.dev,
                       .preferencesPath = JoinPath(home, "preferences.json"),
                       .randomSeed = SecureRandomNumber()},
          .serverName = ServerName(flags),
          .serverAddress = address,
          .keyFile = JoinPath(home, "password.key"),
          .useKeyring = true,
          .update = {.buildNumber = GameVersion::Current(),
                     .development = flags.dev,
                     .updateUrl = Shipped("update_url"),
                     .defaultBase = UpdateSettings::BaseAt(address),
                     .publicKey = Shipped("update_key"),
                     .caFile = caFile ? caFile : "",
                     .host = flags.dev || flags.phone ? nullptr : &installHost,
                     .exe = ProgramPath(),
                     .tmpDir = JoinPath(home, "update")}};
}

// A developer reads the library's own words; a player is told what to do in the packaged folder, where the
// game's instructions had them install its packages.
void SayWhyThereIsNoWindow(const std::string& failure) {
  if (InSourceTree()) {
    Log::Error(
        "Saltmere: oyun penceresini acamadi ({}). Ekrani olmayan bir makinede sunucu calisir: ./run server",
        failure);
  } else if (!Window::FoundDisplay()) {
    Log::Error(
        "Saltmere: ekran bulunamadi. Oyunu bir masaustu oturumunda, klasorunde ./saltmere ile baslatin.");
  } else {
    Log::Error(
        "Saltmere: oyun penceresini acamadi. Klasorunde oyunun paketlerini kurun: "
        "sudo apt-get install $(cat packages.txt)");
  }
}

// Until the player quits. Gives the local host whose stop the disk holds up, if there is one.
std::unique_ptr<LocalHost> Play(const CommandLine& flags, const OwnServer& ownServer,
                                std::unique_ptr<Window> opened, ProcessSignals& signals) {
  Window& window = *opened;
  if (const auto icon = Image::Decode(Resources().Bytes("UI/menu_ship.png").value_or("")))
    window.SetIcon(*icon);
  const SystemTime time;
  LinuxInstallHost installHost;
  TlsNetwork network(flags, ownServer);
  GameClient client(time, OptionsFor(flags, installHost), network, std::move(opened));
  Log::Info("Saltmere: istemci basladi ({})", GameVersion::Text());
  // The rest of each frame's time is spent waiting for signals, as the server's is.
  for (int signal = 0; !client.WantsToQuit(); signal = signals.Wait(window.UntilNextFrame())) {
    if (signal != 0) {
      Log::Info("Saltmere: {} geldi, oyun kapaniyor.", ProcessSignals::Name(signal));
      break;
    }
    client.Frame(!window.Minimized());
    window.Present();
  }
  return client.Quit();
}

}  // namespace

int RunClient(const CommandLine& flags, const OwnServer& ownServer) {
  // An interrupted client, or one whose terminal goes, still saves its preferences and its local host. Held
  // before any thread starts, a flood of signals interrupts none of the drawing; a fault still ends it.
  ProcessSignals signals = ProcessSignals::Hold(0, false);
  // Without its fonts, pictures and version the game could show nothing, nor tell an update apart.
  if (const Refusal missing = RefuseWithoutAssets()) {
    Log::Error("Saltmere: oyun baslatilamadi: {}", *missing);
    return EXIT_FAILURE;
  }
  std::string failure;
  std::unique_ptr<Window> opened = Window::Open({.size = flags.phone ? PhoneWindow : DesktopWindow}, failure);
  if (!opened) {
    SayWhyThereIsNoWindow(failure);
    return EXIT_FAILURE;
  }
  std::unique_ptr<LocalHost> unsaved = Play(flags, ownServer, std::move(opened), signals);
  // The window is gone; what the local host's player played waits for the disk, and the next signal gives
  // it up.
  const int exitCode =
      unsaved ? unsaved->StopAndWait([&](double seconds) { return signals.GiveUpWithin(seconds); })
              : EXIT_SUCCESS;
  signals.LogLastCounts();
  return exitCode;
}

}  // namespace saltmere
