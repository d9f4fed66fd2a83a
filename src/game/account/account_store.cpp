#include "game/account/account_store.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "platform/core/clock.h"
#include "platform/core/crypto.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/name_identity.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

constexpr std::string_view Folder = "accounts";
constexpr const char* NoAccount = "Hesap yok.";
constexpr const char* Reserved = "Bu kullanıcı adı kullanılamaz.";

// What the game itself calls its ships, its monsters and the reader.
constexpr std::string_view ReservedNames[] = {
    "Korsan Gemisi", "Haydut Teknesi", "Iguana",      "Trankus", "Serena",  "MobyDick",
    "Gigantur",      "Azurenos",       "Elmato",      "Azzlann", "Octalus", "Raskvarik",
    "Glasciadon",    "Gemi Enkazı",    "Kızıl Ejder", "Sen",     "Oyuncu"};

std::string FilePath(int id) { return fmt::format("{}/{}.json", Folder, id); }
std::string FileName(int id) { return fmt::format("{}.json", id); }

std::string NewSalt() { return NewGuid(); }

std::string Hash(std::string_view salt, std::string_view password) {
  return ToHex(Sha256(fmt::format("{}|{}", salt, password)));
}

// Their keys, made once.
const std::vector<std::string>& ReservedKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> made;
    for (const std::string_view reserved : ReservedNames) made.push_back(IdentityKey(reserved));
    return made;
  }();
  return keys;
}

// What they read as, for new names alone: a name saved before still signs in.
const SightIndex& ReservedSights() {
  static const SightIndex sights = [] {
    SightIndex made;
    for (const std::string_view reserved : ReservedNames) made.Add(reserved);
    return made;
  }();
  return sights;
}

constexpr NameFaultTexts UserNameFaults{
    .character = "Kullanıcı adında sadece harf, rakam, _ ve - olabilir.",
    .noLetter = "Kullanıcı adında en az bir harf olmalı.",
    .mixedScripts = "Kullanıcı adında farklı alfabelerin harf ve rakamları karıştırılamaz."};

bool IsNameCharacter(char32_t character) {
  return IsLetterOrDigit(character) || character == '_' || character == '-';
}

bool IsAdministrator(const PlayerAccount& account) {
  return account.id == AccountStore::AdminId || account.isAdmin;
}

// A readable file of an account.
struct AccountFile {
  std::string name;
  PlayerAccount record;
};

// One holds a number for each kind of goods, its quests, 120 lines of its logbook and a code for each coupon
// used, a few KB in all; an administrator's edit of one arrives in at most 4 MiB. Four times that leaves room
// for the indented save of the largest edit.
constexpr uint64_t MaxFileBytes = uint64_t{16} << 20;

// What stands at an account's name and is no regular file, a link to one among them, is never read.
std::optional<AccountFile> ReadAccountFile(const std::string& folder, const std::string& name) {
  const std::string path = JoinPath(folder, name);
  std::optional<std::string> text;
  AccountFile file{.name = name};
  Refusal failure = ReadRegularFileIfThere(path, text, MaxFileBytes);
  if (!failure && !text) return std::nullopt;
  if (!failure) failure = FromJson(*text, file.record);
  if (failure) {
    Log::Warning("Saltmere: hesap dosyasi okunamadi {}: {}", path, *failure);
    return std::nullopt;
  }
  if (file.record.id <= 0 || file.record.username.empty()) return std::nullopt;
  return file;
}

// Only the file named after the id is ever saved again, so whatever else holds the id is older than it: a
// copy, or a file renamed by hand. Without such a file, the one written last holds the newest play; on a
// tie the first name wins, so the choice never hangs on the order in which the folder lists them.
size_t Keeper(const SaveFolder& saves, int id, const std::vector<AccountFile>& files) {
  const auto named =
      std::find_if(files.begin(), files.end(), [&](const auto& file) { return file.name == FileName(id); });
  if (named != files.end()) return named - files.begin();
  const auto written = [&](const AccountFile& file) {
    return LastWriteTime(saves.Path(JoinPath(Folder, file.name))).value_or(0);
  };
  const auto newest = std::max_element(files.begin(), files.end(),
                                       [&](const auto& a, const auto& b) { return written(a) < written(b); });
  return newest - files.begin();
}

// The others are set aside as a damaged file is, never deleted: they may hold what an operator wants back.
AccountFile KeepOne(SaveFolder& saves, int id, std::vector<AccountFile>& files) {
  AccountFile& kept = files[Keeper(saves, id, files)];
  for (const AccountFile& file : files) {
    if (&file == &kept) continue;
    Log::Warning("Saltmere: {} de ID {} hesabini tasiyor; {} kullaniliyor, oteki kenara aliniyor.", file.name,
                 id, kept.name);
    saves.SetAside(JoinPath(Folder, file.name));
  }
  return std::move(kept);
}

}  // namespace

