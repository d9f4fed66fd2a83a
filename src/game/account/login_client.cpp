/*
 * Carries one login attempt through a chain of replies. The opened link sends the build number, an
 * accepted version sends either a plain login or an account operation, and the answer lands in the
 * public fields for the owner to read. A refused version or login closes the connection.
 */
#include "game/account/login_client.h"

#include "platform/net/net_client.h"

namespace saltmere {

void LoginClient::Attach(NetClient& client) {
  AccountId = 0;
  client.connected.Connect([this, &client] { OnConnected(client); });
  client.OnMessage<VersionResult>([this, &client](const auto& result) { OnVersionResult(client, result); });
  client.OnMessage<AuthResponse>([this, &client](const auto& response) { OnAuthResponse(client, response); });
  client.OnMessage<AccountOpResult>(
      [this, &client](const auto& result) { OnAccountOpResult(client, result); });
}

void LoginClient::OnConnected(NetClient& client) {
  LastError.clear();
  UpdateRequired = false;
  client.Send(VersionCheck{buildNumber});
}

void LoginClient::OnVersionResult(NetClient& client, const VersionResult& result) {
  ServerVersion = result.serverVersion;
  if (!result.ok) {
    LastError = result.message.value_or("");
    // A client at build 41 facing server 42 must update; one at 43 is refused with the message
    // alone.
    UpdateRequired = buildNumber < result.serverVersion;
    client.Close();
  } else if (ClientOp != 0) {
    client.Send(AccountOpRequest{ClientOp, ClientUsername, ClientPassword, ClientEmail, ClientCode});
  } else {
    client.Send(AuthRequest{ClientUsername, ClientPassword, ClientRegister});
  }
}

void LoginClient::OnAuthResponse(NetClient& client, const AuthResponse& response) {
  if (!response.ok) {
    LastError = response.message;
    return client.Close();
  }
  WelcomeMessage = response.message;
  AccountId = response.id;
}

// The connection closes on success too: an account operation admits nobody, so AccountId stays 0
// and a login needs another attempt.
void LoginClient::OnAccountOpResult(NetClient& client, const AccountOpResult& result) {
  OpResultKind = result.op;
  OpResultOk = result.ok;
  OpResultMessage = result.message;
  ++OpResultCount;
  client.Close();
}

}  // namespace saltmere
