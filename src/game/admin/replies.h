// How an administrator's command is answered.
#pragma once

#include <string>

#include "platform/core/save_folder.h"

namespace saltmere {

class AccountStore;
class ShipCombat;
class Ships;
struct PlayerAccount;

void Confirm(const ShipCombat& admin, const std::string& text);
void Refuse(const ShipCombat& admin, const std::string& text);

// The outcome for a save: confirms once the change is on the disk, and says so when it could not get there.
// The note, of what the change itself left out, ends either answer.
SaveFolder::Outcome ConfirmOnceSaved(ShipCombat& admin, std::string text, std::string note = "");

// Puts the account, as it is at this moment, into the panel.
void SendAccount(const ShipCombat& admin, const Ships& ships, const PlayerAccount& account);

// The account that a command is about; null, with the reason told, when it is missing or not for this asker.
PlayerAccount* AccountFor(const ShipCombat& admin, const AccountStore& accounts, int id);

// A sub-administrator may not touch the ADMIN's account, and is told so.
bool SubAdminBlocked(const ShipCombat& admin, const AccountStore& accounts, int id);

}  // namespace saltmere
