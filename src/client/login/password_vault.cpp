#include "client/login/password_vault.h"

#include <libsecret/secret.h>
#include <openssl/evp.h>

#include <memory>

#include "platform/core/crypto.h"
#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"

namespace saltmere {
namespace {

// A marker says where the key is. Its colon is no Base64, so no entry of the earlier form begins with one.
constexpr std::string_view KeyringMarker = "keyring:";
constexpr std::string_view FileMarker = "keyfile:";

// AES-256-GCM; a sealed text is the nonce, the cipher text and the tag.
constexpr int KeySize = 32;
// Its file holds the key in base64 alone.
constexpr uint64_t MaxKeyFileBytes = 4096;
constexpr int NonceSize = 12;
constexpr int TagSize = 16;

constexpr int ScrambleStep = 31;
constexpr int ScrambleStart = 7;

const SecretSchema KeySchema{"game.saltmere.SavedPasswords", SECRET_SCHEMA_NONE};

unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

// Works in place. Sealing fills in the tag; opening checks it.
bool RunCipher(bool seal, std::string key, std::string nonce, std::string& text, std::string& tag) {
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> owner(EVP_CIPHER_CTX_new(),
                                                                              EVP_CIPHER_CTX_free);
  EVP_CIPHER_CTX* cipher = owner.get();
  int written = 0;
  return EVP_CipherInit_ex(cipher, EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce), seal) == 1 &&
         EVP_CipherUpdate(cipher, Bytes(text), &written, Bytes(text), Count(text)) == 1 &&
         (seal || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) == 1) &&
         EVP_CipherFinal_ex(cipher, Bytes(text) + written, &written) == 1 &&
         (!seal || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, TagSize, tag.data()) == 1);
}

std::string Seal(std::string_view marker, const std::string& key, std::string text) {
  const std::string nonce = SecureRandomBytes(NonceSize);
  std::string tag(TagSize, '\0');
  if (!RunCipher(true, key, nonce, text, tag)) return "";
  return std::string(marker) + ToBase64(nonce + text + tag);
}

std::string Open(const std::optional<std::string>& key, std::string_view base64) {
  const std::string sealed = FromBase64(base64).value_or("");
  if (!key || Count(sealed) < NonceSize + TagSize) return "";
  std::string text = sealed.substr(NonceSize, sealed.size() - NonceSize - TagSize);
  std::string tag = sealed.substr(sealed.size() - TagSize);
  return RunCipher(false, *key, sealed.substr(0, NonceSize), text, tag) ? text : "";
}

std::string Unscramble(std::string_view base64) {
  std::string text = FromBase64(base64).value_or("");
  for (int i = 0; i < Count(text); ++i) text[i] ^= static_cast<char>(i * ScrambleStep + ScrambleStart);
  return text;
}

std::optional<std::string> DecodeKey(std::string_view base64) {
  auto key = FromBase64(base64);
  return key && Count(*key) == KeySize ? key : std::nullopt;
}

}  // namespace

std::string PasswordVault::Obf(std::string_view password) const {
  if (const auto key = KeyringKey(IfMissing::Create)) return Seal(KeyringMarker, *key, std::string(password));
  if (const auto key = FileKey(IfMissing::Create)) return Seal(FileMarker, *key, std::string(password));
  return "";
}

std::string PasswordVault::Deobf(std::string_view stored) const {
  std::string password;
  if (stored.starts_with(KeyringMarker)) {
    password = Open(KeyringKey(IfMissing::GiveUp), stored.substr(KeyringMarker.size()));
  } else if (stored.starts_with(FileMarker)) {
    password = Open(FileKey(IfMissing::GiveUp), stored.substr(FileMarker.size()));
  } else {
    password = Unscramble(stored);
  }
  return IsValidUtf8(password) ? password : "";
}

std::optional<std::string> PasswordVault::KeyringKey(IfMissing ifMissing) const {
  if (!useKeyring) return std::nullopt;
  GError* noKeyring = nullptr;
  if (gchar* kept = secret_password_lookup_sync(&KeySchema, nullptr, &noKeyring, nullptr)) {
    auto key = DecodeKey(kept);
    secret_password_free(kept);
    return key;
  }
  const bool create = !noKeyring && ifMissing == IfMissing::Create;
  g_clear_error(&noKeyring);
  if (!create) return std::nullopt;

  const std::string key = SecureRandomBytes(KeySize);
  const bool stored = secret_password_store_sync(&KeySchema, SECRET_COLLECTION_DEFAULT, "Saltmere",
                                                 ToBase64(key).c_str(), nullptr, nullptr, nullptr);
  return stored ? std::optional(key) : std::nullopt;
}

std::optional<std::string> PasswordVault::FileKey(IfMissing ifMissing) const {
  // The file that the program wrote, never a link's target, nor a device.
  std::optional<std::string> saved;
  if (ReadRegularFileIfThere(keyFile, saved, MaxKeyFileBytes)) saved.reset();
  if (auto key = DecodeKey(saved.value_or(""))) return key;
  if (ifMissing == IfMissing::GiveUp) return std::nullopt;

  const std::string key = SecureRandomBytes(KeySize);
  Refusal failure = CreateFolders(FolderOf(keyFile));
  if (!failure) failure = ReplaceFile(keyFile, ToBase64(key));
  if (!failure) return key;
  Log::Warning("Saltmere: sifre anahtari yazilamadi, sifre kaydedilmiyor: {}", *failure);
  return std::nullopt;
}

}  // namespace saltmere
