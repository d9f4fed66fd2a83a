// A player changes their e-mail address, with a code that is mailed to the old one.
#pragma once

#include <string>

#include "game/ship/server_context.h"
#include "platform/core/refusal.h"

namespace saltmere {

class Mailer;
class ShipCombat;

class EmailChange {
 public:
  static constexpr int CodeLength = 6;
  static constexpr double EmailCodeLifetime = 600;
  static constexpr double EmailCodeResend = 60;
  static constexpr int EmailCodeMaxTries = 5;

  EmailChange(ServerContext& server, Mailer& mailer);

 private:
  void RequestCode(ShipCombat& ship);
  void MailCode(ShipCombat& ship, const std::string& code);
  void Confirm(ShipCombat& ship, const std::string& code, const std::string& newEmail);
  Refusal CheckAddress(const ShipCombat& ship, const std::string& address) const;
  void ChangeAddress(ShipCombat& ship, const std::string& address);

  ServerContext& server;
  Mailer& mailer;
};

}  // namespace saltmere
