#include "client/login/saved_accounts.h"

#include <algorithm>

#include "platform/core/json.h"
#include "platform/core/name_identity.h"
#include "platform/core/preferences.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr std::string_view PrefSaved = "Saltmere.KayitliHesaplar";

}  // namespace

SavedAccounts::SavedAccounts(Preferences& preferences, PasswordVault vault)
    : preferences(preferences), vault(std::move(vault)) {
  LoadSaved();
}

bool SavedAccounts::SameUser(std::string_view a, std::string_view b) {
  return IdentityKey(Trim(a)) == IdentityKey(Trim(b));
}

void SavedAccounts::Remember(std::string_view user, std::string_view password, std::string_view address) {
  if (IsBlank(user) || password.empty()) return;
  SavedAccount login{Trim(user), vault.Obf(password), Trim(address)};
  auto& items = saved.items;
  const auto known = std::find_if(items.begin(), items.end(), [&](const SavedAccount& account) {
    return SameUser(account.user, login.user);
  });
  if (known == items.end()) {
    items.insert(items.begin(), std::move(login));
  } else {
    *known = std::move(login);
  }
  StoreSaved();
}

void SavedAccounts::Remove(int index) {
  if (!HasIndex(saved.items, index)) return;
  saved.items.erase(saved.items.begin() + index);
  StoreSaved();
}

void SavedAccounts::Rename(std::string_view oldName, const std::string& newName) {
  bool renamed = false;
  for (SavedAccount& account : saved.items) {
    if (!SameUser(account.user, oldName)) continue;
    account.user = newName;
    renamed = true;
  }
  if (renamed) StoreSaved();
}

void SavedAccounts::LoadSaved() {
  saved = ParseJson<SavedList>(preferences.GetString(PrefSaved)).value_or(SavedList{});
}

void SavedAccounts::StoreSaved() {
  preferences.SetString(PrefSaved, ToJson(saved));
  preferences.Flush();
}

}  // namespace saltmere