AccountStore::AccountStore(SaveFolder& saves, const FrameClock& clock) : saves(saves), clock(clock) {
  const std::string folder = saves.Path(Folder);
  if (auto failure = CreateFolders(folder)) {
    Log::Error("Saltmere: hesap klasoru olusturulamadi {}: {}", folder, *failure);
  }
  LoadFolder(folder);
  if (!GetById(AdminId)) CreateAdmin();
  GetById(AdminId)->isAdmin = true;
  Log::Info("Saltmere: {} hesap yuklendi ({})", byId.size(), Dir());
}

// An unreadable file stays where it is, and so keeps its id from being given to someone else, unless another
// file holds that id.
void AccountStore::LoadFolder(const std::string& folder) {
  std::map<int, std::vector<AccountFile>> holders;
  std::set<std::string> unreadable;
  // A folder at an account's name is named as any other file that cannot be read, so that no account is
  // missing without a word.
  for (const std::string& name : ListEntries(folder, ".json")) {
    if (auto file = ReadAccountFile(folder, name)) {
      holders[file->record.id].push_back(std::move(*file));
    } else {
      unreadable.insert(name);
    }
  }
  std::map<int, std::string> misnamed;
  for (auto& [id, files] : holders) {
    AccountFile kept = KeepOne(saves, id, files);
    if (kept.name != FileName(id)) misnamed[id] = kept.name;
    Add(std::move(kept.record));
  }

  // Saves go to the id's own name, so a file under another would outlive the account's deletion or a change
  // of its id, and bring the account back at the next start. The name may be held by the chosen file of
  // another id, which moves first; an unreadable file there is set aside as a damaged file is.
  for (bool moved = true; moved;) {
    moved = false;
    for (auto entry = misnamed.begin(); entry != misnamed.end();) {
      const auto& [id, name] = *entry;
      if (unreadable.erase(FileName(id))) saves.SetAside(FilePath(id));
      if (PathExists(saves.Path(FilePath(id)))) {
        ++entry;
        continue;
      }
      if (auto failure = RenameFile(saves.Path(JoinPath(Folder, name)), saves.Path(FilePath(id)))) {
        Log::Warning("Saltmere: hesap dosyasi {} yeniden adlandirilamadi: {}", name, *failure);
        strays[id] = JoinPath(Folder, name);
      } else {
        Log::Info("Saltmere: hesap dosyasi {}, ID'sine gore {} olarak adlandirildi.", name, FilePath(id));
        moved = true;
      }
      entry = misnamed.erase(entry);
    }
    // Files that hold each other's ids under each other's names: one steps aside, and the rest follow.
    for (auto& [id, name] : misnamed) {
      if (moved || !std::any_of(misnamed.begin(), misnamed.end(),
                                [&](const auto& other) { return FileName(other.first) == name; })) {
        continue;
      }
      const std::string free = "tasiniyor-" + name;
      if (PathExists(saves.Path(JoinPath(Folder, free)))) continue;
      moved = !RenameFile(saves.Path(JoinPath(Folder, name)), saves.Path(JoinPath(Folder, free)));
      if (moved) name = free;
    }
  }
  for (const auto& [id, name] : misnamed) {
    Log::Warning("Saltmere: hesap dosyasi {} {} olarak adlandirilamadi: o ad dolu.", name, FilePath(id));
    strays[id] = JoinPath(Folder, name);
  }
}

void AccountStore::CreateAdmin() {
  if (PathExists(saves.Path(FilePath(AdminId)))) saves.SetAside(FilePath(AdminId));
  Save(Add({.id = AdminId,
            .username = std::string(AdminName),
            .salt = NewSalt(),
            .isAdmin = true,
            .created = Now()}));
}

PlayerAccount& AccountStore::Add(PlayerAccount record) {
  PlayerAccount& account = records.emplace_back(std::move(record));
  Index(account);
  return account;
}

void AccountStore::Index(PlayerAccount& account) {
  byId[account.id] = &account;
  IndexName(account);
}

void AccountStore::Unindex(const PlayerAccount& account) {
  byId.erase(account.id);
  UnindexName(account);
}

// Only files written under older rules of names can bring a second holder of a key (before names were
// folded, or before look-alikes from other scripts met): neither is lost, and the lowest id keeps the key.
void AccountStore::IndexName(const PlayerAccount& account) {
  longestName = std::max(longestName, TextLength(account.username));
  namesBySight.Add(account.username);
  const std::string key = NameKey(account.username);
  const auto [entry, added] = idByName.try_emplace(key, account.id);
  if (added || entry->second == account.id) return;

  const PlayerAccount* holder = GetById(entry->second);
  // Once for each pair of names, not again when one of the two changes its id.
  if (sharedKeysTold.insert(key + '\n' + account.username).second) {
    Log::Warning("Saltmere: iki hesabin adi ayni sayiliyor: {} (ID {}) ve {} (ID {}); ikisi de kaliyor",
                 holder ? holder->username : "", entry->second, account.username, account.id);
  }
  alsoNamed.emplace(key, std::max(entry->second, account.id));
  entry->second = std::min(entry->second, account.id);
}

