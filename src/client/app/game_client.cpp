#include "client/app/game_client.h"

#include <chrono>
#include <utility>

#include "client/app/game_screen.h"
#include "client/app/sea_warm_up.h"
#include "client/login/login_window.h"
#include "client/sea/sea_views.h"
#include "client/ui/game_settings.h"
#include "game/data/game_data.h"
#include "game/population/replicas.h"
#include "game/world/map_data.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/save_folder.h"
#include "platform/gfx/gpu.h"
#include "platform/gfx/resources.h"
#include "platform/gfx/warm_up.h"
#include "platform/gfx/window.h"
#include "platform/input/input.h"
#include "platform/net/net_client.h"
#include "platform/net/tls_link.h"

namespace saltmere {
namespace {

// Of a login frame's time, so that the login window stays smooth while the sea is readied.
constexpr WarmUp::Budget WarmUpBudget{4};
// Of a rehearsal's draws in a frame: the driver compiles its routines for a mixture of pictures that it has
// never met in about 36 ms, and the first sight of the HUD meets a dozen.
constexpr std::chrono::milliseconds RehearsalBudget{16};
// A rehearsal ends after these, to show the sea whatever the driver still has to do.
constexpr int MostRehearsalFrames = 30;
constexpr std::string_view LastMapPref = "LastMap";

// Where the last voyage ended; before any, the first map, where every new ship is launched.
int LastMap(const Preferences& preferences) {
  const int map = preferences.GetInt(LastMapPref);
  return map >= 0 && map < MapData::MapCount ? map : 0;
}

}  // namespace

GameClient::GameClient(const TimeSource& time, const ClientOptions& options, ClientNetwork& network,
                       std::unique_ptr<Window> window)
    : platform(time, options.platform, std::move(window)),
      network(network),
      updater(platform.Clock(), options.update),
      login(platform.Clock(), platform.Prefs(), *this,
            ServerList(platform.Prefs(), {options.serverName, options.serverAddress}, options.platform.dev),
            PasswordVault(options.keyFile, options.useKeyring), options.update.buildNumber),
      loginWindow(std::make_unique<LoginWindow>(login, updater)),
      hostRetries(SaveFolder::RetryDelay) {
  GameSettings::ApplyAll();
  if (!options.platform.dev) updater.CheckOnly(true);
  if (Window* shown = platform.GetWindow()) {
    warmUp = std::make_unique<WarmUp>(&shown->GetGpu());
    PlanSeaWarmUp(*warmUp, platform.GetResources(), LastMap(platform.Prefs()));
  }
}

GameClient::~GameClient() {
  platform.MakeCurrent();
  EndConnection();
}

// The update comes before the GUI's events, so a key that it acts on is not acted on twice. The GUI runs even
// when nothing is rasterised, because windows do their work while they draw.
void GameClient::Frame(bool rasterise) {
  platform.BeginFrame();
  if (host) host->Frame();
  RetryStoppedHost();
  if (net) net->Receive();
  // What the player does while the sea is rehearsed is aimed at a login window that is no longer live.
  if ((arrived || rehearsing) && rasterise) platform.GetInput().DropFrame();
  Update();
  if (Screen()) screen->LateUpdate();
  Draw(rasterise && platform.GetWindow());
  EndFrame();
}

bool GameClient::WantsToQuit() {
  const Window* window = platform.GetWindow();
  return loginWindow->QuitClicked() || updater.State().quitNow || (window && window->CloseRequested());
}

std::unique_ptr<LocalHost> GameClient::Quit() {
  EndConnection();
  return std::move(stoppedHost);
}

void GameClient::Update() {
  updater.Update();
  login.Update();
  if (Screen()) screen->Update();
}

// At sea the rest of the warm-up comes before the sea is drawn. At the login window it takes what is left of
// the frame: run before the window's repaint, it left the sea's later frames measurably slower in software.
// A drawn frame in which the ship arrives shows the login window once more, and rehearses the sea's first
// sight where nothing shows, so that the frame that shows it is an ordinary one. A rehearsal that runs out of
// its time goes on in the next drawn frame; a frame that is not drawn ends it, since nothing is seen.
void GameClient::Draw(bool rasterise) {
  const bool atSea = Screen() != nullptr;
  const bool rehearsal = (std::exchange(arrived, false) || rehearsing) && atSea && rasterise;
  rehearsing = false;
  // The window's first drawn frame readies its own first sight, the login window's; the sea's waits.
  const bool windowsFirst = rasterise && !std::exchange(drawnBefore, true);
  if (rasterise) platform.GetWindow()->BeginFrame();
  if (atSea) WarmUpStep(rasterise);
  if (rehearsal) {
    rehearsing = !RehearseSea() && ++rehearsalFrames < MostRehearsalFrames;
  } else if (rasterise && atSea) {
    screen->Render();
  }
  std::vector<GuiHandler> handlers;
  if (atSea && !rehearsal) handlers = screen->Gui();
  // The rehearsal shows what the frame before it showed: a local host's client has no login window to show.
  loginShown = login.Visible() || (rehearsal && loginShown);
  if (loginShown) handlers.push_back({.run = [this] { loginWindow->OnGui(); }});
  platform.RunGui(std::move(handlers), rasterise);
  if (!atSea && !windowsFirst) WarmUpStep(rasterise);
}

// What only the player's answer names, and what a first sight alone does: the ship's, the rank's and the
// chart's pictures decoded and handed to the device, the ground's meshes built, the HUD's texts laid out and
// their glyphs rasterised, and the driver's routines for the HUD's mixtures of pictures compiled.
// Says whether all of it was drawn within its time.
bool GameClient::RehearseSea() {
  Gpu& gpu = platform.GetWindow()->GetGpu();
  const int dropped = gpu.DrawsDropped();
  gpu.SetUnseen(true, std::chrono::steady_clock::now() + RehearsalBudget);
  screen->Render();
  platform.Repaint(screen->Gui());
  gpu.SetUnseen(false);
  return gpu.DrawsDropped() == dropped;
}

// Once at sea, what is left is done at once: it is what this frame is about to draw.
void GameClient::WarmUpStep(bool drawing) {
  if (!warmUp) return;
  if (Screen()) {
    warmUp->Finish(drawing);
  } else {
    warmUp->Run(WarmUpBudget, drawing);
  }
  if (warmUp->Done()) warmUp.reset();
}

void GameClient::EndFrame() {
  if (!net) return;
  if (linkEnded || (screen && !HasPlayer())) return EndConnection();
  net->Flush();
}

bool GameClient::HasPlayer() const { return net && net->Player(); }

Refusal GameClient::StartClient(const std::string& address) {
  EndConnection();
  std::string failure;
  std::unique_ptr<Link> link = network.Connect(address, failure);
  if (!link) return failure;
  BeginConnection(std::move(link));
  return {};
}

Refusal GameClient::StartHost() {
  EndConnection();
  // The stopped host still holds the save folder.
  if (stoppedHost && !stoppedHost->SaveAgain())
    return "Yerel sunucu son oyunu henüz kaydedemedi; kayıt klasöründe yer açın.";
  stoppedHost.reset();
  std::string failure;
  host = network.StartHost(failure);
  if (!host) return failure;
  BeginConnection(host->Connect());
  return {};
}

void GameClient::BeginConnection(std::unique_ptr<Link> link) {
  data = std::make_unique<GameData>();
  net = std::make_unique<NetClient>(platform.Clock(), std::move(link));
  RegisterReplicas(*net, *data);
  linkOpened = linkEnded = false;
  login.handshake.Attach(*net);
  net->connected.Connect([this] { linkOpened = true; });
  net->disconnected.Connect([this] { OnDisconnected(); });
  // At once, because the calls that follow the ship in the same packet must find their listeners.
  net->spawned.Connect([this](NetObject& object) {
    if (&object != net->Player() || screen) return;
    if (warmUp) warmUp->Finish(false);
    screen = std::make_unique<GameScreen>(*net, *data, login);
    arrived = true;
    rehearsalFrames = 0;
  });
}

void GameClient::OnDisconnected() {
  linkEnded = true;
  if (!linkOpened) login.OnUnreachable();
  if (const std::string& refusal = login.handshake.LastError; !refusal.empty())
    Log::Info("Saltmere: giris reddedildi: {}", refusal);
  Log::Info("Saltmere: istemci baglantisi koptu {}",
            FormatDate(ToLocalTime(platform.Clock().UtcNow()), "HH:mm:ss"));
  const auto* tls = dynamic_cast<const TlsLink*>(&net->GetLink());
  if (tls && tls->Failure()) Log::Warning("Saltmere: baglanti hatasi: {}", *tls->Failure());
}

// A local host serves one connection of its own client, and stops with it even when it refused the login.
void GameClient::EndConnection() {
  if (screen) platform.Prefs().SetInt(LastMapPref, screen->Sea().cameraFollow.CurrentMap());
  screen.reset();
  if (net) net->Close();
  net.reset();
  data.reset();
  if (host) StopHost();
}

void GameClient::StopHost() {
  if (!host->Stop()) {
    Log::Warning("Saltmere: yerel sunucu durdu; kaydedilemeyen dosyalar her {:.0f} sn yeniden deneniyor.",
                 SaveFolder::RetryDelay);
    stoppedHost = std::move(host);
    hostRetries.Due(platform.Clock().Time());
  }
  host.reset();
}

void GameClient::RetryStoppedHost() {
  if (stoppedHost && hostRetries.Due(platform.Clock().Time()) && stoppedHost->SaveAgain())
    stoppedHost.reset();
}

}  // namespace saltmere
