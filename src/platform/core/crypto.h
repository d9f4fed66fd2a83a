// Hashes, encodings and unpredictable bytes, from OpenSSL. Bytes are held in strings.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace saltmere {

// The 32 bytes of the digest.
std::string Sha256(std::string_view bytes);

// For input that comes in pieces, and for many digests in a row.
class Sha256Hasher {
 public:
  Sha256Hasher();

  void Add(std::string_view bytes);
  // The digest of what was added since the last one. It is valid until the next.
  std::string_view Finish();

 private:
  std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> context;
  unsigned char digest[32]{};
};

// Lower case.
std::string ToHex(std::string_view bytes);
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view text);

// Takes the same time wherever the two differ.
bool SecretsEqual(std::string_view a, std::string_view b);

std::string SecureRandomBytes(int count);
uint64_t SecureRandomNumber();
// 32 lower-case hexadecimal digits.
std::string NewGuid();

}  // namespace saltmere
