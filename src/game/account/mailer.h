// The server's way out to e-mail. Each mail goes on a thread of its own; the frame never waits for one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/refusal.h"

namespace saltmere {

class FrameClock;

class Mailer {
 public:
  static constexpr std::string_view FileName = "mail_settings.json";
  static constexpr int MaxEmailLength = 64;

  // Runs in Tick, or at once when there are no settings. It holds objects by handle.
  using Completion = std::function<void(const Refusal& failure)>;

  // An empty `caFile` trusts the system's certificate authorities.
  Mailer(std::string_view saveDir, const FrameClock& clock, std::string caFile = "");
  // Gives up the mails that are on their way.
  ~Mailer();

  // The settings are read anew for each of these, so the operator may edit them while the server runs.
  bool Configured() const;
  void Send(std::string to, std::string subject, std::string body, Completion completion = {});

  void Tick();
  // Whether a mail is on its way, or its completion has yet to run.
  bool Busy() const;

  static bool ValidEmail(std::string_view address);

 private:
  struct Outbox;

  const std::string settingsPath;
  const FrameClock& clock;
  const std::string caFile;
  std::unique_ptr<Outbox> outbox;
};

}  // namespace saltmere
