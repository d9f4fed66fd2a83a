// Hands one mail to the operator's relay: SMTP submission over TLS from the first byte, with AUTH LOGIN.
#pragma once

#include <atomic>
#include <string>
#include <string_view>

#include "platform/core/date.h"
#include "platform/core/record.h"
#include "platform/core/refusal.h"

namespace saltmere {

// The content of "mail_settings.json".
struct MailSettings {
  static constexpr int DefaultPort = 465;

  std::string host;
  int port = DefaultPort;
  std::string user = "saltmere@localhost";  // The login name, and the sender's address.
  std::string password;
  std::string fromName = "Salt Mere";

  RECORD_FIELDS(host, port, user, password, fromName);

  std::string RelayHost() const;
  // The ports on which relays expect plain text first are taken for the default.
  int RelayPort() const;
};

struct OutgoingMail {
  std::string to;
  std::string subject;
  std::string body;
  Ticks date = 0;
};

// Whether the address can stand between angle brackets in a command without ending it.
bool FitsSmtpCommand(std::string_view address);

// Waits for the whole exchange. An empty `caFile` trusts the system's authorities.
[[nodiscard]] Refusal SendNow(const MailSettings& settings, const OutgoingMail& mail,
                              const std::string& caFile, const std::atomic<bool>& cancelled);

}  // namespace saltmere
