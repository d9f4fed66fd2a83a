/*
 * Loads a JSON list of entries into a sorted map once, at construction, and from then on answers
 * reads from that map alone. Set and Delete change the map and raise a dirty flag. Flush turns the
 * whole map back into entries and replaces the file, lowering the flag only if the write succeeds.
 */
#include "platform/core/preferences.h"

#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace saltmere {
namespace {

struct Entry {
  std::string key;
  // The field that is filled tells the kind: an int 3 is written in integer, a float 3 in number,
  // so each comes back as it was stored.
  std::optional<int> integer;
  std::optional<float> number;
  std::optional<std::string> text;
  RECORD_FIELDS(key, integer, number, text);
};

// Options, key bindings and the last few names and servers typed: some KB.
constexpr uint64_t MaxFileBytes = uint64_t{16} << 20;

// Only the file that the program wrote is read: a link there, or a device, is set aside as damage is.
Refusal ReadEntries(const std::string& path, std::vector<Entry>& entries) {
  std::optional<std::string> text;
  if (auto failure = ReadRegularFileIfThere(path, text, MaxFileBytes)) return failure;
  // A file that went missing after the caller's check counts as empty, not as damaged.
  if (!text) return {};
  return FromJson(*text, entries);
}

void SetAside(const std::string& path, const std::string& reason) {
  Log::Warning("Saltmere: tercihler okunamadi ({}): {}", path, reason);
  const std::string aside = path + ".bad-" + FormatDate(SystemTime().UtcNow(), "yyyyMMdd-HHmmss");
  if (auto failure = RenameFile(path, aside)) Log::Warning("Saltmere: tercihler ayrilamadi: {}", *failure);
}

}  // namespace

Preferences::Preferences(std::string file) : path(std::move(file)) {
  if (path.empty() || !PathExists(path)) return;
  std::vector<Entry> entries;
  if (auto failure = ReadEntries(path, entries)) SetAside(path, *failure);
  // Fills the map directly, not through Set, so that loading leaves nothing to flush. If an entry
  // has several fields, text wins over number, and number over integer.
  for (const Entry& entry : entries) {
    if (entry.integer) values[entry.key] = *entry.integer;
    if (entry.number) values[entry.key] = *entry.number;
    if (entry.text) values[entry.key] = *entry.text;
  }
}

template <class T>
T Preferences::Get(std::string_view key, T byDefault) const {
  const auto found = values.find(key);
  const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
  return value ? *value : byDefault;
}

int Preferences::GetInt(std::string_view key, int byDefault) const { return Get(key, byDefault); }

float Preferences::GetFloat(std::string_view key, float byDefault) const { return Get(key, byDefault); }

std::string Preferences::GetString(std::string_view key, std::string byDefault) const {
  return Get(key, std::move(byDefault));
}

void Preferences::Set(std::string_view key, Value value) {
  const auto found = values.find(key);
  // Variants of different kinds are unequal, so an int 1 replaced by a float 1 still counts as a
  // change.
  if (found != values.end() && found->second == value) return;
  values.insert_or_assign(std::string(key), std::move(value));
  dirty = true;
}

// The |= keeps an earlier unsaved change when the key is absent.
void Preferences::Delete(std::string_view key) { dirty |= values.erase(std::string(key)) > 0; }

bool Preferences::Flush() {
  if (!dirty || path.empty()) return true;
  std::vector<Entry> entries;
  for (const auto& [key, value] : values) {
    Entry& entry = entries.emplace_back(Entry{key});
    if (const auto* integer = std::get_if<int>(&value)) entry.integer = *integer;
    if (const auto* number = std::get_if<float>(&value)) entry.number = *number;
    if (const auto* text = std::get_if<std::string>(&value)) entry.text = *text;
  }
  Refusal failure = CreateFolders(FolderOf(path));
  // Skipped when the folder could not be made, so the first failure is the one logged.
  if (!failure) failure = ReplaceFile(path, ToJson(entries, JsonStyle::Indented));
  if (failure) Log::Error("Saltmere: tercihler yazilamadi ({}): {}", path, *failure);
  dirty = failure.has_value();
  return !failure;
}

}  // namespace saltmere
