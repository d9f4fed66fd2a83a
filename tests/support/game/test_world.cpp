/*
 * Keeps a real server and its scripted clients in step on a fake clock. Time passes in Frame
 * alone; Step, Run, Skip and SkipTo differ in how much of it they pass, and in how many frames.
 * The constructor and both restarts go through Start on the same folder, so saved files outlast a
 * server. Accounts are reached directly in the server's store, while logins travel over links.
 */
#include "support/game/test_world.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/account/account_services.h"
#include "game/world/map_data.h"
#include "support/wait.h"

namespace saltmere {
namespace {

constexpr double FrameSeconds = 1.0 / GameServer::ServerTickRate;
constexpr int LoginFrames = 6;

}  // namespace

// The parameter hides the member and has been moved from when the body runs, hence this->options.
// The time is read before that move, as it is declared before options.
TestWorld::TestWorld(WorldOptions options) : time(ToTicks(options.utc)), options(std::move(options)) {
  if (this->options.prepare) this->options.prepare(dir);
  Start();
}

TestWorld::~TestWorld() {
  EXPECT_FALSE(log.Has("Saltmere: kayit klasoru bu dosyayi kaydettigi dosyalar arasinda bilmiyor: "))
      << "every file that the server saves belongs in SavedFileNames";
}

void TestWorld::Start() {
  std::string failure;
  auto saves = SaveFolder::Open(dir.Path(), failure, {.sync = false, .savedNames = SavedFileNames()});
  if (!saves) throw std::runtime_error(failure);

  AccountOptions accountOptions;
  accountOptions.login.initialAdminPassword = Password;
  accountOptions.login.localTest = true;
  accountOptions.login.localTestPassword = Password;
  accountOptions.mailCaFile = options.caFile;
  // Each start takes the next seed, so with the default the first server gets 1 and a restarted
  // one 2.
  server = std::make_unique<GameServer>(
      time, std::move(saves), options.shippedMaps ? MapData::Shipped() : MapData::OpenSea(),
      ServerOptions{.seed = options.seed++,
                    .populate = options.populate,
                    .translator = {options.translateOrigin, options.caFile}},
      accountOptions);
  // Runs the new server's first frame with the clock standing still. After a restart the earlier
  // clients take part in it.
  Frame(0);
}

TestClient& TestWorld::Join(const std::string& name) {
  Account(name);
  TestClient& client = Connect(name);
  for (int i = 0; i < LoginFrames; ++i) Step();
  if (!client.InGame()) throw std::logic_error(name + " could not join: " + client.login.LastError);
  return client;
}

TestClient& TestWorld::JoinSubAdmin(const std::string& name) {
  Account(name).isSubAdmin = true;
  return Join(name);
}

// Clients are held by pointer and stay in the list, so the reference remains good however many
// join later.
TestClient& TestWorld::Connect(const std::string& name, const std::string& password) {
  return *clients.emplace_back(std::make_unique<TestClient>(*this, OpenLink(), name, password));
}

TestClient& TestWorld::Ask(const AccountOpRequest& request) {
  LinkPair link = MakeLocalLink();
  Context().net.Accept(std::move(link.serverEnd));
  TestClient& client = *clients.emplace_back(
      std::make_unique<TestClient>(*this, std::move(link.clientEnd), request.username, request.password));
  // Set before the first Step, so that they are in place when the connection first runs.
  client.login.ClientOp = request.op;
  client.login.ClientEmail = request.email;
  client.login.ClientCode = request.code;
  Mailer& mailer = server->AccountRules().mailer;
  // Each round also ticks the mailer, beside the world's frame. A result of the operation and an
  // arrival in the game both count as the answer.
  const bool answered = WaitUntil([&] {
    Step();
    mailer.Tick();
    return client.login.OpResultCount > 0 || client.InGame();
  });
  if (!answered) throw std::logic_error(request.username + " got no answer");
  return client;
}

std::unique_ptr<Link> TestWorld::OpenLink() {
  ++linkCount;
  LinkPair link = MakeMemoryLink(fmt::format("127.1.{}.{}", linkCount / 256, linkCount % 256));
  Context().net.Accept(std::move(link.serverEnd));
  return std::move(link.clientEnd);
}

PlayerAccount& TestWorld::Account(const std::string& name) {
  AccountStore& accounts = Context().accounts;
  PlayerAccount* known = accounts.GetByName(name);
  return known ? *known : accounts.Create(name, Password, "");
}

PlayerAccount TestWorld::SavedAccount(int id) const {
  return ParseJson<PlayerAccount>(dir.Read(fmt::format("accounts/{}.json", id))).value();
}

// This order fits a command and its answer into one frame. Saves settle before the clients read,
// so a test that has seen an answer can look at the files. Nothing called from the two loops may
// add a client, as that could move the list under them.
void TestWorld::Frame(double seconds) {
  for (const auto& client : clients) client->net.Flush();
  time.Advance(seconds);
  server->Frame();
  Context().saves.Settle();
  for (const auto& client : clients) {
    client->clock.BeginFrame();
    if (client->reading) client->net.Receive();
  }
  stepped();
}

void TestWorld::Step() { Frame(FrameSeconds); }

void TestWorld::Run(Seconds duration) {
  RunUntil([] { return false; }, duration);
}

// The condition is asked before each step and again for the result, so it takes no frame if it is
// already true, and has to stay true when asked twice. At 30 ticks a second, a limit of 2 s would
// be 60 frames.
bool TestWorld::RunUntil(const std::function<bool()>& done, Seconds limit) {
  for (int frames = RoundToInt(limit.count() / FrameSeconds); frames > 0 && !done(); --frames) Step();
  return done();
}

void TestWorld::Skip(Seconds duration) { Frame(duration.count()); }

void TestWorld::SkipTo(const DateTime& utc) {
  Frame(static_cast<double>(ToTicks(utc) - time.UtcNow()) / TicksPerSecond);
}

void TestWorld::Restart() {
  server->Stop();
  CrashAndRestart();
}

void TestWorld::CrashAndRestart() {
  // The old server must be gone before Start opens the folder that it holds.
  server.reset();
  Start();
}

void Place(ShipCombat& ship, int map, float x, float z) {
  // Stopped first, so that an earlier order does not carry the ship away from the point.
  ship.controller.ServerStop();
  ship.Whole().Teleport(MapData::Get(map).center + Vec3(x, 0, z), ship.Heading());
}

}  // namespace saltmere
