// The state behind the login window: what is typed, the attempt under way, and reconnecting after a drop.
#pragma once

#include <string>

#include "client/login/saved_accounts.h"
#include "client/login/server_list.h"
#include "game/account/human_check.h"
#include "game/account/login_client.h"
#include "platform/core/refusal.h"
#include "platform/core/signal.h"

namespace saltmere {

// The program's one connection, as the login sees it.
class Connector {
 public:
  virtual ~Connector() = default;

  // Each says why it could not even begin.
  virtual Refusal StartClient(const std::string& address) = 0;
  virtual Refusal StartHost() = 0;

  virtual bool ClientActive() const = 0;
  virtual bool HasPlayer() const = 0;
  virtual bool Hosting() const = 0;
};

class LoginUI {
 public:
  enum Mode { ModeLogin, ModeRegister, ModeForgot };
  enum class Step { Details, Code };

  struct StatusLine {
    enum class Look { Plain, Success, Error };

    std::string text;
    Look look = Look::Plain;
  };

  LoginUI(const FrameClock& clock, Preferences& preferences, Connector& connector, ServerList servers,
          PasswordVault vault, int buildNumber);

  void Update();
  bool Visible() const;
  bool Connecting() const { return connecting; }
  StatusLine Status() const;

  // With the typed name and password.
  void LogIn();
  void LogInSaved(const SavedAccount& account);
  void LogInLocally() { Connect(true); }

  void RequestRegisterCode();
  void ConfirmRegistration();
  void RequestResetCode();
  void ConfirmReset();
  void SetMode(Mode to);
  // From the code back to the details of a registration.
  void EditDetails(std::string notice = {});

  bool Remembers() const;
  void ToggleRemember();

  // The link closed without ever having opened.
  void OnUnreachable() { unreachable = !automatic; }
  void OnRenamed(const std::string& oldName, const std::string& newName);

  LoginClient handshake;
  HumanCheck humanCheck;
  ServerList servers;
  SavedAccounts saved;

  Mode mode = ModeLogin;
  Step step = Step::Details;
  std::string username;
  std::string password;
  std::string password2;
  std::string email;
  std::string code;
  std::string newPass;
  std::string newPass2;

  // Set by the player's own quit, so that the drop which follows is not mended.
  bool UserLogout = false;

  // An attempt has begun or the mode has changed: nothing is being typed or chosen any more.
  Signal<> movedOn;

 private:
  void Connect(bool host);
  void ConnectOp(int op, const std::string& pass, const std::string& theCode);
  void BeginAttempt(bool host);
  void CheckOpResult();
  void OnPlayerPresent();
  void WatchForDrop();
  void Reconnect();
  void RememberCurrent() { saved.Remember(username, password, address); }

  const FrameClock& clock;
  Preferences& preferences;
  Connector& connector;

  // Of the latest attempt.
  std::string address;
  bool connecting = false;
  double connectStart = 0;
  bool lastWasHost = false;
  bool automatic = false;
  bool unreachable = false;
  bool pendingSave = false;

  std::string opInfo;
  bool opInfoOk = false;
  int seenOpCount = 0;

  bool inGame = false;
  int reconnectTries = 0;
  double nextReconnect = 0;
  std::string reconnectInfo;
};

}  // namespace saltmere
