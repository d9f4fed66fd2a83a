// The client: owns the platform, the login window and the connection of the moment, and runs the frame.
#pragma once

#include <memory>
#include <string>

#include "client/app/client_network.h"
#include "client/login/login_ui.h"
#include "client/login/update/game_updater.h"
#include "platform/core/clock.h"
#include "platform/gui/platform.h"

namespace saltmere {

class GameData;
class GameScreen;
class LoginWindow;
class NetClient;
class WarmUp;

struct ClientOptions {
  PlatformOptions platform;
  // As the operator named the server; empty where nobody did.
  std::string serverName;
  std::string serverAddress;
  // For the key of the saved passwords, where no keyring is used or none runs.
  std::string keyFile;
  bool useKeyring = false;
  // Its build number is also the one that the server is told.
  UpdateSettings update;
};

class GameClient final : private Connector {
 public:
  // Without a window everything works as usual, but nothing is rasterised.
  GameClient(const TimeSource& time, const ClientOptions& options, ClientNetwork& network,
             std::unique_ptr<Window> window);
  ~GameClient() override;

  // With `rasterise` it leaves the frame's picture in the window, to be presented or captured.
  void Frame(bool rasterise);
  bool WantsToQuit();
  // Ends the connection, and gives the local host whose stop the disk holds up, if there is one.
  std::unique_ptr<LocalHost> Quit();

  Platform& GetPlatform() { return platform; }
  LoginUI& Login() { return login; }
  GameUpdater& Updater() { return updater; }
  // Null while there is no connection.
  NetClient* Net() { return net.get(); }
  // Null unless the player's ship is here.
  GameScreen* Screen() { return HasPlayer() ? screen.get() : nullptr; }
  // Whether the sea's first sight is still being readied.
  bool ReadyingSea() const { return warmUp != nullptr; }

 private:
  Refusal StartClient(const std::string& address) override;
  Refusal StartHost() override;
  bool ClientActive() const override { return net != nullptr; }
  bool HasPlayer() const override;
  bool Hosting() const override { return host != nullptr; }

  void Update();
  void Draw(bool rasterise);
  bool RehearseSea();
  void WarmUpStep(bool drawing);
  void EndFrame();

  void BeginConnection(std::unique_ptr<Link> link);
  void OnDisconnected();
  void EndConnection();
  void StopHost();
  void RetryStoppedHost();

  Platform platform;
  ClientNetwork& network;
  GameUpdater updater;
  LoginUI login;
  std::unique_ptr<LoginWindow> loginWindow;
  // Readies the sea while the login window waits; only where there is a window to draw it in.
  std::unique_ptr<WarmUp> warmUp;
  bool drawnBefore = false;

  std::unique_ptr<LocalHost> host;
  // A local host whose stop the disk holds up: the frames try its files again until all is saved.
  std::unique_ptr<LocalHost> stoppedHost;
  Interval hostRetries;
  // The catalogues, under the economy document that this connection's server sends.
  std::unique_ptr<GameData> data;
  std::unique_ptr<NetClient> net;
  bool linkOpened = false;
  bool linkEnded = false;
  std::unique_ptr<GameScreen> screen;
  // The ship came in this frame.
  bool arrived = false;
  // The rehearsal of the sea's first sight goes on in the next frame.
  bool rehearsing = false;
  int rehearsalFrames = 0;
  // In the frame before.
  bool loginShown = false;
};

}  // namespace saltmere