// The key passes to the lowest of its other holders.
void AccountStore::UnindexName(const PlayerAccount& account) {
  namesBySight.Remove(account.username);
  const std::string key = NameKey(account.username);
  const auto [first, last] = alsoNamed.equal_range(key);
  const auto other = std::find_if(first, last, [&](const auto& entry) { return entry.second == account.id; });
  if (other != last) return void(alsoNamed.erase(other));

  const auto entry = idByName.find(key);
  if (entry == idByName.end() || entry->second != account.id) return;
  if (first == last) return void(idByName.erase(entry));
  const auto heir =
      std::min_element(first, last, [](const auto& a, const auto& b) { return a.second < b.second; });
  entry->second = heir->second;
  alsoNamed.erase(heir);
}

bool AccountStore::IsNameTaken(std::string_view name, const PlayerAccount* renamed) const {
  const PlayerAccount* holder = GetByName(name);
  if (holder && holder != renamed) return true;
  return namesBySight.ReadsAsHeld(Trim(name), renamed ? std::string_view(renamed->username) : "");
}

bool AccountStore::IsFree(int id) const {
  return !byId.contains(id) && (vacated.contains(id) || !PathExists(saves.Path(FilePath(id))));
}

void AccountStore::RemoveFileOf(int id, const char* warning, SaveFolder::Outcome outcome) {
  vacated.insert(id);
  saves.Remove(FilePath(id), [warning, outcome](const Refusal& failure) {
    if (failure && warning) Log::Warning("{}{}", warning, *failure);
    if (outcome) outcome(failure);
  });
}

PlayerAccount* AccountStore::GetById(int id) const {
  const auto found = byId.find(id);
  return found == byId.end() ? nullptr : found->second;
}

// Of the holders of one key, the one spelled exactly as typed, once both are composed; else the one whose key
// before names were folded (the simple lower case) was the typed name's, for that is whom the name found then
// and whom a login saved as it was typed still means; else ADMIN, whose name no older file may take; else the
// lowest id.
PlayerAccount* AccountStore::GetByName(std::string_view name) const {
  const std::string trimmed = Trim(name);
  // A unit takes at most three bytes, and a letter typed as its base and marks at most four characters, so
  // what is longer than this is nobody's name, and is not folded.
  const size_t mostBytes = 4 * 3 * static_cast<size_t>(longestName);
  if (trimmed.size() > mostBytes) return nullptr;
  const auto found = idByName.find(IdentityKey(trimmed));
  if (found == idByName.end()) return nullptr;
  PlayerAccount* holder = GetById(found->second);
  const auto [first, last] = alsoNamed.equal_range(found->first);
  if (first == last) return holder;

  const std::string typed = ComposeName(trimmed);
  const std::string oldKey = ToLower(trimmed);
  const auto rank = [&](const PlayerAccount& account) {
    return std::tuple(ComposeName(account.username) != typed, ToLower(account.username) != oldKey,
                      account.id != AdminId, account.id);
  };
  for (auto other = first; other != last; ++other) {
    if (PlayerAccount* account = GetById(other->second); rank(*account) < rank(*holder)) holder = account;
  }
  return holder;
}

PlayerAccount* AccountStore::GetByEmail(std::string_view email) const {
  const std::string wanted = Trim(email);
  if (wanted.empty()) return nullptr;
  for (PlayerAccount* account : All()) {
    if (EqualsIgnoreCase(account->email, wanted)) return account;
  }
  return nullptr;
}

std::vector<PlayerAccount*> AccountStore::All() const {
  std::vector<PlayerAccount*> all;
  all.reserve(byId.size());
  for (const auto& [id, account] : byId) all.push_back(account);
  std::sort(all.begin(), all.end(), [](const auto* a, const auto* b) { return a->id < b->id; });
  return all;
}

std::vector<PlayerAccount*> AccountStore::OwnersOf(const std::set<std::string>& files) const {
  std::vector<PlayerAccount*> owners = All();
  std::erase_if(owners, [&](const PlayerAccount* account) { return !files.contains(FilePath(account->id)); });
  return owners;
}

PlayerAccount& AccountStore::Create(std::string_view username, std::string_view password,
                                    std::string_view email, SaveFolder::Outcome outcome) {
  int id = 1;
  while (!IsFree(id)) ++id;
  PlayerAccount& account =
      Add({.id = id, .username = ComposeName(Trim(username)), .email = Trim(email), .created = Now()});
  SetPassword(account, password, std::move(outcome));
  return account;
}

