// The key pair by which clients know their server.
#pragma once

#include <string>

namespace saltmere {

struct ServerKeys {
  static constexpr const char* KeyFileName = "server-keys.json";

  // Reads the key file of a save folder, or makes it when there is none. When that fails it warns and gives
  // a temporary pair, leaving the file as it is: it may be the only copy of the key that clients trust.
  static ServerKeys LoadOrCreate(const std::string& saveDir);
  static ServerKeys Generate();

  // Both in PEM.
  std::string privateKey;
  std::string publicKey;
  // The lower-case hexadecimal SHA-256 of the public key's DER SubjectPublicKeyInfo.
  std::string fingerprint;
};

}  // namespace saltmere
