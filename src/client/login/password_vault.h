// Protects saved passwords with a key that never lies among the preferences.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace saltmere {

// The key is in the desktop's keyring or, where none runs, in a file that only its owner can read.
class PasswordVault {
 public:
  PasswordVault(std::string keyFile, bool useKeyring) : keyFile(std::move(keyFile)), useKeyring(useKeyring) {}

  // The form in which a password is stored; empty when no key can be kept anywhere.
  std::string Obf(std::string_view password) const;
  // Also reads the scrambled form of earlier builds. Empty when the password cannot be read back.
  std::string Deobf(std::string_view stored) const;

 private:
  enum class IfMissing { GiveUp, Create };

  std::optional<std::string> KeyringKey(IfMissing ifMissing) const;
  std::optional<std::string> FileKey(IfMissing ifMissing) const;

  std::string keyFile;
  bool useKeyring;
};

}  // namespace saltmere
