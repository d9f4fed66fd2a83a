/*
 * Loads the server's key pair from the save folder, or generates one and hands it to the folder to
 * write. Whether read or generated, a key passes through Describe, which derives the public half
 * and the fingerprint from the key itself. A Refusal that holds text means failure, and an empty
 * one success.
 */
#include "platform/net/server_keys.h"

#include <openssl/ec.h>
#include <openssl/pem.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/core/files.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/save_folder.h"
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

// Because the public key and fingerprint are computed here, editing them in the key file changes
// nothing that the server uses.
ServerKeys Describe(const EVP_PKEY* key) {
  return {PrintedText(
              [&](BIO* out) { PEM_write_bio_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr); }),
          PrintedText([&](BIO* out) { PEM_write_bio_PUBKEY(out, key); }), FingerprintOf(key)};
}

// A key pair in PEM with its fingerprint is under 1 KB.
constexpr uint64_t MaxFileBytes = uint64_t{1} << 20;

// Leaves `keys` untouched on failure.
Refusal Load(const std::string& path, ServerKeys& keys) {
  std::optional<std::string> text;
  KeyFile file;
  if (auto failure = ReadRegularFileIfThere(path, text, MaxFileBytes)) return path + ": " + *failure;
  // A missing file is not a read failure to ReadRegularFileIfThere, so it gets the system's own
  // wording for it here.
  if (!text) return path + ": " + std::generic_category().message(ENOENT);
  // The parser's own words could quote the key.
  if (FromJson(*text, file)) return "gecersiz JSON: " + path;
  const OpenSslPtr<EVP_PKEY> key = ReadPrivateKey(file.privateKey);
  if (!key) return fmt::format("ozel anahtar okunamadi ({}): {}", TakeOpenSslError(), path);
  keys = Describe(key.get());
  return {};
}

// The first try is waited for, so that the fingerprint's log line can say whether the key is lasting.
ServerKeys Create(SaveFolder& saves) {
  ServerKeys keys = ServerKeys::Generate();
  const std::string path = saves.Path(ServerKeys::KeyFileName);
  // Shared with the callbacks, which can run after Create has returned if the folder has to try
  // again; for the same reason they capture copies and no references.
  const auto firstTry = std::make_shared<Refusal>();
  saves.Write(
      ServerKeys::KeyFileName,
      [file = KeyFile{keys.fingerprint, keys.publicKey, keys.privateKey}] {
        return ToJson(file, JsonStyle::Indented);
      },
      [firstTry](const Refusal& failure) { *firstTry = failure; },
      [firstTry, path, fingerprint = keys.fingerprint] {
        Log::Info("Saltmere: sunucu sifreleme anahtari olusturuldu: {}", path);
        // Holds a failure only if an earlier try went wrong, so a key saved at the first try logs
        // just the line above.
        if (*firstTry)
          Log::Info("Saltmere: gecici anahtar kaydedildi, parmak izi {} artik kalici.", fingerprint);
      });
  // Without this wait, the check below could run before the first try had reported its failure.
  saves.Drain();
  if (*firstTry) {
    Log::Warning("Saltmere: sifreleme anahtari dosyasi kullanilamadi, gecici anahtar: {}", **firstTry);
    keys.temporary = true;
  }
  return keys;
}

}  // namespace

ServerKeys ServerKeys::LoadOrCreate(SaveFolder& saves) {
  const std::string path = saves.Path(KeyFileName);
  // A first start without a key file is normal, so it skips the warning and the setting aside
  // below.
  if (!PathExists(path)) return Create(saves);
  ServerKeys keys;
  const Refusal failure = Load(path, keys);
  if (!failure) return keys;
  Log::Warning("Saltmere: sifreleme anahtari dosyasi okunamadi, yenisi yapilacak: {}", *failure);
  // Comes before Create, which writes under the same name.
  saves.SetAside(KeyFileName);
  return Create(saves);
}

std::string ServerKeys::SavedFingerprint(const std::string& saveDir) {
  ServerKeys keys;
  // Load returns a value on failure, hence the empty string on that branch.
  return Load(JoinPath(saveDir, KeyFileName), keys) ? std::string() : keys.fingerprint;
}

ServerKeys ServerKeys::Generate() { return Describe(OpenSslPtr<EVP_PKEY>(EVP_EC_gen("P-256")).get()); }

}  // namespace saltmere
