// The server's accounts: all in memory, each with its own file in "accounts".
#pragma once

#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/account/player_account.h"
#include "platform/core/name_identity.h"
#include "platform/core/save_folder.h"

namespace saltmere {

class FrameClock;

// A record keeps its address for as long as the store exists, even after its account is deleted.
class AccountStore {
 public:
  static constexpr int AdminId = 999;
  static constexpr std::string_view AdminName = "ADMIN";
  static constexpr int MaxId = 999'999;
  static constexpr int MinNameLength = 3;
  static constexpr int MaxNameLength = 16;
  static constexpr int MinPasswordLength = 4;

  AccountStore(SaveFolder& saves, const FrameClock& clock);
  AccountStore(const AccountStore&) = delete;

  PlayerAccount* GetById(int id) const;
  // By the name's key. Older files may hold two names with one key: the name then finds the account
  // spelled exactly so, else the one whose name has the same simple lower case, else ADMIN, else the one
  // with the lowest id; the other is found by its id as ever.
  PlayerAccount* GetByName(std::string_view name) const;
  // Ignores letter case and surrounding white space.
  PlayerAccount* GetByEmail(std::string_view email) const;
  // In the order of their ids.
  std::vector<PlayerAccount*> All() const;
  // Those whose files are among the names of the save folder, in the order of their ids.
  std::vector<PlayerAccount*> OwnersOf(const std::set<std::string>& files) const;
  int Size() const { return static_cast<int>(byId.size()); }
  // In no order, for a pass over all that does not need one.
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const auto& [id, account] : byId) visit(*account);
  }
  bool IsDeleted(const PlayerAccount& account) const { return GetById(account.id) != &account; }

  // The caller has checked that the name is valid and free.
  PlayerAccount& Create(std::string_view username, std::string_view password, std::string_view email,
                        SaveFolder::Outcome outcome = {});
  [[nodiscard]] Refusal Rename(PlayerAccount* account, std::string_view newName);
  // Whatever else holds the old id is the caller's to re-key.
  [[nodiscard]] Refusal ChangeId(PlayerAccount* account, int newId);
  [[nodiscard]] Refusal Delete(int id, SaveFolder::Outcome outcome = {});
  void SetPassword(PlayerAccount& account, std::string_view password, SaveFolder::Outcome outcome = {});
  // A deleted account is not written; its outcome hears so at once.
  void Save(const PlayerAccount& account, SaveFolder::Outcome outcome = {});

  const std::string& Dir() const { return saves.Dir(); }
  // The UTC time in the form of `created` and `lastLogin`.
  std::string Now() const;

  // Trimmed, then the IdentityKey: names that a reader takes for one have one key, and only one account
  // may hold it.
  static std::string NameKey(std::string_view name);
  // By the name's key or, since folding hides what reads alike only in one case, by its SightKeys; an
  // account being renamed does not count against itself.
  bool IsNameTaken(std::string_view name, const PlayerAccount* renamed = nullptr) const;
  // A name taken now holds only what a name may, a letter among it, in one script; one saved before
  // those rules still signs in by its own spelling.
  enum class NameUse { Taken, SignIn };
  // Of the name composed, as it is then stored.
  static Refusal ValidateName(std::string_view name, NameUse use = NameUse::Taken);
  static bool PasswordLongEnough(std::string_view password);
  // The form of both, whether or not there is such an account.
  static Refusal ValidateLogin(std::string_view name, std::string_view password,
                               NameUse use = NameUse::Taken);
  static bool CheckPassword(const PlayerAccount& account, std::string_view password);

 private:
  void LoadFolder(const std::string& folder);
  void CreateAdmin();
  PlayerAccount& Add(PlayerAccount record);
  void Index(PlayerAccount& account);
  void Unindex(const PlayerAccount& account);
  void IndexName(const PlayerAccount& account);
  void UnindexName(const PlayerAccount& account);
  bool IsFree(int id) const;
  void RemoveFileOf(int id, const char* warning, SaveFolder::Outcome outcome = {});

  SaveFolder& saves;
  const FrameClock& clock;
  std::deque<PlayerAccount> records;
  std::unordered_map<int, PlayerAccount*> byId;
  std::unordered_map<std::string, int> idByName;
  SightIndex namesBySight;
  // The other holders of a key that older files gave to more than one account.
  std::unordered_multimap<std::string, int> alsoNamed;
  // The key and the name of each second holder that the log has told of.
  std::unordered_set<std::string> sharedKeysTold;
  // In UTF-16 units; a longer text is nobody's name, and is not folded.
  int longestName = MaxNameLength;
  // Ids that are free although the removal of their file may still be on its way.
  std::unordered_set<int> vacated;
  // Accounts loaded from a file that could not take the id's own name: it goes with the account.
  std::unordered_map<int, std::string> strays;
};

}  // namespace saltmere