Refusal AccountStore::Rename(PlayerAccount* account, std::string_view newName) {
  if (!account || IsDeleted(*account)) return NoAccount;
  const std::string name = ComposeName(Trim(newName));
  if (auto refusal = ValidateName(name)) return refusal;
  if (name == account->username) return "Yeni ad eskisiyle aynı.";
  if (IsNameTaken(name, account)) return "Bu kullanıcı adı alınmış.";

  Unindex(*account);
  account->username = name;
  Index(*account);
  Save(*account);
  return {};
}

Refusal AccountStore::ChangeId(PlayerAccount* account, int newId) {
  if (!account || IsDeleted(*account)) return NoAccount;
  if (IsAdministrator(*account)) return "ADMIN hesabının ID'si değiştirilemez.";
  if (newId <= 0 || newId > MaxId) return "ID 1 ile 999999 arasında olmalı.";
  if (newId == AdminId) return "999 ADMIN'e ayrılmış.";
  if (!IsFree(newId)) return fmt::format("ID {} başka bir hesapta kullanılıyor.", newId);

  // One frame, one batch: the old file goes only if the new one is written, and so does a file of the old id
  // under another name. The batch fails as a whole: only the new file in place tells that the removal failed.
  const auto stray = strays.extract(account->id);
  RemoveFileOf(account->id, nullptr,
               [&folder = saves, stray = stray ? stray.mapped() : std::string(),
                written = saves.Path(FilePath(newId))](const Refusal& failure) {
                 const bool landed = !failure || PathExists(written);
                 if (failure && landed) Log::Warning("Saltmere: eski hesap dosyasi silinemedi: {}", *failure);
                 if (landed && !stray.empty()) folder.SetAside(stray);
               });
  Unindex(*account);
  account->id = newId;
  Index(*account);
  Save(*account);
  return {};
}

Refusal AccountStore::Delete(int id, SaveFolder::Outcome outcome) {
  const PlayerAccount* account = GetById(id);
  if (!account) return fmt::format("ID {} bulunamadı.", id);
  if (IsAdministrator(*account)) return "ADMIN hesabı silinemez.";

  Unindex(*account);
  if (const auto stray = strays.extract(id)) saves.SetAside(stray.mapped());
  RemoveFileOf(id, "Saltmere: hesap dosyasi silinemedi: ", std::move(outcome));
  return {};
}

void AccountStore::SetPassword(PlayerAccount& account, std::string_view password,
                               SaveFolder::Outcome outcome) {
  if (account.salt.empty()) account.salt = NewSalt();
  account.passHash = Hash(account.salt, password);
  Save(account, std::move(outcome));
}

void AccountStore::Save(const PlayerAccount& account, SaveFolder::Outcome outcome) {
  if (IsDeleted(account)) {
    if (outcome) outcome(NoAccount);
    return;
  }
  saves.Save(FilePath(account.id), account, JsonStyle::Indented,
             LogFailure(fmt::format("Saltmere: hesap kaydedilemedi {}: ", account.id), std::move(outcome)));
}

std::string AccountStore::NameKey(std::string_view name) { return IdentityKey(Trim(name)); }

std::string AccountStore::Now() const { return FormatDate(clock.UtcNow(), "yyyy-MM-dd HH:mm:ss"); }

Refusal AccountStore::ValidateName(std::string_view name, NameUse use) {
  const std::string trimmed = ComposeName(Trim(name));
  if (trimmed.empty()) return "Kullanıcı adı boş olamaz.";
  const int length = TextLength(trimmed);
  if (length < MinNameLength || length > MaxNameLength) return "Kullanıcı adı 3-16 karakter olmalı.";
  if (!std::ranges::all_of(DecodeUtf8(trimmed), IsNameCharacter)) return UserNameFaults.character;
  if (use == NameUse::Taken) {
    if (const char* fault = FaultText(FaultOf(trimmed), UserNameFaults)) return fault;
    if (ReservedSights().ReadsAsHeld(trimmed)) return Reserved;
  }
  if (std::ranges::count(ReservedKeys(), IdentityKey(trimmed))) return Reserved;
  return {};
}

bool AccountStore::PasswordLongEnough(std::string_view password) {
  return TextLength(password) >= MinPasswordLength;
}

Refusal AccountStore::ValidateLogin(std::string_view name, std::string_view password, NameUse use) {
  if (auto refusal = ValidateName(name, use)) return refusal;
  if (!PasswordLongEnough(password)) return "Şifre en az 4 karakter olmalı.";
  return {};
}

bool AccountStore::CheckPassword(const PlayerAccount& account, std::string_view password) {
  return !account.passHash.empty() && SecretsEqual(account.passHash, Hash(account.salt, password));
}

}  // namespace saltmere
