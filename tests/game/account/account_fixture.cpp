/*
 * Runs a login server by hand, one frame at a time, on a clock that moves only when a test says
 * so. Within a frame the server receives, works, saves and sends before the visitors take their
 * turn, so a visitor's message is read in the next frame. The helpers connect a visitor, fill in
 * its request and settle, so its answer can be read as soon as they return.
 */
#include "account_fixture.h"

#include "support/wait.h"

namespace saltmere {

SavesFixture::SavesFixture() {
  std::string failure;
  saves = SaveFolder::Open(dir.Path(), failure, false);
}

void SavesFixture::Pass(double seconds) {
  time.Advance(seconds);
  clock.BeginFrame();
}

void LoginFixture::Start() {
  // Pending saves are written first, so that the new services read them back. The visitors and
  // accounts go before the server and scheduler that the accounts were built on are replaced.
  saves->Drain();
  visitors.clear();
  accounts.reset();
  scheduler.emplace(clock);
  server.emplace(clock);
  accounts.emplace(*server, *saves, *scheduler, options);
  // Frees the account when its connection ends, or it would go on counting as online.
  server->disconnected.Connect([this](Connection& connection) {
    if (const PlayerAccount* account = AccountOf(connection))
      accounts->authenticator.Online.erase(account->id);
  });
}

void LoginFixture::Frame(double seconds) {
  Pass(seconds);
  server->Receive();
  scheduler->Tick();
  accounts->authenticator.Tick();
  accounts->mailer.Tick();
  saves->Drain();
  server->Flush();
  for (Visitor& visitor : visitors) {
    visitor.net.Receive();
    visitor.net.Flush();
  }
}

void LoginFixture::Settle() {
  // The mailer is not busy until the request has reached the server, so a few frames come before
  // the wait. The last one delivers the answer that the mail's end brought about.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(WaitUntil([&] { return Frame(), !accounts->mailer.Busy(); }));
  Frame();
}

std::unique_ptr<Link> LoginFixture::Dial(const std::string& address) {
  LinkPair link = address == Local ? MakeLocalLink() : MakeMemoryLink(address);
  server->Accept(std::move(link.serverEnd));
  return std::move(link.clientEnd);
}

LoginFixture::Visitor& LoginFixture::Connect(const std::string& address, int build) {
  // The list never moves its elements, so the reference holds while more visitors join, until
  // Start clears them.
  return visitors.emplace_back(clock, Dial(address), build);
}

LoginFixture::Visitor& LoginFixture::LogIn(const std::string& name, const std::string& password,
                                           const std::string& address, int build) {
  Visitor& visitor = Connect(address, build);
  visitor.login.ClientUsername = name;
  visitor.login.ClientPassword = password;
  visitor.login.Attach(visitor.net);
  Settle();
  return visitor;
}

LoginFixture::Visitor& LoginFixture::Ask(const AccountOpRequest& request, const std::string& address) {
  Visitor& visitor = Connect(address);
  visitor.login.ClientOp = request.op;
  visitor.login.ClientUsername = request.username;
  visitor.login.ClientPassword = request.password;
  visitor.login.ClientEmail = request.email;
  visitor.login.ClientCode = request.code;
  visitor.login.Attach(visitor.net);
  Settle();
  return visitor;
}

}  // namespace saltmere
