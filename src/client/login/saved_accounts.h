// The logins that the player asked to have remembered, newest first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/login/password_vault.h"
#include "platform/core/record.h"

namespace saltmere {

class Preferences;

struct SavedAccount {
  std::string user;
  // Protected; see PasswordVault.
  std::string pass;
  std::string addr;
  RECORD_FIELDS(user, pass, addr);
};

// Every change is written at once. Names are compared as the server tells them apart.
class SavedAccounts {
 public:
  SavedAccounts(Preferences& preferences, PasswordVault vault);

  // Folded, so that "ırmak" as a login was typed and "Irmak" as the server names the account are one.
  static bool SameUser(std::string_view a, std::string_view b);

  const std::vector<SavedAccount>& Items() const { return saved.items; }
  std::string PasswordOf(const SavedAccount& account) const { return vault.Deobf(account.pass); }

  // A known user keeps its place. A login without a name or a password is not kept.
  void Remember(std::string_view user, std::string_view password, std::string_view address);
  void Remove(int index);
  void Rename(std::string_view oldName, const std::string& newName);

 private:
  struct SavedList {
    std::vector<SavedAccount> items;
    RECORD_FIELDS(items);
  };

  void LoadSaved();
  void StoreSaved();

  Preferences& preferences;
  PasswordVault vault;
  SavedList saved;
};

}  // namespace saltmere
