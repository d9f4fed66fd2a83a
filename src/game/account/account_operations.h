// Registration and password reset, which a player does without being logged in. Each takes two requests:
// one that has a code mailed, and one that brings the code back.
#pragma once

#include <functional>
#include <string>

#include "game/account/human_check.h"
#include "game/account/pending_codes.h"
#include "game/account/protocol.h"

namespace saltmere {

class AccountStore;
class LoginLimits;
class Mailer;
struct PlayerAccount;

class AccountOperations {
 public:
  // Who asks. Exactly one of the two functions is called, at once or when the mail or the save is done.
  struct Requester {
    std::string address;     // Empty for one whom no limit applies to.
    bool localTest = false;  // Needs no proof of work.
    std::function<void(bool ok, const std::string& message)> answer;
    std::function<void(PlayerAccount& created)> logIn;
  };

  AccountOperations(AccountStore& accounts, Mailer& mailer, LoginLimits& limits, const FrameClock& clock)
      : accounts(accounts), mailer(mailer), limits(limits), humanCheck(clock), pendingCodes(clock) {}

  void Serve(AccountOpRequest request, const Requester& from);

 private:
  // One that refuses has left the answer to its caller.
  Refusal Dispatch(const AccountOpRequest& request, const Requester& from);
  Refusal RegisterCode(const AccountOpRequest& request, const Requester& from);
  Refusal RegisterConfirm(const AccountOpRequest& request, const Requester& from);
  Refusal ResetCode(const AccountOpRequest& request, const Requester& from);
  Refusal ResetConfirm(const AccountOpRequest& request, const Requester& from);

  void SendCodeMail(const Requester& from, std::string to, std::string subject, std::string body,
                    std::string okText);

  AccountStore& accounts;
  Mailer& mailer;
  LoginLimits& limits;
  HumanCheckVerifier humanCheck;
  PendingCodes pendingCodes;
};

}  // namespace saltmere
