// The server's side of the login: admits a new connection for an account, or says why not and closes it.
#pragma once

#include <string>
#include <unordered_set>

#include "game/account/account_operations.h"
#include "game/account/game_version.h"
#include "game/account/login_limits.h"
#include "game/account/protocol.h"
#include "platform/core/signal.h"

namespace saltmere {

class Connection;
class NetServer;
class Scheduler;

struct LoginOptions {
  // Claims an administrator's account that has no password yet. While it is empty, nobody can.
  std::string initialAdminPassword;
  // Lets a local host's own client into any account without its password, and opens the missing ones.
  bool localTest = false;
  // What such a new account gets in place of a password that is too short.
  std::string localTestPassword;
  int buildNumber = GameVersion::Current();
};

// The account that the connection was admitted for, or null.
PlayerAccount* AccountOf(const Connection& connection);

class SaltmereAuthenticator {
 public:
  // Seconds that a connection has to log in.
  static constexpr double AuthTimeout = 25;
  // Seconds between a refusal and the closing of its connection.
  static constexpr double RejectDelay = 1;

  // Answers the server's connections from now on, so it must last for as long as the server receives.
  SaltmereAuthenticator(NetServer& net, Scheduler& scheduler, AccountStore& accounts, Mailer& mailer,
                        LoginOptions options);
  SaltmereAuthenticator(const SaltmereAuthenticator&) = delete;

  int BuildNumber() const { return options.buildNumber; }
  // Once a frame: the limits forget a slice of the addresses and accounts that they no longer count.
  void Tick() { limits.PruneSecurityMaps(); }
  const LoginLimits& Limits() const { return limits; }

  // The ids that are logged in. The host takes one out when its connection ends.
  std::unordered_set<int> Online;
  // The connection has been greeted and admitted; its player is the listener's to add.
  Signal<Connection&, PlayerAccount&> admitted;

 private:
  void OnConnected(Connection& connection);
  void OnTimeout(Connection& connection);
  void OnVersionCheck(Connection& connection, const VersionCheck& check);
  void OnAuthRequest(Connection& connection, const AuthRequest& request);
  void OnAccountOp(Connection& connection, const AccountOpRequest& request);

  bool TakesRequest(Connection& connection);
  Refusal LogIn(Connection& connection, const AuthRequest& request);
  Refusal LogInForLocalTest(Connection& connection, const AuthRequest& request);
  bool ClaimsAdmin(const PlayerAccount& account, const std::string& password) const;
  void AcceptAccount(Connection& connection, PlayerAccount& account, bool created);
  void Reject(Connection& connection, std::string message);
  void OpResult(Connection& connection, const AccountOpResult& result);
  void DelayedReject(Connection& connection);

  bool IsLocalTest(const Connection& connection) const;
  std::string VersionMessage(int clientVersion) const;

  NetServer& net;
  Scheduler& scheduler;
  AccountStore& accounts;
  const LoginOptions options;
  LoginLimits limits;
  AccountOperations operations;
};

}  // namespace saltmere
