// The client's side of the login. It outlasts its connections, each of which carries one attempt.
#pragma once

#include <string>

#include "game/account/game_version.h"
#include "game/account/protocol.h"

namespace saltmere {

class NetClient;

class LoginClient {
 public:
  explicit LoginClient(int buildNumber = GameVersion::Current()) : buildNumber(buildNumber) {}
  LoginClient(const LoginClient&) = delete;

  // Makes the attempt as soon as the link opens. Call it before the client's first Receive; this object
  // must last for as long as that client receives.
  void Attach(NetClient& client);

  // What to ask for.
  std::string ClientUsername;
  std::string ClientPassword;
  bool ClientRegister = false;
  int ClientOp = 0;  // 0 is a plain login.
  std::string ClientEmail;
  std::string ClientCode;

  // What the server answered.
  std::string LastError;
  bool UpdateRequired = false;
  int ServerVersion = 0;
  std::string WelcomeMessage;
  int AccountId = 0;  // 0 until the latest connection is admitted.
  // Grows with each result of an account operation, so that a new one can be told from the last.
  int OpResultCount = 0;
  int OpResultKind = 0;
  bool OpResultOk = false;
  std::string OpResultMessage;

 private:
  void OnConnected(NetClient& client);
  void OnVersionResult(NetClient& client, const VersionResult& result);
  void OnAuthResponse(NetClient& client, const AuthResponse& response);
  void OnAccountOpResult(NetClient& client, const AccountOpResult& result);

  int buildNumber;
};

}  // namespace saltmere
