/*
 * Passes strings to OpenSSL as raw bytes and returns its results as strings. Random numbers and
 * identifiers both come through SecureRandomBytes, so neither is made when the generator fails.
 * Only the hasher keeps state between calls: a context that its constructor readies for Add and
 * Finish readies again.
 */
#include "platform/core/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <cstdlib>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/numbers.h"

namespace saltmere {
namespace {

unsigned char* Raw(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }
const unsigned char* Raw(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

}  // namespace

std::string Sha256(std::string_view bytes) {
  std::string digest(SHA256_DIGEST_LENGTH, '\0');
  SHA256(Raw(bytes), bytes.size(), Raw(digest));
  return digest;
}

Sha256Hasher::Sha256Hasher() : context(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
  EVP_DigestInit_ex2(context.get(), EVP_sha256(), nullptr);
}

void Sha256Hasher::Add(std::string_view bytes) {
  EVP_DigestUpdate(context.get(), bytes.data(), bytes.size());
}

std::string_view Sha256Hasher::Finish() {
  EVP_DigestFinal_ex(context.get(), digest, nullptr);
  // The null type keeps the SHA-256 chosen in the constructor and starts an empty digest, so Add
  // can follow at once.
  EVP_DigestInit_ex2(context.get(), nullptr, nullptr);
  return {reinterpret_cast<const char*>(digest), sizeof digest};
}

std::string ToHex(std::string_view bytes) {
  constexpr std::string_view Digits = "0123456789abcdef";
  std::string text;
  for (const unsigned char byte : bytes) text.append({Digits[byte >> 4], Digits[byte & 15]});
  return text;
}

std::string ToBase64(std::string_view bytes) {
  // EVP_EncodeBlock also writes a closing zero byte, hence the + 1: 4 bytes get room for 9, and
  // the returned length, 8, cuts it off.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  text.resize(EVP_EncodeBlock(Raw(text), Raw(bytes), Count(bytes)));
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  const size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  std::string bytes(text.size(), '\0');
  const int count = EVP_DecodeBlock(Raw(bytes), Raw(text), Count(text));
  // Padding is decoded as zero bytes: "QQ==" counts 3, and less 2 leaves the single byte "A".
  // Malformed text gives -1, below any padding.
  if (count < static_cast<int>(padding)) return std::nullopt;
  bytes.resize(count - padding);
  return bytes;
}

bool SecretsEqual(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string SecureRandomBytes(int count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(Raw(bytes), count) != 1) {
    // Going on would hand out salts and codes that can be guessed.
    Log::Error("Saltmere: guvenli rastgele sayi uretilemedi.");
    Log::Flush();
    std::abort();
  }
  return bytes;
}

uint64_t SecureRandomNumber() {
  uint64_t number = 0;
  // The temporary string lives until the statement ends, so its bytes are still there to copy.
  std::memcpy(&number, SecureRandomBytes(sizeof number).data(), sizeof number);
  return number;
}

std::string NewGuid() { return ToHex(SecureRandomBytes(16)); }

}  // namespace saltmere
