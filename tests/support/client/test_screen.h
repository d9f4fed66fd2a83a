// The real client, off screen, joined to a TestWorld. It runs one frame after each of the world's.
//   TestScreen ali(world, "Ali");  ali.Press(Key::M);  ali.Click("Satın Al");  EXPECT_EQ(ali.OnServer()...);
#pragma once

#include <memory>
#include <string>

#include "client/app/game_client.h"
#include "client/app/game_screen.h"
#include "client/ui/session.h"
#include "platform/gfx/image.h"
#include "support/client/screen_driver.h"
#include "support/game/test_world.h"

namespace saltmere {

struct ScreenOptions {
  // At 1280 x 720 instead of 1920 x 1080.
  bool phone = false;
  bool dev = false;
  // Opens a window off screen, which a screenshot needs.
  bool pictures = false;
  // Otherwise the day's bonus counts as claimed, so that its window does not open over the scene.
  bool loginBonus = false;
  // In pixels; zero is the profile's own.
  Vec2 size{};
  int buildNumber = GameVersion::Current();
  // As the operator named the one server; empty leaves it unnamed.
  std::string serverName;
};

// What a client's local host says where a server holds its save folder, which is made at that path.
std::string RefusalOfAHeldSaveFolder(const std::string& saves);

class TestScreen final : public ScreenDriver, private ClientNetwork {
 public:
  // At the login window.
  explicit TestScreen(TestWorld& world, const ScreenOptions& options = {});
  // At sea, as that player.
  TestScreen(TestWorld& world, const std::string& name, const ScreenOptions& options = {});
  ~TestScreen();

  // Opens the account if there is none, and runs until the welcome has arrived.
  void LogIn(const std::string& name);
  // Ends the program and starts it again, with the same files.
  void Restart();

  // Both leave this client's platform current, so that a test can read and set its options.
  Platform& GetPlatform() override;
  void Step() override;

  GameClient& Client() { return *client; }
  bool InGame() { return client->Screen() != nullptr; }
  // These throw unless it is in the game.
  GameScreen& Screen();
  Session& GetSession() { return Screen().GetSession(); }
  // The ship as this client has been told of it, and as the server has it, for setting a scene.
  const ShipCombat& Ship();
  ShipCombat& OnServer();

  // Runs one more frame, and rasterises it.
  Image Screenshot();

  TestWorld& world;
  // Holds its preferences.
  TempDir home;
  // While false, a link closes without having opened.
  bool serverReachable = true;
  int connectionCount = 0;
  // How many of the local host's next tries to save all fail, a stop and each try again alike, and how many
  // it has made.
  int hostSavesFailing = 0;
  int hostSaveTries = 0;
  // While it is not empty, the local host does not start, and says this.
  std::string hostRefusal;

 private:
  std::unique_ptr<Link> Connect(const std::string& address, std::string& failure) override;
  std::unique_ptr<LocalHost> StartHost(std::string& failure) override;

  ScreenOptions options;
  std::unique_ptr<GameClient> client;
  Subscription whenStepped;
  bool rasterise = false;
};

}  // namespace saltmere
