// What this floor gives a server, made in the order in which it loads.
#pragma once

#include <string>

#include "game/account/account_store.h"
#include "game/account/authenticator.h"
#include "game/account/bot_watch.h"
#include "game/account/mailer.h"
#include "game/account/server_config.h"

namespace saltmere {

struct AccountOptions {
  LoginOptions login;
  // Vouches for the mail relay in place of the system's certificate authorities.
  std::string mailCaFile;
};

// The host ticks the scheduler, the mailer and the bot watch each frame, and saves the bot watch at the end.
struct AccountServices {
  AccountServices(NetServer& net, SaveFolder& saves, Scheduler& scheduler, const AccountOptions& options);

  AccountStore store;
  ServerConfig config;
  BotWatch botWatch;
  Mailer mailer;
  SaltmereAuthenticator authenticator;
};

}  // namespace saltmere
