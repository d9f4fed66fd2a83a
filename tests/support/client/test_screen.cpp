/*
 * Runs the real game client in the test's own process against a TestWorld. The client gets the
 * TestScreen as its ClientNetwork, so the links and local hosts it asks for are made here and lead
 * to the world's server. A subscription to the world's signal runs one client frame after each
 * world frame, so a step asked for by somebody else moves this client too. Restart is the one
 * place that builds the client; the constructors and LogIn rest on it.
 */
#include "support/client/test_screen.h"

#include <stdexcept>

#include "game/data/calendar.h"
#include "game/host/hosting.h"
#include "game/ship/player_target.h"
#include "platform/core/save_folder.h"
#include "platform/gfx/window.h"

namespace saltmere {
namespace {

constexpr Vec2 DesktopSize{1920, 1080};
constexpr Vec2 PhoneSize{1280, 720};
constexpr int LoginFrames = 7;

// The world runs its own frames, and outlasts every client; its saves fail as the screen says.
class WorldAsHost final : public LocalHost {
 public:
  WorldAsHost(TestWorld& world, TestScreen& screen) : world(world), screen(screen) {}

  std::unique_ptr<Link> Connect() override {
    LinkPair link = MakeLocalLink();
    world.Context().net.Accept(std::move(link.serverEnd));
    return std::move(link.clientEnd);
  }
  void Frame() override {}
  bool Stop() override { return SaveAll(); }
  bool SaveAgain() override { return SaveAll(); }
  int StopAndWait(const QuitWithin&) override { return 0; }

 private:
  // The try is counted before its result is chosen. With hostSavesFailing at 2, three tries answer
  // false, false, true, and leave hostSaveTries at 3 and hostSavesFailing at 0.
  bool SaveAll() {
    ++screen.hostSaveTries;
    if (screen.hostSavesFailing == 0) return true;
    --screen.hostSavesFailing;
    return false;
  }

  TestWorld& world;
  TestScreen& screen;
};

std::unique_ptr<Window> OpenOffScreen(Vec2 size) {
  std::string failure;
  auto window = Window::Open({.size = {ToInt(size.x), ToInt(size.y)}, .offscreen = true}, failure);
  if (!window) throw std::runtime_error(failure);
  return window;
}

}  // namespace

// The callback uses client, which is null until Restart makes it, so no world frame may run before
// that.
TestScreen::TestScreen(TestWorld& world, const ScreenOptions& options)
    : world(world),
      options(options),
      whenStepped(world.stepped.Subscribe([this] { client->Frame(rasterise); })) {
  Restart();
}

TestScreen::TestScreen(TestWorld& world, const std::string& name, const ScreenOptions& options)
    : TestScreen(world, options) {
  LogIn(name);
}

TestScreen::~TestScreen() = default;

void TestScreen::LogIn(const std::string& name) {
  PlayerAccount& account = world.Account(name);
  if (!options.loginBonus) account.loginDay = DayKey(world.time.UtcNow());
  // Another TestScreen's platform may be current, so this client's is made current before its
  // login window is used.
  GetPlatform();
  LoginUI& login = client->Login();
  login.username = name;
  login.password = TestWorld::Password;
  login.LogIn();
  Steps(LoginFrames);
  if (!InGame()) throw std::logic_error(name + " could not log in: " + login.Status().text);
}

void TestScreen::Restart() {
  // The old client ends before the new one is made, so the two never use the same preferences and
  // key file at once. The folder, home, outlasts both.
  client.reset();
  // A size that was asked for wins over the profile: phone with a size of 800 x 600 gives 800 x
  // 600.
  const Vec2 size = options.size != Vec2() ? options.size : options.phone ? PhoneSize : DesktopSize;
  ClientOptions settings{.platform = {.phone = options.phone,
                                      .dev = options.dev,
                                      .preferencesPath = home.Path("preferences.json"),
                                      .screenSize = size},
                         .serverName = options.serverName,
                         .serverAddress = "saltmere.test",
                         .keyFile = home.Path("password.key"),
                         .update = {.buildNumber = options.buildNumber, .development = options.dev}};
  settings.platform.sound = false;
  // The base is private, so the conversion has to happen here; std::make_unique could not do it
  // from *this.
  ClientNetwork& network = *this;
  client = std::make_unique<GameClient>(world.time, settings, network,
                                        options.pictures ? OpenOffScreen(size) : nullptr);
  client->GetPlatform().RecordTexts();
  Step();
}

Platform& TestScreen::GetPlatform() {
  client->GetPlatform().MakeCurrent();
  return client->GetPlatform();
}

// Other screens on the same world run in this frame too, and may leave their own platform current.
void TestScreen::Step() {
  world.Step();
  GetPlatform();
}

GameScreen& TestScreen::Screen() {
  if (!InGame()) throw std::logic_error("the client is not in the game: " + client->Login().Status().text);
  GetPlatform();
  return *client->Screen();
}

const ShipCombat& TestScreen::Ship() {
  Screen();
  return static_cast<PlayerTarget*>(client->Net()->Player())->combat;
}

// Finds the ship among the server's own objects by the id that this client knows.
ShipCombat& TestScreen::OnServer() {
  auto* player = world.Context().net.Find<PlayerTarget>(Ship().Id());
  if (!player) throw std::logic_error("the ship has left the sea");
  return player->combat;
}

Image TestScreen::Screenshot() {
  if (!options.pictures) throw std::logic_error("a screenshot needs ScreenOptions::pictures");
  // The frame callback reads this flag, so exactly the one frame run by Step is rasterised. The
  // world moves on by that frame as well.
  rasterise = true;
  Step();
  rasterise = false;
  return GetPlatform().GetWindow()->Capture();
}

// Failed tries count too. For an unreachable server the other end of the link is dropped as soon
// as this returns.
std::unique_ptr<Link> TestScreen::Connect(const std::string&, std::string&) {
  ++connectionCount;
  return serverReachable ? world.OpenLink() : MakeMemoryLink("nowhere").clientEnd;
}

std::unique_ptr<LocalHost> TestScreen::StartHost(std::string& failure) {
  failure = hostRefusal;
  if (!hostRefusal.empty()) return nullptr;
  return std::make_unique<WorldAsHost>(world, *this);
}

std::string RefusalOfAHeldSaveFolder(const std::string& saves) {
  std::string failure;
  // Has to live until StartLocally has answered, since holding the folder is what brings the
  // refusal.
  const auto held = SaveFolder::Open(saves, failure);
  if (!held) throw std::runtime_error(failure);
  if (HostedServer::StartLocally({.saveDir = saves, .port = 0}, failure)) {
    throw std::runtime_error("the local host started beside a server that holds its save folder");
  }
  return failure;
}

}  // namespace saltmere
