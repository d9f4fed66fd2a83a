// A real SMTP relay (aiosmtpd) on a free port, with TLS from the first byte and a certificate of its own CA.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/test_ca.h"

namespace saltmere {

struct RelayedMail {
  std::string from;
  std::string to;
  // The message as it travelled.
  std::string raw;
  // As a mail program would show it.
  std::string body;

  // The first run of six digits in the body.
  std::string Code() const;
};

class MailRelay {
 public:
  static constexpr const char* User = "sunucu@example.com";
  static constexpr const char* Password = "uygulama-şifresi";
  // The relay turns this recipient down with a long reply of several lines, and hangs up on that one.
  static constexpr const char* UnknownRecipient = "yok@example.com";
  static constexpr const char* FatalRecipient = "kapat@example.com";

  // The name is the one on its certificate; it is always reached as "localhost".
  explicit MailRelay(const std::string& name = "localhost");

  const std::string& CaFile() const { return ca.CaFile(); }
  // A "mail_settings.json" that leads here.
  std::string SettingsJson(const std::string& password = Password) const;
  // A mail is here by the time its sender hears that it was taken.
  std::vector<RelayedMail> Mails() const;

 private:
  TestCa ca;
  TempDir inbox;
  std::unique_ptr<ChildProcess> process;
};

}  // namespace saltmere
