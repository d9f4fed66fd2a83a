#include "platform/net/server_keys.h"

#include <openssl/ec.h>
#include <openssl/pem.h>

#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/net/openssl_tools.h"

namespace saltmere {
namespace {

// Only the private key is read back; the rest is there for the operator.
struct KeyFile {
  std::string fingerprint;
  std::string publicKey;
  std::string privateKey;

  RECORD_FIELDS(fingerprint, publicKey, privateKey);
};

ServerKeys Describe(const EVP_PKEY* key) {
  return {PrintedText(
              [&](BIO* out) { PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr); }),
          PrintedText([&](BIO* out) { PEM_write_bio_PUBKEY(out, key); }), FingerprintOf(key)};
}

Refusal Load(const std::string& path, ServerKeys& keys) {
  std::string text;
  KeyFile file;
  if (auto failure = ReadFile(path, text)) return failure;
  // The parser's own words could quote the key.
  if (FromJson(text, file)) return "gecersiz JSON: " + path;
  const OpenSslPtr<EVP_PKEY> key = ReadPrivateKey(file.privateKey);
  if (!key) return fmt::format("ozel anahtar okunamadi ({}): {}", TakeOpenSslError(), path);
  keys = Describe(key.get());
  return {};
}

Refusal Create(const std::string& path, ServerKeys& keys) {
  keys = ServerKeys::Generate();
  const KeyFile file{keys.fingerprint, keys.publicKey, keys.privateKey};
  if (auto failure = CreateFolders(FolderOf(path))) return failure;
  if (auto failure = ReplaceFile(path, ToJson(file, JsonStyle::Indented))) return failure;
  Log::Info("Saltmere: sunucu sifreleme anahtari olusturuldu: {}", path);
  return {};
}

}  // namespace

ServerKeys ServerKeys::LoadOrCreate(const std::string& saveDir) {
  const std::string path = JoinPath(saveDir, KeyFileName);
  ServerKeys keys;
  const Refusal failure = PathExists(path) ? Load(path, keys) : Create(path, keys);
  if (!failure) return keys;
  Log::Warning("Saltmere: sifreleme anahtari dosyasi kullanilamadi, gecici anahtar: {}", *failure);
  return Generate();
}

ServerKeys ServerKeys::Generate() { return Describe(OpenSslPtr<EVP_PKEY>(EVP_EC_gen("P-256")).get()); }

}  // namespace saltmere
