// The player's small settings on this machine, by key. Changes stay in memory until they are flushed.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace saltmere {

// A key holds one value. Reading it as another kind gives the default.
class Preferences {
 public:
  // Without a path they last only as long as the object. A file that cannot be read is set aside.
  explicit Preferences(std::string path = {});
  Preferences(const Preferences&) = delete;
  ~Preferences() { Flush(); }

  int GetInt(std::string_view key, int byDefault = 0) const;
  float GetFloat(std::string_view key, float byDefault = 0) const;
  std::string GetString(std::string_view key, std::string byDefault = {}) const;

  void SetInt(std::string_view key, int value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }

  bool Has(std::string_view key) const { return values.contains(key); }
  void Delete(std::string_view key);

  // Writes the file if anything changed. A failure is logged, and the next flush tries again.
  bool Flush();

 private:
  using Value = std::variant<int, float, std::string>;

  template <class T>
  T Get(std::string_view key, T byDefault) const;
  void Set(std::string_view key, Value value);

  std::string path;
  std::map<std::string, Value, std::less<>> values;
  bool dirty = false;
};

}  // namespace saltmere
