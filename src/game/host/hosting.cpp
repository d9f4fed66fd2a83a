#include "game/host/hosting.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>

#include "game/account/account_services.h"
#include "game/host/game_server.h"
#include "game/host/server_control.h"
#include "game/world/map_data.h"
#include "platform/core/crypto.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/process_signals.h"
#include "platform/core/save_folder.h"
#include "platform/net/net_server.h"
#include "platform/net/tls_link.h"

namespace saltmere {
namespace {

constexpr double FramePeriod = 1.0 / GameServer::ServerTickRate;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

AccountOptions AccountOptionsFor(const HostSettings& settings) {
  AccountOptions options;
  options.login.initialAdminPassword = Environment("SALTMERE_ADMIN_PASSWORD");
  options.login.localTest = settings.localTest;
  options.login.localTestPassword = Environment("SALTMERE_LOCAL_PASSWORD");
  // Without the setting, an account opened with no password can be entered only locally.
  if (options.login.localTestPassword.empty()) options.login.localTestPassword = NewGuid();
  return options;
}

// 0.0.0.0 and :: listen everywhere, and name no address that another machine can reach.
bool ListensEverywhere(const std::string& bind) {
  std::array<unsigned char, sizeof(in6_addr)> bytes{};
  if (inet_pton(AF_INET, bind.c_str(), bytes.data()) != 1 &&
      inet_pton(AF_INET6, bind.c_str(), bytes.data()) != 1)
    return bind.empty();
  return std::ranges::all_of(bytes, [](unsigned char byte) { return byte == 0; });
}

// A bare name such as "vm" is known on its own network at best, and "localhost" only here.
bool ReachableFromElsewhere(const std::string& name) {
  return name.find('.') != std::string::npos && name != "localhost" && !name.starts_with("localhost.");
}

// The machine's full name, as the resolver gives it, or else as the machine calls itself.
std::string FullMachineName() {
  std::array<char, HOST_NAME_MAX + 1> own{};
  if (gethostname(own.data(), own.size() - 1) != 0) return {};
  addrinfo hints{};
  hints.ai_flags = AI_CANONNAME;
  addrinfo* found = nullptr;
  if (getaddrinfo(own.data(), nullptr, &hints, &found) != 0) return own.data();
  const std::string full = found->ai_canonname ? found->ai_canonname : own.data();
  freeaddrinfo(found);
  return full;
}

// An installed server's players start the packaged game, which takes the same flags as a developer's ./run.
void SayHowToJoin(const std::string& bind, int port, const std::string& fingerprint) {
  const bool developer = InSourceTree();
  Log::Info("Saltmere: katilmak icin{}: {} -address {} -port {} -fingerprint {}",
            developer ? "" : ", oyunun klasorunde", developer ? "./run" : "./saltmere",
            AddressToJoin(bind, developer), port, fingerprint);
}

// Runs frames until a signal stops it; SIGUSR1 has it report its frame times meanwhile.
void Serve(ProcessSignals& signals, HostedServer& hosted) {
  for (;;) {
    const int signal = signals.Wait(std::min(hosted.Advance(), FramePeriod));
    if (signal == SIGUSR1) {
      hosted.ReportFrameTimes();
    } else if (signal != 0) {
      Log::Info("Saltmere: {} geldi, sunucu duruyor.", ProcessSignals::Name(signal));
      return;
    }
  }
}

// The players are gone, and what they played is in memory only: stopping now would lose it.
bool AwaitSaves(HostedServer& hosted, const HostedServer::QuitWithin& quitWithin) {
  Log::Warning(
      "Saltmere: oyuncular cikarildi; kaydedilemeyen dosyalar her {:.0f} sn yeniden deneniyor ve sunucu hepsi "
      "kaydedilince durur. Kayit klasorunde yer acin ya da klasoru yazilabilir yapin; ikinci bir durdurma "
      "sinyali hemen durdurur, son kayittan beri oynananlar kaybolur.",
      SaveFolder::RetryDelay);
  do {
    if (quitWithin(SaveFolder::RetryDelay)) {
      hosted.GiveUp();
      return false;
    }
  } while (!hosted.SaveAgain());
  return true;
}

}  // namespace

// A developer's client runs mostly on the same machine; an installed server's players are elsewhere.
std::string AddressToJoin(const std::string& bind, bool developer) {
  if (!ListensEverywhere(bind)) return bind;
  if (developer) return "localhost";
  const std::string name = FullMachineName();
  return ReachableFromElsewhere(name) ? name : std::string(UnknownAddress);
}

std::string HostSettings::Dir() const {
  return saveDir.empty() ? JoinPath(UserDataFolder(), "Saves") : saveDir;
}

std::unique_ptr<HostedServer> HostedServer::StartLocally(HostSettings settings, std::string& failure) {
  settings.bind = "127.0.0.1";
  settings.localTest = true;
  auto hosted = Start(settings, failure);
  if (!hosted) failure = "Yerel sunucu başlatılamadı: " + failure;
  return hosted;
}

std::unique_ptr<HostedServer> HostedServer::Start(const HostSettings& settings, std::string& failure) {
  // Without its maps, towers and version a server would let players into an empty sea.
  if (const Refusal missing = RefuseWithoutAssets()) {
    failure = *missing;
    return nullptr;
  }
  const std::string dir = settings.Dir();
  std::string reason;
  auto saves = SaveFolder::Open(dir, reason, {.savedNames = SavedFileNames()});
  if (!saves) {
    failure = fmt::format("kayit klasoru kullanilamiyor ({}): {}", dir, reason);
    return nullptr;
  }
  const ServerKeys keys = ServerKeys::LoadOrCreate(*saves);
  auto listener = ListenTls(settings.bind, settings.port, keys, reason, {},
                            settings.netThreads.value_or(DefaultNetThreads()));
  if (!listener) {
    failure = fmt::format("port {} dinlenemiyor: {}", settings.port, reason);
    return nullptr;
  }

  std::unique_ptr<HostedServer> hosted(new HostedServer);
  hosted->port = listener->Port();
  hosted->fingerprint = keys.fingerprint;
  hosted->server =
      std::make_unique<GameServer>(hosted->time, std::move(saves), MapData::Shipped(),
                                   ServerOptions{.seed = SecureRandomNumber()}, AccountOptionsFor(settings));
  NetServer& net = hosted->server->Context().net;
  net.Listen(std::move(listener));
  if (settings.maxUnsentMiB) net.LimitUnsent(static_cast<size_t>(*settings.maxUnsentMiB) * MiB);
  if (keys.temporary) {
    Log::Warning(
        "Saltmere: port {} dinleniyor, GECICI anahtar parmak izi {}: anahtar dosyasi kaydedilene "
        "kadar yeniden baslayan sunucu baska bir anahtar kullanir",
        hosted->port, hosted->fingerprint);
  } else {
    Log::Info("Saltmere: port {} dinleniyor, anahtar parmak izi {}", hosted->port, hosted->fingerprint);
  }
  return hosted;
}

HostedServer::~HostedServer() {
  if (!Stop()) GiveUp();
}

double HostedServer::Advance() {
  const double now = time.Seconds();
  if (now >= nextFrame) {
    // Keeps the beat, but does not race to make up for frames that were lost.
    nextFrame = now - nextFrame > FramePeriod ? now + FramePeriod : nextFrame + FramePeriod;
    server->Frame();
    frameTimes.Add(time.Seconds() - now);
  }
  return nextFrame - time.Seconds();
}

void HostedServer::ReportFrameTimes() {
  const FrameTimes times = std::exchange(frameTimes, {});
  Log::Info("Saltmere: {} kare, ms: ortanca {:.1f}, p99 {:.1f}, en uzun {:.1f}", times.FrameCount(),
            times.Quantile(0.5) * 1000, times.Quantile(0.99) * 1000, times.Longest() * 1000);
}

bool HostedServer::Stop() {
  if (!std::exchange(stopped, true)) saved = server->Stop();
  return saved;
}

bool HostedServer::SaveAgain() { return saved = saved || server->SaveAgain(); }

void HostedServer::GiveUp() {
  if (!saved && !std::exchange(givenUp, true)) server->GiveUp();
}

int HostedServer::StopAndWait(const QuitWithin& quitWithin) {
  if (!Stop() && !AwaitSaves(*this, quitWithin)) {
    Log::Error("Saltmere: sunucu durdu, ancak bazi dosyalar kaydedilemedi.");
    return EXIT_FAILURE;
  }
  if (server->NameRefused()) {
    Log::Error("Saltmere: sunucu durdu, ancak okunamayan eski dosyalarin yerine kayit yazilmadi.");
    return EXIT_FAILURE;
  }
  Log::Info("Saltmere: sunucu durdu.");
  return EXIT_SUCCESS;
}

std::unique_ptr<Link> HostedServer::ConnectLocally() {
  LinkPair link = MakeLocalLink();
  server->Context().net.Accept(std::move(link.serverEnd));
  return std::move(link.clientEnd);
}

int RunHeadless(const HostSettings& settings) {
  // Before any thread starts, so that all of them leave the signals to the frame's own waiting.
  ProcessSignals signals = ProcessSignals::Hold(SIGUSR1);

  std::string failure;
  const auto hosted = HostedServer::Start(settings, failure);
  if (!hosted) {
    Log::Error("Saltmere: sunucu baslatilamadi: {}", failure);
    return EXIT_FAILURE;
  }
  SayHowToJoin(settings.bind, hosted->Port(), hosted->Fingerprint());

  Serve(signals, *hosted);
  const int exitCode = hosted->StopAndWait([&](double seconds) { return signals.GiveUpWithin(seconds); });
  signals.LogLastCounts();
  return exitCode;
}

}  // namespace saltmere
