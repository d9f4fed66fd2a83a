// The key pair by which clients know their server.
#pragma once

#include <string>

namespace saltmere {

class SaveFolder;

struct ServerKeys {
  static constexpr const char* KeyFileName = "server-keys.json";

  // Reads the key file of a save folder. When there is none, or it cannot be read (then it is set aside),
  // makes a pair and saves it. A pair that the folder cannot take at once is `temporary`: it serves the
  // run, and the folder keeps trying with its other waiting files, so that once it lands the next start
  // serves the same key.
  static ServerKeys LoadOrCreate(SaveFolder& saves);
  // The fingerprint in a save folder's key file, or empty. Makes and changes nothing.
  static std::string SavedFingerprint(const std::string& saveDir);
  static ServerKeys Generate();

  // Both in PEM.
  std::string privateKey;
  std::string publicKey;
  // The lower-case hexadecimal SHA-256 of the public key's DER SubjectPublicKeyInfo.
  std::string fingerprint;
  // Not on disk when the server started: a client that trusts it may be refused after a restart.
  bool temporary = false;
};

}  // namespace saltmere
