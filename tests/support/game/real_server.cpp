/*
 * Starts the program as a child process, learns from its output where it listens, and connects
 * clients to it over TLS. The constructor takes the port and the fingerprint from that output, and
 * Dial uses both for each RemotePlayer. Accounts written with WriteAccount share the password that
 * RemotePlayer logs in with.
 */
#include "support/game/real_server.h"

#include <stdexcept>

#include "game/population/replicas.h"
#include "game/ship/account_binding.h"
#include "game/ship/player_target.h"
#include "platform/core/crypto.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/text.h"
#include "platform/net/tls_link.h"

namespace saltmere {
namespace {

constexpr const char* Loopback = "127.0.0.1";

// The mark must be in the text. From "-port 4000 -x" and the mark "-port " this gives "4000". A
// word at the very end works too, as substr stops where the text does.
std::string WordAfter(const std::string& text, const std::string& mark) {
  const size_t start = text.find(mark) + mark.size();
  return text.substr(start, text.find_first_of(" \n", start) - start);
}

// Passes each call on to the inner link. The buffer may still hold earlier bytes, so Receive
// counts its growth: from 100 bytes to 160 adds 60.
class CountingLink final : public Link {
 public:
  CountingLink(std::unique_ptr<Link> inner, size_t& count) : inner(std::move(inner)), count(count) {}

  void Receive(std::string& bytes) override {
    const size_t before = bytes.size();
    inner->Receive(bytes);
    count += bytes.size() - before;
  }
  void Send(std::string_view bytes) override { inner->Send(bytes); }
  void Close() override { inner->Close(); }
  Status GetStatus() const override { return inner->GetStatus(); }
  size_t Backlog() override { return inner->Backlog(); }
  const std::string& Address() const override { return inner->Address(); }

 private:
  std::unique_ptr<Link> inner;
  size_t& count;
};

std::unique_ptr<Link> Dial(const RealServer& server, int seat) {
  const DialOptions options{.sourceAddress = fmt::format("127.1.{}.{}", seat / 250, seat % 250 + 1)};
  return ConnectTls(Loopback, server.port, server.fingerprint, options);
}

std::vector<std::string> ServerCommand(const TempDir& saves, const std::vector<std::string>& flags) {
  std::vector<std::string> command{
      RealServer::Program(), "-server", "-saveDir", saves.Path(), "-bind", Loopback, "-port", "0"};
  command.insert(command.end(), flags.begin(), flags.end());
  return command;
}

std::vector<std::string> WithPassword(std::vector<std::string> environment) {
  environment.push_back(std::string("SALTMERE_ADMIN_PASSWORD=") + RealServer::Password);
  return environment;
}

}  // namespace

RealServer::RealServer(const TempDir& saves, const std::vector<std::string>& flags, int descriptorLimit,
                       std::vector<std::string> environment)
    : process(ServerCommand(saves, flags), WithPassword(std::move(environment)), descriptorLimit) {
  // Both values are read from the output as it stands after this wait, so the port must not be
  // printed later than the fingerprint.
  if (!process.WaitForOutput(" -fingerprint ")) throw std::runtime_error(process.Output());
  port = ParseInt(WordAfter(process.Output(), " -port ")).value();
  fingerprint = WordAfter(process.Output(), " -fingerprint ");
}

std::string RealServer::Program() { return JoinPath(FolderOf(ProgramPath()), "saltmere"); }

PlayerAccount NewAccount(int id) {
  PlayerAccount account{.id = id, .username = fmt::format("Kaptan{}", id), .salt = NewGuid()};
  // Has to be built just as the server's login check expects it, or the password is refused.
  account.passHash = ToHex(Sha256(account.salt + "|" + RealServer::Password));
  EnsureHoldings(account);
  return account;
}

void WriteAccount(const TempDir& saves, const PlayerAccount& account) {
  saves.Write(fmt::format("accounts/{}.json", account.id), ToJson(account, JsonStyle::Indented));
}

// The link keeps a reference to bytesReceived, and net one to clock, so both are declared before
// net in the class. Nothing is read until Frame, by which time the login and the replicas are
// attached.
RemotePlayer::RemotePlayer(const RealServer& server, const GameData& data, const std::string& name, int seat)
    : net(clock, std::make_unique<CountingLink>(Dial(server, seat), bytesReceived)) {
  login.ClientUsername = name;
  login.ClientPassword = RealServer::Password;
  login.Attach(net);
  RegisterReplicas(net, data);
}

void RemotePlayer::Frame() {
  clock.BeginFrame();
  // Receiving first lets replies to what has just arrived go out in the same frame.
  net.Receive();
  net.Flush();
}

const ShipCombat* RemotePlayer::Ship() const {
  return net.Player() ? &static_cast<PlayerTarget*>(net.Player())->combat : nullptr;
}

}  // namespace saltmere
