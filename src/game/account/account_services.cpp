/*
 * Builds the account services over one save folder and the server's clock; the authenticator comes
 * last, because it is given the store and the mailer.
 */
#include "game/account/account_services.h"

#include "platform/net/net_server.h"

namespace saltmere {

AccountServices::AccountServices(NetServer& net, SaveFolder& saves, Scheduler& scheduler,
                                 const AccountOptions& options)
    : store(saves, net.Clock()),
      config(saves),
      botWatch(saves, net.Clock()),
      mailer(saves.Dir(), net.Clock(), options.mailCaFile),
      authenticator(net, scheduler, store, mailer, options.login) {}

}  // namespace saltmere
