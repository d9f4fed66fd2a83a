// Loading an account into the panel, and every change of it that leaves its id as it is.
#pragma once

#include <string>

#include "game/ship/server_context.h"

namespace saltmere {

class AccountBinding;
class Moderation;
class ShipCombat;
struct JsonText;
struct PlayerAccount;
struct ShipServices;

struct AdminState {
  // The account that this administrator's panel shows; it is sent again when a command changes it.
  int adminLastLoaded = -1;
};

class AccountCommands {
 public:
  AccountCommands(ShipServices& rules, Moderation& moderation);

 private:
  void Load(ShipCombat& admin, int id);
  void Apply(ShipCombat& admin, const JsonText& json, const JsonText& origJson);
  void GiveVip(ShipCombat& admin, int id, int days);
  void SetSubAdmin(ShipCombat& admin, int id, bool value);
  void SetEmail(ShipCombat& admin, int id, const std::string& typed);
  void SetHidden(ShipCombat& admin, int id, bool value);
  void SetFullSight(ShipCombat& admin, int id, bool value);
  void SetBadge(ShipCombat& admin, int id, bool show);

  void EndFightsOf(ShipCombat& hidden);
  // Both save and confirm. The second leaves alone a panel that shows another account.
  void SaveAndShow(ShipCombat& admin, PlayerAccount& account, std::string done);
  void SaveAndRefresh(ShipCombat& admin, PlayerAccount& account, std::string done);
  void ReloadIfLoaded(ShipCombat& admin, int id);

  ServerContext& server;
  AccountBinding& binding;
};

}  // namespace saltmere
