/*
 * Takes each connection from its accept to its admission or its closing. The constructor hooks the
 * server's events and messages to the handlers here: a client sends its version first, then one
 * login or account request, and the Handshake in the connection's state tells how far it has come.
 * Both kinds of request lead either to AcceptAccount, which alone admits here, or to an answer
 * followed by a delayed close. Online is shared with the host: an id that stays in it keeps its
 * account from logging in again.
 */
#include "game/account/authenticator.h"

#include "game/account/account_store.h"
#include "platform/core/crypto.h"
#include "platform/core/log.h"
#include "platform/core/scheduler.h"
#include "platform/net/net_server.h"

namespace saltmere {
namespace {

// How far a connection has come.
struct Handshake {
  // TakesRequest demands this from everyone but a local test client.
  bool versionOk = false;
  // It has had its one request: it waits for the answer, or to be closed.
  bool pendingReject = false;
  // Null until AcceptAccount sets it. The pointer may be kept because the store never moves a
  // record.
  PlayerAccount* account = nullptr;
};

// Serving an admitted connection again would leave its first account online for good.
bool IsIgnored(Connection& connection) {
  return connection.IsAdmitted() || connection.State<Handshake>().pendingReject;
}

}  // namespace

PlayerAccount* AccountOf(const Connection& connection) {
  // Null here covers a connection without a handshake; a handshake not yet accepted gives null
  // through its account.
  const Handshake* handshake = connection.FindState<Handshake>();
  return handshake ? handshake->account : nullptr;
}

// The limits are declared before the operations in the class, so they already exist when the
// operations are handed a reference to them.
SaltmereAuthenticator::SaltmereAuthenticator(NetServer& net, Scheduler& scheduler, AccountStore& accounts,
                                             Mailer& mailer, LoginOptions options)
    : net(net),
      scheduler(scheduler),
      accounts(accounts),
      options(std::move(options)),
      limits(net.Clock()),
      operations(accounts, mailer, limits, net.Clock()) {
  net.SetAdmission([this](const std::string& address, const AddressKeys& keys, OpenFrom open) {
    return limits.NewConnection(address, keys, open);
  });
  net.SetSecurityLog(
      [this](const std::string& address, std::string_view text) { limits.SecurityLog(address, text); });
  net.connected.Connect([this](Connection& connection) { OnConnected(connection); });
  net.OnMessage<VersionCheck>(std::bind_front(&SaltmereAuthenticator::OnVersionCheck, this));
  net.OnMessage<AuthRequest>(std::bind_front(&SaltmereAuthenticator::OnAuthRequest, this));
  net.OnMessage<AccountOpRequest>(std::bind_front(&SaltmereAuthenticator::OnAccountOp, this));
  Log::Info("Saltmere: sunucu {}", GameVersion::Text(BuildNumber()));
}

// Its admission was decided at its accept (LoginLimits::NewConnection), before any TLS work.
void SaltmereAuthenticator::OnConnected(Connection& connection) {
  // A local connection gets neither the admission refusal nor the login timeout.
  if (connection.IsLocal()) return;
  // The refusal is sent only now, when there is a connection to carry it. Returning here also
  // spares it the login timer, since Reject sets its own for closing.
  if (const Refusal& refused = connection.Refused()) return Reject(connection, *refused);
  // Nothing cancels this timer after a login; OnTimeout then finds the connection admitted and
  // does nothing.
  scheduler.After(connection, AuthTimeout, [this, &connection] { OnTimeout(connection); });
}

void SaltmereAuthenticator::OnTimeout(Connection& connection) {
  // A connection whose account request is still being served has pendingReject set, so a slow mail
  // does not get it cut off here.
  if (IsIgnored(connection)) return;
  limits.SecurityLog(connection.Address(), "giris yapmadan bekledi, baglanti kesildi");
  connection.Close();
}

void SaltmereAuthenticator::OnVersionCheck(Connection& connection, const VersionCheck& check) {
  if (IsIgnored(connection)) return;
  // Only an equal number passes, so a client newer than the server is turned away too. A failed
  // check sets pendingReject through DelayedReject, and a second try on the same connection is
  // then ignored.
  if (check.version == BuildNumber() || IsLocalTest(connection)) {
    connection.State<Handshake>().versionOk = true;
    connection.Vouch();
    return connection.Send(VersionResult{true, BuildNumber()});
  }
  Log::Info("Saltmere: eski surumle giris denemesi (istemci {}, sunucu {})", check.version, BuildNumber());
  connection.Send(VersionResult{false, BuildNumber(), VersionMessage(check.version)});
  DelayedReject(connection);
}

// Refuses a request that skipped the version check.
bool SaltmereAuthenticator::TakesRequest(Connection& connection) {
  // No answer is sent here: the connection is already in the game, or has its answer or its
  // closing ahead.
  if (IsIgnored(connection)) return false;
  if (connection.State<Handshake>().versionOk || IsLocalTest(connection)) return true;
  // The client's number is unknown at this point; 0 selects the message that names only the
  // server's version.
  Reject(connection, VersionMessage(0));
  return false;
}

void SaltmereAuthenticator::OnAuthRequest(Connection& connection, const AuthRequest& request) {
  if (!TakesRequest(connection)) return;
  const Refusal refusal =
      IsLocalTest(connection) ? LogInForLocalTest(connection, request) : LogIn(connection, request);
  // An empty refusal means that AcceptAccount has taken over. It may still have turned the account
  // away, for a ban for example, but has then answered by itself, so a second answer must not
  // follow.
  if (refusal) Reject(connection, *refusal);
}

Refusal SaltmereAuthenticator::LogIn(Connection& connection, const AuthRequest& request) {
  using enum AccountStore::NameUse;
  if (auto refusal = AccountStore::ValidateLogin(request.username, request.password, SignIn)) return refusal;
  if (request.register_)
    return "Kayıt artık e-posta doğrulamalı. Oyunu güncelleyip Kayıt Ol ekranından kayıt ol.";
  PlayerAccount* account = accounts.GetByName(request.username);
  if (!account) return "Böyle bir hesap yok. Yeni hesap için Kayıt Ol'a bas.";
  // Before any comparison, so that a blocked address cannot go on guessing the initial password either.
  if (auto refusal = limits.LoginBlocked(connection.Address(), account->id)) return refusal;

  // Tried before the ordinary check, so claiming the account does not count as a failed login. The
  // password just typed becomes the account's own.
  if (ClaimsAdmin(*account, request.password)) {
    accounts.SetPassword(*account, request.password);
    Log::Info("Saltmere: ADMIN sifresi belirlendi.");
  } else if (!AccountStore::CheckPassword(*account, request.password)) {
    limits.LoginFailed(connection.Address(), account->id);
    return "Şifre yanlış.";
  }
  AcceptAccount(connection, *account, false);
  return {};
}

bool SaltmereAuthenticator::ClaimsAdmin(const PlayerAccount& account, const std::string& password) const {
  // Holds only while the account has no password hash: once there is one, the initial password is
  // no longer compared.
  return account.isAdmin && account.passHash.empty() && !options.initialAdminPassword.empty() &&
         SecretsEqual(options.initialAdminPassword, password);
}

Refusal SaltmereAuthenticator::LogInForLocalTest(Connection& connection, const AuthRequest& request) {
  PlayerAccount* known = accounts.GetByName(request.username);
  using enum AccountStore::NameUse;
  if (auto refusal = AccountStore::ValidateName(request.username, known ? SignIn : Taken)) return refusal;
  // GetByName can miss a name that is taken all the same, because IsNameTaken also compares names
  // by how they look.
  if (!known && accounts.IsNameTaken(request.username)) return "Bu kullanıcı adı alınmış.";
  const std::string& password =
      AccountStore::PasswordLongEnough(request.password) ? request.password : options.localTestPassword;
  // The password matters only for a new account; a known one is entered without looking at it.
  AcceptAccount(connection, known ? *known : accounts.Create(request.username, password, ""), !known);
  return {};
}

void SaltmereAuthenticator::OnAccountOp(Connection& connection, const AccountOpRequest& request) {
  if (!TakesRequest(connection)) return;
  // Set before serving, because the answer may come much later: until then further requests are
  // ignored and OnTimeout leaves the connection alone.
  connection.State<Handshake>().pendingReject = true;

  // The player may have left by the time the mail has gone or the account is saved.
  const Handle<Connection> requester = connection;
  // The operation is copied out of the request, which may be gone when the answer is given.
  const auto answer = [this, requester, op = request.op](bool ok, const std::string& message) {
    if (requester) OpResult(*requester, {op, ok, message});
  };
  const auto logIn = [this, requester](PlayerAccount& account) {
    if (requester) AcceptAccount(*requester, account, true);
  };
  const bool localTest = IsLocalTest(connection);
  operations.Serve(request, {localTest ? "" : connection.Address(), localTest, answer, logIn});
}

void SaltmereAuthenticator::AcceptAccount(Connection& connection, PlayerAccount& account, bool created) {
  // Must come before the id enters Online. A ban found afterwards would leave the id there for a
  // player who never got in.
  if (IsBanned(account, net.Clock().UtcNow())) {
    return Reject(connection, fmt::format("Hesabın {} tarihine kadar banlı.", BanText(account)));
  }
  // The insertion is test and claim in one: it fails if the id is already there. No step after it
  // may refuse the login, or the id would have to be taken out again.
  if (!Online.insert(account.id).second) return Reject(connection, "Bu hesap zaten oyunda.");

  account.lastLogin = accounts.Now();
  // Replaces the whole handshake, which also clears the pendingReject of an account request. It
  // precedes the signal so that listeners can already use AccountOf.
  connection.State<Handshake>() = {.account = &account};
  const std::string greeting = created ? fmt::format("Hesabın oluşturuldu! ID: {}", account.id)
                                       : fmt::format("Hoş geldin, {}", account.username);
  // Sent before the listeners run, so the greeting is queued ahead of whatever they send.
  connection.Send(AuthResponse{true, greeting, account.id});
  Log::Info("Saltmere: giris {} (ID {}){}", account.username, account.id, created ? " [yeni hesap]" : "");
  connection.Admit();
  admitted(connection, account);
}

void SaltmereAuthenticator::Reject(Connection& connection, std::string message) {
  connection.Send(AuthResponse{false, std::move(message)});
  DelayedReject(connection);
}

// A success closes the connection as well: it has had its one request, and the player needs a new
// connection for the next.
void SaltmereAuthenticator::OpResult(Connection& connection, const AccountOpResult& result) {
  connection.Send(result);
  DelayedReject(connection);
}

void SaltmereAuthenticator::DelayedReject(Connection& connection) {
  // Set at once and not at the closing, so that messages arriving during the delay are ignored.
  connection.State<Handshake>().pendingReject = true;
  scheduler.After(connection, RejectDelay, [&connection] { connection.Close(); });
}

bool SaltmereAuthenticator::IsLocalTest(const Connection& connection) const {
  return options.localTest && connection.IsLocal();
}

std::string SaltmereAuthenticator::VersionMessage(int clientVersion) const {
  const std::string server = GameVersion::Format(BuildNumber());
  const std::string client = GameVersion::Format(clientVersion);
  // With server 123 and client 125, the player reads that the server is still at 1.23 while they
  // have 1.25, and is not told to update.
  if (clientVersion > BuildNumber()) {
    return fmt::format(
        "Sunucu henüz güncellenmedi (sunucu: Sürüm {}, sende: Sürüm {}). Biraz sonra tekrar dene.", server,
        client);
  }
  if (clientVersion <= 0) {
    return fmt::format("Oyunun yeni sürümü mevcut (Sürüm {})! Lütfen yeni sürümü yükleyin.", server);
  }
  return fmt::format(
      "Oyunun yeni sürümü mevcut! Lütfen yeni sürümü yükleyin. (Sende: Sürüm {}, yeni: Sürüm {})", client,
      server);
}

}  // namespace saltmere
